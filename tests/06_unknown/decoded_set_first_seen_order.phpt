--TEST--
UnknownFieldSet: decoded fields 5, 7, 5 give two entries in first-seen order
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
// id = 1, then unknown varints 5 = 1, 7 = 2, 5 = 3.
$m = Korvel::decode('Narrow', hex2bin('0801' . '2801' . '3802' . '2803'));
$set = $m->getUnknownFieldSet();
var_dump($set === $m->getUnknownFieldSet(), get_class($set), $set->count());
foreach ($set as $k => $f) {
    printf("%d: number %d, values %s\n", $k, $f->getNumber(), json_encode($f->getAsVarintList()));
}
$set->rewind();
var_dump($set->getField(5) === $set->current(), $set->getField(7)->getAsVarintList(), $set->getField(6));
?>
--EXPECT--
bool(true)
string(21) "KorvelUnknownFieldSet"
int(2)
0: number 5, values ["1","3"]
1: number 7, values ["2"]
bool(true)
array(1) {
  [0]=>
  string(1) "2"
}
NULL
