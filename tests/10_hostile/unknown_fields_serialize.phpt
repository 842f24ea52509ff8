--TEST--
Hostile usage: serialize() keeps unknown fields; unserialize() restores them or refuses the form
--DESCRIPTION--
KorvelUnknownField and KorvelUnknownFieldSet serialize their content (number, wire type, values; the
entries) and restore it after checking it whole: a restored message re-encodes to the bytes it was decoded
from. A form that does not describe valid unknown fields throws UnexpectedValueException and restores no
object; a refused direct __unserialize() call leaves the object as it was.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('K', [1 => hf(Korvel::TYPE_INT32, 'id')], ['unknown' => true], '', 'protected $id; protected $_unknown;');
hostile_message('KS', [1 => hf(Korvel::TYPE_INT32, 'id')], ['unknown' => true, 'single' => true]);
$bytes = wkey(1, 0) . varint(1) . wkey(2, 0) . varint(-5) . wkey(2, 0) . varint(300) . ld(3, "abc") . ld(3, "")
    . wkey(4, 1) . pack('P', 7) . wkey(5, 5) . pack('V', 9) . wkey(536870911, 0) . varint(1);
foreach (['K', 'KS'] as $class) {
    $restored = unserialize(serialize(Korvel::decode($class, $bytes)));
    echo "$class: same bytes ", var_export(Korvel::encode($restored) === $bytes, true), ', count ',
        $restored->getUnknownFieldSet()->count(), "\n";
    foreach ($restored->getUnknownFieldSet() as $field) {
        $values = match ($field->getType()) {
            0 => $field->getAsVarintList(), 1 => $field->getAsFixed64List(),
            2 => $field->getAsLengthDelimitedList(), 5 => $field->getAsFixed32List(),
        };
        echo '  ', $field->getNumber(), '/', $field->getType(), ': ', json_encode($values), "\n";
    }
}

echo "refused forms:\n";
$field = fn(string $props) => 'O:18:"KorvelUnknownField":' . $props;
$set = fn(string $props) => 'O:21:"KorvelUnknownFieldSet":' . $props;
$forms = [
    'empty field (the old form)' => $field('0:{}'),
    'number 0' => $field('3:{s:6:"number";i:0;s:4:"type";i:0;s:6:"values";a:0:{}}'),
    'number 2^29' => $field('3:{s:6:"number";i:536870912;s:4:"type";i:0;s:6:"values";a:0:{}}'),
    'number as text' => $field('3:{s:6:"number";s:1:"3";s:4:"type";i:0;s:6:"values";a:0:{}}'),
    'wire type 3' => $field('3:{s:6:"number";i:3;s:4:"type";i:3;s:6:"values";a:0:{}}'),
    'no values' => $field('2:{s:6:"number";i:3;s:4:"type";i:0;}'),
    'varint as text' => $field('3:{s:6:"number";i:3;s:4:"type";i:0;s:6:"values";a:1:{i:0;s:1:"1";}}'),
    'fixed64 of 3 bytes' => $field('3:{s:6:"number";i:3;s:4:"type";i:1;s:6:"values";a:1:{i:0;s:3:"abc";}}'),
    'fixed32 of 8 bytes' => $field('3:{s:6:"number";i:3;s:4:"type";i:5;s:6:"values";a:1:{i:0;s:8:"abcdefgh";}}'),
    'length-delimited as integer' => $field('3:{s:6:"number";i:3;s:4:"type";i:2;s:6:"values";a:1:{i:0;i:5;}}'),
    'set with a text entry' => $set('1:{s:6:"fields";a:1:{i:0;s:3:"abc";}}'),
    'set with another object' => $set('1:{s:6:"fields";a:1:{i:0;O:8:"stdClass":0:{}}}'),
    'set without entries' => $set('1:{s:6:"fields";s:3:"abc";}'),
    'set holding a refused field' => $set('1:{s:6:"fields";a:1:{i:0;' . $field('0:{}') . '}}'),
];
foreach ($forms as $label => $form) {
    attempt("  $label", fn() => unserialize($form));
}
echo "a refused direct call changes nothing:\n";
$live = Korvel::decode('K', $bytes)->getUnknownFieldSet()->getField(3);
attempt('  __unserialize', fn() => $live->__unserialize(['number' => 9, 'type' => 1, 'values' => ['x']]));
echo '  ', $live->getNumber(), ' ', json_encode($live->getAsLengthDelimitedList()), "\n";
$live->__unserialize(['number' => 9, 'type' => 1, 'values' => ['12345678']]);
echo '  ', $live->getNumber(), ' ', json_encode($live->getAsFixed64List()), "\n";
?>
--EXPECT--
K: same bytes true, count 5
  2/0: ["-5","300"]
  3/2: ["abc",""]
  4/1: ["7"]
  5/5: ["9"]
  536870911/0: ["1"]
KS: same bytes true, count 5
  2/0: ["-5","300"]
  3/2: ["abc",""]
  4/1: ["7"]
  5/5: ["9"]
  536870911/0: ["1"]
refused forms:
  empty field (the old form): UnexpectedValueException: KorvelUnknownField cannot be restored: the field number is missing or out of range
  number 0: UnexpectedValueException: KorvelUnknownField cannot be restored: the field number is missing or out of range
  number 2^29: UnexpectedValueException: KorvelUnknownField cannot be restored: the field number is missing or out of range
  number as text: UnexpectedValueException: KorvelUnknownField cannot be restored: the field number is missing or out of range
  wire type 3: UnexpectedValueException: KorvelUnknownField cannot be restored: the wire type is missing or not 0, 1, 2 or 5
  no values: UnexpectedValueException: KorvelUnknownField cannot be restored: the values are missing
  varint as text: UnexpectedValueException: KorvelUnknownField cannot be restored: a varint value is not an integer
  fixed64 of 3 bytes: UnexpectedValueException: KorvelUnknownField cannot be restored: a fixed-width value does not have its width in bytes
  fixed32 of 8 bytes: UnexpectedValueException: KorvelUnknownField cannot be restored: a fixed-width value does not have its width in bytes
  length-delimited as integer: UnexpectedValueException: KorvelUnknownField cannot be restored: a length-delimited value is not a string
  set with a text entry: UnexpectedValueException: KorvelUnknownFieldSet cannot be restored: an entry is not a KorvelUnknownField
  set with another object: UnexpectedValueException: KorvelUnknownFieldSet cannot be restored: an entry is not a KorvelUnknownField
  set without entries: UnexpectedValueException: KorvelUnknownFieldSet cannot be restored: the entries are missing
  set holding a refused field: UnexpectedValueException: KorvelUnknownField cannot be restored: the field number is missing or out of range
a refused direct call changes nothing:
  __unserialize: UnexpectedValueException: KorvelUnknownField cannot be restored: a fixed-width value does not have its width in bytes
  3 ["abc",""]
  9 ["4050765991979987505"]
