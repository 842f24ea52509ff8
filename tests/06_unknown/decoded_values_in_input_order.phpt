--TEST--
UnknownField: a decoded field number seen three times gives one entry with three values in order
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
$m = Korvel::decode('Narrow', hex2bin('1001' . '1002' . '1003'));
$set = $m->getUnknownFieldSet();
var_dump($set->count());
var_dump($set->getField(2));
var_dump($set->getField(2)->getAsVarintList());
?>
--EXPECTF--
int(1)
object(KorvelUnknownField)#%d (3) {
  ["number"]=>
  int(2)
  ["type"]=>
  int(0)
  ["count"]=>
  int(3)
}
array(3) {
  [0]=>
  string(1) "1"
  [1]=>
  string(1) "2"
  [2]=>
  string(1) "3"
}
