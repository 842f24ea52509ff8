--TEST--
UnknownField: decoded length-delimited values are listed as their payload bytes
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
// Field 5 holds "abc", an empty payload and two raw bytes.
$m = Korvel::decode('Narrow', hex2bin('2a03616263' . '2a00' . '2a02ff00'));
$f = $m->getUnknownFieldSet()->getField(5);
var_dump($f->getNumber(), $f->getType(), $f->isLengthDelimited(), $f->isVarint());
var_dump(array_map('bin2hex', $f->getAsLengthDelimitedList()));
foreach (['getAsVarintList', 'getAsFloatList', 'getAsDoubleList', 'getAsFixed32List', 'getAsFixed64List'] as $getter) {
    try {
        $f->$getter();
    } catch (RuntimeException $e) {
        echo $getter, ": ", $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
int(5)
int(2)
bool(true)
bool(false)
array(3) {
  [0]=>
  string(6) "616263"
  [1]=>
  string(0) ""
  [2]=>
  string(4) "ff00"
}
getAsVarintList: wiretype mismatched. expected 0. but 2
getAsFloatList: wiretype mismatched. expected 5. but 2
getAsDoubleList: wiretype mismatched. expected 1. but 2
getAsFixed32List: wiretype mismatched. expected 5. but 2
getAsFixed64List: wiretype mismatched. expected 1. but 2
