--TEST--
Decoder: unknown fields are kept per number (a change of wire type starts a new entry), or dropped silently; message occurrences merge across them
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('Inner', [1 => ['a', Korvel::TYPE_INT32], 2 => ['b', Korvel::TYPE_INT32]]);
$fields = [1 => ['one', Korvel::TYPE_MESSAGE, 'message' => 'Inner'], 2 => ['x', Korvel::TYPE_INT32]];
message_class('Kept', $fields, ['unknown' => true]);
message_class('Dropped', $fields);
DecodeSchema::$brief = true;
$cases = [
    'one number twice' => '4807' . '1001' . '4808',
    'one number with four wire types' => '4801' . '4d02000000' . '4a0178' . '4803' . '4904000000' . '00000000',
    'numbers in first-seen order' => '5801' . '4802' . '5803',
    'the largest field number' => 'f8ffffff0f01',
    'an unknown field between two message occurrences' => ld_hex(1, '0801') . '4801' . ld_hex(1, '1002'),
];
foreach (['Kept', 'Dropped'] as $class) {
    echo "$class:\n";
    foreach ($cases as $label => $hex) {
        echo "  $label: ", try_decode($class, $hex), "\n";
    }
}
?>
--EXPECT--
Kept:
  one number twice: Kept{x: "1", _unknown: unknown{9/0 ["7", "8"]}}
  one number with four wire types: Kept{_unknown: unknown{9/0 ["1"], 9/5 ["02000000"], 9/2 ["78"], 9/0 ["3"], 9/1 ["0400000000000000"]}}
  numbers in first-seen order: Kept{_unknown: unknown{11/0 ["1", "3"], 9/0 ["2"]}}
  the largest field number: Kept{_unknown: unknown{536870911/0 ["1"]}}
  an unknown field between two message occurrences: Kept{one: Inner{a: "1", b: "2"}, _unknown: unknown{9/0 ["1"]}}
Dropped:
  one number twice: Dropped{x: "1"}
  one number with four wire types: Dropped{}
  numbers in first-seen order: Dropped{}
  the largest field number: Dropped{}
  an unknown field between two message occurrences: Dropped{one: Inner{a: "1", b: "2"}}
