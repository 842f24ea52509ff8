--TEST--
Native values: malformed packed runs fail the decode like text runs do
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
$fields = [
    1 => ['i64', Korvel::TYPE_INT64, 'repeated' => true, 'packed' => true],
    2 => ['u32', Korvel::TYPE_UINT32, 'repeated' => true, 'packed' => true],
    3 => ['d', Korvel::TYPE_DOUBLE, 'repeated' => true, 'packed' => true],
    4 => ['f', Korvel::TYPE_FLOAT, 'repeated' => true, 'packed' => true],
];
message_class('Native', $fields, ['native' => true]);
message_class('Texts', $fields);
$cases = [
    'varint cut off at the run end' => ld_hex(1, '0196'),
    'varint cut off after eight bytes' => ld_hex(1, '01ffffffffffffffff'),
    'overlong varint' => ld_hex(1, 'ffffffffffffffffffff01'),
    'overlong 32-bit varint' => ld_hex(2, '01ffffffffffffffffffff01'),
    'double run of 12 bytes' => ld_hex(3, '000000000000f03f00000000'),
    'float run of 3 bytes' => ld_hex(4, '0000c0'),
    'run longer than the input' => key_hex(1, 2) . '05' . '0102',
    'ten-byte varints near the end' => ld_hex(1, 'ffffffffffffffffff01' . '01'),
    'a good run then a bad one' => ld_hex(1, '0102') . ld_hex(1, '80'),
];
foreach ($cases as $label => $hex) {
    $native = try_decode('Native', $hex);
    $texts = try_decode('Texts', $hex);
    $failed = fn($outcome) => str_starts_with($outcome, 'Korvel');
    echo "$label: $native", $failed($texts) === $failed($native) ? '' : "  (texts: $texts)", "\n";
}
?>
--EXPECT--
varint cut off at the run end: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint cut off after eight bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
overlong varint: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
overlong 32-bit varint: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
double run of 12 bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
float run of 3 bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
run longer than the input: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
ten-byte varints near the end: Native{i64: [int(-1), int(1)], u32: [], d: [], f: []}
a good run then a bad one: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
