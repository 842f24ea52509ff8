--TEST--
Encoder: repeated fields write their elements in array order, packed ones as one run behind key and length, an empty run not at all
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('P', [4 => repeated(Korvel::TYPE_INT32, 'p', true)]);
define_message('U', [4 => repeated(Korvel::TYPE_INT32, 'u')]);
define_message('F', [5 => repeated(Korvel::TYPE_FIXED32, 'f', true)]);
define_message('D', [1 => repeated(Korvel::TYPE_DOUBLE, 'd', true)]);

echo "packed: ", hex(new P(['p' => [3, 270, 300]])), "\n";
echo "packed, empty: ", hex(new P(['p' => []])), "\n";
echo "packed, not an array: ", hex((new P())->raw('p', 'x')), "\n";
echo "packed, nulls skipped: ", hex((new P())->raw('p', [1, null, 3])), "\n";
echo "packed, only nulls: ", hex((new P())->raw('p', [null, null])), "\n";
echo "packed, keys ignored: ", hex((new P())->raw('p', ['b' => 2, 'a' => 1, 7 => 3])), "\n";
echo "unpacked: ", hex(new U(['u' => [1, 2]])), "\n";
echo "unpacked, empty: ", hex(new U(['u' => []])), "\n";
echo "unpacked, not an array: ", hex((new U())->raw('u', 7)), "\n";
echo "unpacked, nulls skipped: ", hex((new U())->raw('u', [null, 1, null])), "\n";

// Run lengths of 128 bytes and more: 200 one-byte values, 100 two-byte values, 40 fixed32 values of
// which 10 are null (a 120-byte run), 20 doubles.
var_dump(hex(new P(['p' => array_fill(0, 200, 1)])) === '22c801' . str_repeat('01', 200));
var_dump(hex(new P(['p' => array_fill(0, 100, 300)])) === '22c801' . str_repeat('ac02', 100));
$values = [];
for ($i = 0; $i < 40; $i++) {
    $values[] = $i % 4 === 3 ? null : 1;
}
var_dump(hex((new F())->raw('f', $values)) === '2a78' . str_repeat('01000000', 30));
var_dump(hex(new D(['d' => array_fill(0, 20, 1.5)])) === '0aa001' . str_repeat('000000000000f83f', 20));
?>
--EXPECT--
packed: 2205038e02ac02
packed, empty: ''
packed, not an array: ''
packed, nulls skipped: 22020103
packed, only nulls: ''
packed, keys ignored: 2203020103
unpacked: 20012002
unpacked, empty: ''
unpacked, not an array: ''
unpacked, nulls skipped: 2001
bool(true)
bool(true)
bool(true)
bool(true)
