--TEST--
UnknownFieldSet: a decoded message without unknown fields holds an empty set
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
$m = Korvel::decode('Narrow', hex2bin('0801'));
$set = $m->getUnknownFieldSet();
var_dump($set);
var_dump($set->count(), $set->valid(), $set->current(), $set->getField(1));
// The decoded set takes new entries like any other.
$set->addField(new KorvelUnknownField());
var_dump($set->count(), $m->getUnknownFieldSet()->count());
// A second message starts with its own empty set.
var_dump(Korvel::decode('Narrow', hex2bin('0802'))->getUnknownFieldSet()->count());
?>
--EXPECTF--
object(KorvelUnknownFieldSet)#%d (1) {
  ["fields":protected]=>
  array(0) {
  }
}
int(0)
bool(false)
NULL
NULL
int(1)
int(1)
int(0)
