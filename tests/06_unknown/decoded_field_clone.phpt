--TEST--
UnknownField: a clone of a decoded field copies its number, wire type and every value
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
$m = Korvel::decode('Narrow', hex2bin('1001' . '1002' . '1d0000c03f' . '2a03616263'));
$set = $m->getUnknownFieldSet();
$varints = clone $set->getField(2);
$floats = clone $set->getField(3);
$bytes = clone $set->getField(5);
var_dump($varints !== $set->getField(2));
// The clones keep their values after the message and its fields are gone.
unset($m, $set);
var_dump($varints);
echo json_encode($varints->getAsVarintList()), "\n";
printf("%d %d %s\n", $floats->getNumber(), $floats->getType(), json_encode($floats->getAsFloatList()));
printf("%d %d %s\n", $bytes->getNumber(), $bytes->getType(), json_encode($bytes->getAsLengthDelimitedList()));
// A clone of a clone is a full copy too.
$again = clone $bytes;
unset($bytes);
echo json_encode($again->getAsLengthDelimitedList()), "\n";
?>
--EXPECTF--
bool(true)
object(KorvelUnknownField)#%d (3) {
  ["number"]=>
  int(2)
  ["type"]=>
  int(0)
  ["count"]=>
  int(2)
}
["1","2"]
3 5 ["1.5"]
5 2 ["abc"]
["abc"]
