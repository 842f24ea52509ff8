--TEST--
UnknownField: decoded fixed64 values are listed as doubles, unsigned integers and raw bytes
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
// Field 4 holds the doubles 1.5, 0.1 and 1e25; field 8 holds the bit pattern with all 64 bits set.
$m = Korvel::decode('Narrow', hex2bin('21000000000000f83f' . '219a9999999999b93f' . '21' . bin2hex(pack('e', 1e25))
                                      . '41ffffffffffffffff'));
$f = $m->getUnknownFieldSet()->getField(4);
var_dump($f->getNumber(), $f->getType(), $f->isFixed64(), $f->isFixed32());
echo json_encode($f->getAsDoubleList()), "\n";
echo json_encode($f->getAsFixed64List()), "\n";
echo json_encode(array_map('bin2hex', $f->getAsLengthDelimitedList())), "\n";
echo json_encode($m->getUnknownFieldSet()->getField(8)->getAsFixed64List()), "\n";
foreach (['getAsVarintList', 'getAsFloatList', 'getAsFixed32List'] as $getter) {
    try {
        $f->$getter();
    } catch (RuntimeException $e) {
        echo $getter, ": ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
int(4)
int(1)
bool(true)
bool(false)
["1.5","0.1","1E+25"]
["4609434218613702656","4591870180066957722","4981134201117475473"]
["000000000000f83f","9a9999999999b93f","9102282c2a8b2045"]
["18446744073709551615"]
getAsVarintList: wiretype mismatched. expected 0. but 1
getAsFloatList: wiretype mismatched. expected 5. but 1
getAsFixed32List: wiretype mismatched. expected 5. but 1
