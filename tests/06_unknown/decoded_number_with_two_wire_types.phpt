--TEST--
UnknownFieldSet: a decoded number whose wire type changes starts a new entry, so the values keep their order
--EXTENSIONS--
korvel
--FILE--
<?php
class Narrow extends KorvelMessage {
    protected $id;
    public static function getDescriptor() {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Narrow');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id', 'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setProcessUnknownFields(true);
            $d = $b->build();
        }
        return $d;
    }
}
// Field 9 as varint 1, fixed32 1, varint 2, then a length-delimited "x".
$m = Korvel::decode('Narrow', hex2bin('4801' . '4d01000000' . '4802' . '4a0178'));
$set = $m->getUnknownFieldSet();
var_dump($set->count());
foreach ($set as $k => $f) {
    $values = $f->isVarint() ? $f->getAsVarintList() : array_map('bin2hex', $f->getAsLengthDelimitedList());
    printf("%d: number %d, type %d, values %s\n", $k, $f->getNumber(), $f->getType(), json_encode($values));
}
echo json_encode($set->getField(9)->getAsVarintList()), "\n";
// Written back in input order: a repeated field sent partly packed reads the same to its sender.
echo bin2hex(Korvel::encode($m)), "\n";
// Consecutive values of one wire type share their entry.
$m = Korvel::decode('Narrow', hex2bin('4a020102' . '4a0103' . '4804' . '4a0105'));
foreach ($m->getUnknownFieldSet() as $k => $f) {
    printf("%d: type %d, %d values\n", $k, $f->getType(), count($f->isVarint() ? $f->getAsVarintList() : $f->getAsLengthDelimitedList()));
}
echo bin2hex(Korvel::encode($m)), "\n";
?>
--EXPECT--
int(4)
0: number 9, type 0, values ["1"]
1: number 9, type 5, values ["01000000"]
2: number 9, type 0, values ["2"]
3: number 9, type 2, values ["78"]
["1"]
48014d0100000048024a0178
0: type 2, 2 values
1: type 0, 1 values
2: type 2, 1 values
4a0201024a010348044a0105
