--TEST--
Encoder: nested messages are written behind their key and length, with the container of the value's own class
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Inner', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => field(Korvel::TYPE_STRING, 's')]);
define_message('Other', [5 => field(Korvel::TYPE_INT32, 'x')]);
define_message('Nothing', []);
define_message('Outer', [3 => field(Korvel::TYPE_MESSAGE, 'inner', ['message' => 'Inner']),
    4 => repeated(Korvel::TYPE_MESSAGE, 'items', false, ['message' => 'Inner']),
    6 => field(Korvel::TYPE_MESSAGE, 'none', ['message' => 'Nothing']),
    7 => field(Korvel::TYPE_INT32, 'after')]);

echo "one level: ", hex(new Outer(['inner' => new Inner(['id' => 150])])), "\n";
echo "empty nested message: ", hex(new Outer(['inner' => new Inner()])), "\n";
// A nested message whose type has no fields and keeps no unknown fields is written as an empty message:
// the field stays present for the reader. On its own such a message encodes to the empty string.
echo "nested type without fields: ", hex(new Outer(['none' => new Nothing(), 'after' => 1])), "\n";
var_dump(Korvel::encode(new Nothing()));
echo "repeated: ", hex(new Outer(['items' => [new Inner(['id' => 1]), null, new Inner(['id' => 2])]])), "\n";
echo "repeated, non-objects left out: ", hex((new Outer())->raw('items', [5, new Inner(['id' => 1]), 'x'])), "\n";
echo "singular, non-object left out: ", hex((new Outer(['after' => 1]))->raw('inner', 5)), "\n";
// The value's own class decides how it is encoded, not the field's declared class.
echo "value of another class: ", hex((new Outer())->raw('inner', new Other(['x' => 1]))), "\n";

// Lengths of 128 bytes and more take more than one byte; the bytes around stay in place.
$body = hex(new Inner(['s' => str_repeat('x', 200)]));
$got = hex(new Outer(['inner' => new Inner(['s' => str_repeat('x', 200)]), 'after' => 1]));
var_dump($got === '1acb01' . $body . '3801');
$body = hex(new Inner(['s' => str_repeat('y', 16400)]));
$got = hex(new Outer(['items' => [new Inner(['id' => 1]), new Inner(['s' => str_repeat('y', 16400)])], 'after' => 1]));
var_dump(substr($body, 0, 8), $got === '22020801' . '22948001' . $body . '3801');

// Two levels, with serializeToString.
define_message('Top', [1 => field(Korvel::TYPE_MESSAGE, 'outer', ['message' => 'Outer'])]);
echo bin2hex((new Top(['outer' => new Outer(['inner' => new Inner(['id' => 150])])]))->serializeToString()), "\n";
?>
--EXPECT--
one level: 1a03089601
empty nested message: 1a00
nested type without fields: 32003801
string(0) ""
repeated: 2202080122020802
repeated, non-objects left out: 22020801
singular, non-object left out: 3801
value of another class: 1a022801
bool(true)
string(8) "12908001"
bool(true)
0a051a03089601
