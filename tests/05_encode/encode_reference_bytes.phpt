--TEST--
Encoder and decoder: byte for byte as protobuf's reference runtime encodes the same messages
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// The message types of reference/reference.proto and reference/reference3.proto.
define_message('Nothing', []);
define_message('Inner', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => field(Korvel::TYPE_STRING, 'name')]);
define_message('Scalars', [
    1 => field(Korvel::TYPE_DOUBLE, 'd'), 2 => field(Korvel::TYPE_FLOAT, 'f'), 3 => field(Korvel::TYPE_INT64, 'i64'),
    4 => field(Korvel::TYPE_UINT64, 'u64'), 5 => field(Korvel::TYPE_INT32, 'i32'), 6 => field(Korvel::TYPE_FIXED64, 'fx64'),
    7 => field(Korvel::TYPE_FIXED32, 'fx32'), 8 => field(Korvel::TYPE_BOOL, 'b'), 9 => field(Korvel::TYPE_STRING, 's'),
    11 => field(Korvel::TYPE_MESSAGE, 'msg', ['message' => 'Inner']), 12 => field(Korvel::TYPE_BYTES, 'by'),
    13 => field(Korvel::TYPE_UINT32, 'u32'), 14 => field(Korvel::TYPE_ENUM, 'e'), 15 => field(Korvel::TYPE_SFIXED32, 'sfx32'),
    16 => field(Korvel::TYPE_SFIXED64, 'sfx64'), 17 => field(Korvel::TYPE_SINT32, 'si32'), 18 => field(Korvel::TYPE_SINT64, 'si64'),
    19 => field(Korvel::TYPE_MESSAGE, 'none', ['message' => 'Nothing']),
    536870911 => field(Korvel::TYPE_INT32, 'last'),
]);
define_message('Lists', [
    1 => repeated(Korvel::TYPE_INT32, 'i32'), 2 => repeated(Korvel::TYPE_STRING, 's'),
    3 => repeated(Korvel::TYPE_MESSAGE, 'msg', false, ['message' => 'Inner']), 4 => repeated(Korvel::TYPE_FIXED32, 'fx32'),
    5 => repeated(Korvel::TYPE_SINT64, 'si64'), 6 => repeated(Korvel::TYPE_DOUBLE, 'd'), 7 => repeated(Korvel::TYPE_BYTES, 'by'),
]);
define_message('Packed', [
    1 => repeated(Korvel::TYPE_INT32, 'i32', true), 2 => repeated(Korvel::TYPE_DOUBLE, 'd', true),
    3 => repeated(Korvel::TYPE_FLOAT, 'f', true), 4 => repeated(Korvel::TYPE_SINT64, 'si64', true),
    5 => repeated(Korvel::TYPE_ENUM, 'e', true), 6 => repeated(Korvel::TYPE_BOOL, 'b', true),
    7 => repeated(Korvel::TYPE_UINT64, 'u64', true), 8 => repeated(Korvel::TYPE_FIXED64, 'fx64', true),
    9 => repeated(Korvel::TYPE_SFIXED32, 'sfx32', true),
]);
define_message('Leaf', [1 => field(Korvel::TYPE_INT32, 'id', ['implicit_presence' => true])]);
// proto3: the scalars without `optional` have implicit presence; messages, `optional` and repeated fields
// do not.
$implicit = fn(int $type, string $name) => field($type, $name, ['implicit_presence' => true]);
define_message('Implicit', [
    1 => $implicit(Korvel::TYPE_DOUBLE, 'd'), 2 => $implicit(Korvel::TYPE_FLOAT, 'f'), 3 => $implicit(Korvel::TYPE_INT64, 'i64'),
    4 => $implicit(Korvel::TYPE_UINT64, 'u64'), 5 => $implicit(Korvel::TYPE_INT32, 'i32'), 6 => $implicit(Korvel::TYPE_FIXED64, 'fx64'),
    7 => $implicit(Korvel::TYPE_FIXED32, 'fx32'), 8 => $implicit(Korvel::TYPE_BOOL, 'b'), 9 => $implicit(Korvel::TYPE_STRING, 's'),
    11 => field(Korvel::TYPE_MESSAGE, 'msg', ['message' => 'Leaf']), 12 => $implicit(Korvel::TYPE_BYTES, 'by'),
    13 => $implicit(Korvel::TYPE_UINT32, 'u32'), 14 => $implicit(Korvel::TYPE_ENUM, 'e'), 15 => $implicit(Korvel::TYPE_SFIXED32, 'sfx32'),
    16 => $implicit(Korvel::TYPE_SFIXED64, 'sfx64'), 17 => $implicit(Korvel::TYPE_SINT32, 'si32'), 18 => $implicit(Korvel::TYPE_SINT64, 'si64'),
    19 => field(Korvel::TYPE_INT32, 'opt'), 20 => field(Korvel::TYPE_BYTES, 'opt_by'),
    21 => repeated(Korvel::TYPE_INT32, 'list', true),
]);

