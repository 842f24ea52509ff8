--TEST--
UnknownField: decoded varints are listed as signed 64-bit texts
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
$cases = [
    'ffffffffffffffffff01' => 'all 64 bits set',
    '9601' => '150',
    '00' => 'zero',
    'ffffffffffffffff7f' => 'largest signed 64-bit',
    '80808080808080808001' => 'only bit 63',
];
foreach ($cases as $varint => $what) {
    $m = Korvel::decode('Narrow', hex2bin('10' . $varint));
    $f = $m->getUnknownFieldSet()->getField(2);
    printf("%s: number %d, type %d, varint %s, list %s\n", $what, $f->getNumber(), $f->getType(),
           var_export($f->isVarint(), true), json_encode($f->getAsVarintList()));
}
$f = Korvel::decode('Narrow', hex2bin('109601'))->getUnknownFieldSet()->getField(2);
foreach (['getAsLengthDelimitedList', 'getAsFloatList', 'getAsDoubleList', 'getAsFixed32List',
          'getAsFixed64List'] as $getter) {
    try {
        $f->$getter();
    } catch (RuntimeException $e) {
        echo $getter, ": ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
all 64 bits set: number 2, type 0, varint true, list ["-1"]
150: number 2, type 0, varint true, list ["150"]
zero: number 2, type 0, varint true, list ["0"]
largest signed 64-bit: number 2, type 0, varint true, list ["9223372036854775807"]
only bit 63: number 2, type 0, varint true, list ["-9223372036854775808"]
getAsLengthDelimitedList: wiretype mismatched. expected 2. but 0
getAsFloatList: wiretype mismatched. expected 5. but 0
getAsDoubleList: wiretype mismatched. expected 1. but 0
getAsFixed32List: wiretype mismatched. expected 5. but 0
getAsFixed64List: wiretype mismatched. expected 1. but 0
