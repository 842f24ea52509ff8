--TEST--
UnknownFieldSet: decoded unknown fields are written back after the known fields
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
// Known field first, then the unknown ones grouped by number: the bytes come back unchanged.
$grouped = '0801' . '1096011002' . '1d0000c03f' . '21000000000000f83f' . '2a036162632a00';
echo bin2hex(Korvel::encode(Korvel::decode('Narrow', hex2bin($grouped)))), "\n";
// Interleaved input comes back grouped by entry, entries in first-seen order, values in input order;
// a value whose wire type differs from its number's last entry starts a new entry (field 9 below).
$mixed = '109601' . '0801' . '2a03616263' . '1002' . '4801' . '4d01000000' . '4802';
echo bin2hex(Korvel::encode(Korvel::decode('Narrow', hex2bin($mixed)))), "\n";
// An added field is written after the decoded ones; a field without values writes nothing.
$m = Korvel::decode('Narrow', hex2bin('0801' . '1001'));
$set = $m->getUnknownFieldSet();
$set->addField(new KorvelUnknownField());
$set->addField(clone $set->getField(2));
echo bin2hex(Korvel::encode($m)), "\n";
?>
--EXPECT--
080110960110021d0000c03f21000000000000f83f2a036162632a00
080110960110022a0361626348014d010000004802
080110011001