// [type, case, field values, the reference's encoding]: the output of reference/make_table.py, which also
// checks that the reference parses our encodings back into the same messages ("--check").
$cases = [
    ['Scalars', 'every type', ['d' => 0.1, 'f' => 1.5, 'i64' => -1, 'u64' => '18446744073709551615', 'i32' => 150, 'fx64' => '18446744073709551615', 'fx32' => 4294967295, 'b' => true, 's' => "testing \xc3\xbc", 'msg' => ['id' => 150, 'name' => "x"], 'by' => "\x00\xff", 'u32' => 4294967295, 'e' => 2, 'sfx32' => -2, 'sfx64' => PHP_INT_MIN, 'si32' => -2147483648, 'si64' => 9223372036854775807, 'none' => [], 'last' => 1],
        '099a9999999999b93f150000c03f18ffffffffffffffffff0120ffffffffffffffffff0128960131ffffffffffffffff3dffffffff40014a0a74657374696e6720c3bc5a06089601120178620200ff68ffffffff0f70027dfeffffff810100000000000000808801ffffffff0f9001feffffffffffffffff019a0100f8ffffff0f01'],
    ['Scalars', 'zero values', ['d' => 0.0, 'f' => 0.0, 'i64' => 0, 'u64' => 0, 'i32' => 0, 'fx64' => 0, 'fx32' => 0, 'b' => false, 's' => "", 'msg' => [], 'u32' => 0, 'e' => 0, 'sfx32' => 0, 'sfx64' => 0, 'si32' => 0, 'si64' => 0],
        '09000000000000000015000000001800200028003100000000000000003d0000000040004a005a00680070007d0000000081010000000000000000880100900100'],
    ['Scalars', 'extremes', ['d' => 1.7976931348623157e+308, 'f' => 3.4028234663852886e+38, 'i64' => PHP_INT_MIN, 'u64' => '9223372036854775808', 'i32' => 2147483647, 'fx64' => '9223372036854775808', 'fx32' => 2147483648, 's' => str_repeat("y", 300), 'u32' => 2147483648, 'sfx32' => -2147483648, 'sfx64' => 9223372036854775807, 'si32' => 2147483647, 'si64' => PHP_INT_MIN],
        '09ffffffffffffef7f15ffff7f7f1880808080808080808001208080808080808080800128ffffffff073100000000000000803d000000804aac027979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979797979796880808080087d000000808101ffffffffffffff7f8801feffffff0f9001ffffffffffffffffff01'],
    ['Scalars', 'infinities and NaN', ['d' => INF, 'f' => -INF],
        '09000000000000f07f15000080ff'],
    ['Scalars', 'NaN', ['d' => NAN, 'f' => NAN],
        '09000000000000f87f150000c07f'],
    ['Scalars', 'negative int32', ['i32' => -1],
        '28ffffffffffffffffff01'],
    ['Lists', 'unpacked lists', ['i32' => [1, 300, 2147483647], 's' => ["a", "", "b"], 'msg' => [['id' => 1], []], 'fx32' => [1, 4294967295], 'si64' => [-1, 1, PHP_INT_MIN], 'd' => [1.5, -0.0], 'by' => ["", "\x00", "ab"]],
        '080108ac0208ffffffff0712016112001201621a0208011a00250100000025ffffffff2801280228ffffffffffffffffff0131000000000000f83f3100000000000000803a003a01003a026162'],
    ['Packed', 'packed lists', ['i32' => [3, 270, 86942], 'd' => [1.5, -0.0, INF], 'f' => [0.1, 16777216.0], 'si64' => [-1, 1, PHP_INT_MIN], 'e' => [0, 2, 1], 'b' => [true, false, true], 'u64' => ['18446744073709551615', 0, '9223372036854775808'], 'fx64' => [1, '18446744073709551615'], 'sfx32' => [-1, 2147483647]],
        '0a06038e029ea7051218000000000000f83f0000000000000080000000000000f07f1a08cdcccc3d0000804b220c0102ffffffffffffffffff012a0300020132030100013a15ffffffffffffffffff01008080808080808080800142100100000000000000ffffffffffffffff4a08ffffffffffffff7f'],
    ['Packed', 'packed negative int32', ['i32' => [-1], 'd' => [0.5], 'f' => [2.0], 'si64' => [0], 'e' => [1], 'b' => [false], 'u64' => [1], 'fx64' => [0], 'sfx32' => [0]],
        '0a0affffffffffffffffff011208000000000000e03f1a04000000402201002a01013201003a0101420800000000000000004a0400000000'],
    ['Scalars', 'empty bytes', ['by' => "", 's' => ""],
        '4a006200'],
    ['Packed', 'empty packed lists', ['i32' => [], 'd' => [], 'e' => [1]],
        '2a0101'],
    ['Implicit', 'zero values', ['d' => 0.0, 'f' => 0.0, 'i64' => 0, 'u64' => 0, 'i32' => 0, 'fx64' => 0, 'fx32' => 0, 'b' => false, 's' => "", 'by' => "", 'u32' => 0, 'e' => 0, 'sfx32' => 0, 'sfx64' => 0, 'si32' => 0, 'si64' => 0],
        ''],
    ['Implicit', 'negative zero', ['d' => -0.0, 'f' => -0.0],
        '0900000000000000801500000080'],
    ['Implicit', 'negative enum', ['e' => -1],
        '70ffffffffffffffffff01'],
    ['Implicit', 'values', ['d' => 0.5, 'f' => -1.5, 'i64' => -1, 'u64' => 1, 'i32' => -2, 'fx64' => 3, 'fx32' => 4, 'b' => true, 's' => "a", 'by' => "\x00", 'u32' => 5, 'e' => 1, 'sfx32' => -6, 'sfx64' => -7, 'si32' => -8, 'si64' => 9],
        '09000000000000e03f150000c0bf18ffffffffffffffffff01200128feffffffffffffffff013103000000000000003d0400000040014a0161620100680570017dfaffffff8101f9ffffffffffffff88010f900112'],
    ['Implicit', 'explicit presence kept', ['msg' => [], 'opt' => 0, 'opt_by' => "", 'list' => [0]],
        '5a00980100a20100aa010100'],
];
foreach ($cases as [$type, $label, $values, $reference]) {
    $ours = bin2hex(Korvel::encode(new $type($values)));
    echo "$type, $label: ", $ours === $reference ? 'same bytes' : "differs: $ours", "\n";
    // Decoding the reference's bytes and encoding the result gives our encoding of the message again.
    $again = bin2hex(Korvel::encode(Korvel::decode($type, hex2bin($reference))));
    echo "  decoded and encoded again: ", $again === $ours ? 'same bytes' : "differs: $again", "\n";
}
// The values the decoder gives for the reference's bytes of the first case.
foreach (Korvel::decode('Scalars', hex2bin($cases[0][3])) as $name => $value) {
    if (is_object($value)) {
        $shown = json_encode(iterator_to_array($value));
    } elseif (is_string($value) && !preg_match('/^[ -~]*$/', $value)) {
        $shown = 'hex ' . bin2hex($value);
    } else {
        $shown = var_export($value, true);
    }
    echo "  $name: $shown\n";
}
?>
--EXPECT--
Scalars, every type: same bytes
  decoded and encoded again: same bytes
