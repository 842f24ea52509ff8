--TEST--
UnknownFieldSet: a clone of a decoded set keeps its entries when the message discards them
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
$m = Korvel::decode('Narrow', hex2bin('0801' . '1001' . '3802'));
$set = $m->getUnknownFieldSet();
$copy = clone $set;
var_dump($copy !== $set, $copy->count(), $copy->getField(2) === $set->getField(2));
// The clone's list is its own: adding to it leaves the message's set alone, and the other way round.
$copy->addField(new KorvelUnknownField());
var_dump($copy->count(), $set->count());
$m->discardUnknownFields();
var_dump($set->count(), $copy->count(), $copy->getField(7)->getAsVarintList());
echo bin2hex(Korvel::encode($m)), "\n";
?>
--EXPECT--
bool(true)
int(2)
bool(true)
int(3)
int(2)
int(0)
int(3)
array(1) {
  [0]=>
  string(1) "2"
}
0801
