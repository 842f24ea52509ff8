--TEST--
Encoder: kept unknown fields are written after the known ones in both layouts, only from a set of exactly its class
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$fields = [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'Plain'])];
define_message('Plain', $fields, ['unknown' => true], '', ['a', 'child', '_unknown']);
define_message('Single', $fields, ['unknown' => true, 'single' => true]);
define_message('Off', $fields, [], '', ['a', 'child', '_unknown']);
class OtherSet extends KorvelUnknownFieldSet {}

// Unknown fields 9 (varint), 10 (fixed64), 11 (length-delimited), 12 (fixed32), interleaved with field 1.
$input = '4801' . '0801' . '510100000000000000' . '5a0178' . '4802' . '6504000000';
foreach (['Plain', 'Single'] as $class) {
    $m = Korvel::decode($class, hex2bin($input));
    echo "$class: ", hex($m), "\n";
    $m->setA(5);
    echo "$class, after a change: ", hex($m), "\n";
}
// Nested messages keep theirs too.
echo "nested: ", hex(Korvel::decode('Plain', hex2bin('12' . '07' . '0801' . '5a0178' . '4807'))), "\n";
// Without the option, a set stored in the message is not written.
$set = Korvel::decode('Plain', hex2bin($input))->getUnknownFieldSet();
echo "option off: ", hex((new Off(['a' => 1]))->raw('_unknown', $set)), "\n";
// Only an object of exactly KorvelUnknownFieldSet is written; anything else there is ignored.
$other = new OtherSet();
foreach ($set as $field) {
    $other->addField($field);
}
echo "subclass of the set: ", hex((new Plain(['a' => 1]))->raw('_unknown', $other)), "\n";
echo "not an object: ", hex((new Plain(['a' => 1]))->raw('_unknown', [1, 2])), "\n";
// A type without fields that keeps unknown fields still encodes them.
define_message('NoKnown', [], ['unknown' => true], '', ['_unknown']);
echo "no known fields: ", hex(Korvel::decode('NoKnown', hex2bin('4801'))), "\n";
echo "no known fields, no unknown fields: ", hex(Korvel::decode('NoKnown', hex2bin('0b0c'))), "\n";
?>
--EXPECT--
Plain: 0801480148025101000000000000005a01786504000000
Plain, after a change: 0805480148025101000000000000005a01786504000000
Single: 0801480148025101000000000000005a01786504000000
Single, after a change: 0805480148025101000000000000005a01786504000000
nested: 120708015a01784807
option off: 0801
subclass of the set: 0801
not an object: 0801
no known fields: 4801
no known fields, no unknown fields: ''