Scalars, zero values: same bytes
  decoded and encoded again: same bytes
Scalars, extremes: same bytes
  decoded and encoded again: same bytes
Scalars, infinities and NaN: same bytes
  decoded and encoded again: same bytes
Scalars, NaN: same bytes
  decoded and encoded again: same bytes
Scalars, negative int32: same bytes
  decoded and encoded again: same bytes
Lists, unpacked lists: same bytes
  decoded and encoded again: same bytes
Packed, packed lists: same bytes
  decoded and encoded again: same bytes
Packed, packed negative int32: same bytes
  decoded and encoded again: same bytes
Scalars, empty bytes: same bytes
  decoded and encoded again: same bytes
Packed, empty packed lists: same bytes
  decoded and encoded again: same bytes
Implicit, zero values: same bytes
  decoded and encoded again: same bytes
Implicit, negative zero: same bytes
  decoded and encoded again: same bytes
Implicit, negative enum: same bytes
  decoded and encoded again: same bytes
Implicit, values: same bytes
  decoded and encoded again: same bytes
Implicit, explicit presence kept: same bytes
  decoded and encoded again: same bytes
  d: '0.1'
  f: '1.5'
  i64: '-1'
  u64: '18446744073709551615'
  i32: '150'
  fx64: '18446744073709551615'
  fx32: '4294967295'
  b: true
  s: hex 74657374696e6720c3bc
  msg: {"id":"150","name":"x"}
  by: hex 00ff
  u32: '4294967295'
  e: '2'
  sfx32: '-2'
  sfx64: '-9223372036854775808'
  si32: '-2147483648'
  si64: '9223372036854775807'
  none: []
  last: '1'
