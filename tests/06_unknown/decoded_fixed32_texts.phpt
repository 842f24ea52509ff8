--TEST--
UnknownField: decoded fixed32 values are listed as floats, unsigned integers and raw bytes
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
// Field 3 holds the floats 1.5, 2.0 and 100.0; field 6 holds the bit pattern with all 32 bits set.
$m = Korvel::decode('Narrow', hex2bin('1d0000c03f' . '1d00000040' . '1d0000c842' . '35ffffffff'));
$f = $m->getUnknownFieldSet()->getField(3);
var_dump($f->getNumber(), $f->getType(), $f->isFixed32(), $f->isVarint());
echo json_encode($f->getAsFloatList()), "\n";
echo json_encode($f->getAsFixed32List()), "\n";
echo json_encode(array_map('bin2hex', $f->getAsLengthDelimitedList())), "\n";
echo json_encode($m->getUnknownFieldSet()->getField(6)->getAsFixed32List()), "\n";
foreach (['getAsVarintList', 'getAsDoubleList', 'getAsFixed64List'] as $getter) {
    try {
        $f->$getter();
    } catch (RuntimeException $e) {
        echo $getter, ": ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
int(3)
int(5)
bool(true)
bool(false)
["1.5","2","100"]
["1069547520","1073741824","1120403456"]
["0000c03f","00000040","0000c842"]
["4294967295"]
getAsVarintList: wiretype mismatched. expected 0. but 5
getAsDoubleList: wiretype mismatched. expected 1. but 5
getAsFixed64List: wiretype mismatched. expected 1. but 5
