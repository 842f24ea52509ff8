--TEST--
UnknownFieldSet: discarding a decoded set empties it and leaves fields taken out of it intact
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
$m = Korvel::decode('Narrow', hex2bin('0801' . '2a03616263' . '109601'));
$set = $m->getUnknownFieldSet();
$held = $set->getField(5);
$m->discardUnknownFields();
// The message keeps the same, now empty, set; a field taken out before stays intact.
var_dump($m->getUnknownFieldSet() === $set, $set->count(), $set->getField(5), $set->valid());
echo json_encode($held->getAsLengthDelimitedList()), "\n";
echo bin2hex(Korvel::encode($m)), "\n";
?>
--EXPECT--
bool(true)
int(0)
NULL
bool(false)
["abc"]
0801
