--TEST--
Hostile input: huge length prefixes, element counts and repetitions are checked against the bytes that remain
--DESCRIPTION--
No length from the wire sizes anything before it is checked against the rest of the input; a length
varint is read as 32 bits (bits above are dropped), a tag longer than ten bytes is a fatal error.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('H', [
    1 => hf(Korvel::TYPE_STRING, 's'),
    2 => hf_repeated(Korvel::TYPE_INT32, 'p', ['packable' => true]),
    3 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'H']),
    4 => hf(Korvel::TYPE_BYTES, 'b'),
    5 => hf_repeated(Korvel::TYPE_FIXED64, 'f', ['packable' => true]),
], ['unknown' => true]);

function decode_hex(string $label, string $bytes): void
{
    attempt($label, function () use ($bytes) {
        $m = Korvel::decode('H', $bytes);
        $entries = $values = 0;
        foreach ($m->getUnknownFieldSet() as $field) {
            $entries++;
            $values += count($field->getType() === 2 ? $field->getAsLengthDelimitedList() : $field->getAsVarintList());
        }
        return substr(json_encode($m->toArray()), 0, 60) . " (unknown: $entries entries, $values values)";
    });
}
$ff = "\xFF\xFF\xFF\xFF\x0F";
$cases = [
    'string, length 2^32-1' => wkey(1, 2) . $ff . 'abc',
    'string, length 2^31-1' => wkey(1, 2) . "\xFF\xFF\xFF\xFF\x07" . 'abc',
    'string, length one past the end' => wkey(1, 2) . varint(4) . 'abc',
    'string, length exactly to the end' => wkey(1, 2) . varint(3) . 'abc',
    'string, ten-byte length 2^64-1' => wkey(1, 2) . "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01" . 'abc',
    'string, ten-byte length 2^32+3 (read as 3)' => wkey(1, 2) . "\x83\x80\x80\x80\x10" . 'abc',
    'string, length longer than ten bytes' => wkey(1, 2) . str_repeat("\x80", 10) . "\x01abc",
    'string, length cut by the end' => wkey(1, 2) . "\x80\x80",
    'unknown field, length 2^32-1' => wkey(9, 2) . $ff . 'abc',
    'unknown field, length past the end' => wkey(9, 2) . varint(100) . str_repeat('u', 99),
    'nested message, length 2^32-1' => wkey(3, 2) . $ff . wkey(1, 2) . varint(1) . 'x',
    'nested message longer than its holder' => wkey(3, 2) . varint(5) . wkey(1, 2) . varint(10) . 'abc',
    'packed int32, length 2^32-1' => wkey(2, 2) . $ff . "\x01\x02",
    'packed int32, last element cut' => wkey(2, 2) . varint(2) . "\x01\x80",
    'packed fixed64, length not a multiple of 8' => wkey(5, 2) . varint(12) . str_repeat("\x01", 12),
    'packed fixed64, length 2^31 (2^28 elements)' => wkey(5, 2) . "\x80\x80\x80\x80\x08" . str_repeat("\x01", 16),
    'fixed64 cut by the end' => wkey(5, 1) . "\x01\x02\x03",
    'varint value longer than ten bytes' => wkey(2, 0) . str_repeat("\xFF", 10) . "\x01",
];
foreach ($cases as $label => $bytes) {
    decode_hex($label, $bytes);
}

echo "-- many elements and repetitions\n";
$run = str_repeat("\x7F", 200000);
decode_hex('a packed run of 200000 elements', wkey(2, 2) . varint(strlen($run)) . $run);
decode_hex('200000 packed runs of one element', str_repeat(wkey(2, 2) . "\x01\x05", 200000));
decode_hex('100000 unknown fields of one number', str_repeat(wkey(9, 2) . "\x01u", 100000));
decode_hex('50000 unknown fields of different numbers', implode('', array_map(fn($n) => wkey($n, 0) . "\x01", range(100, 50099))));
decode_hex('a string of 1 MiB', wkey(1, 2) . varint(1 << 20) . str_repeat('s', 1 << 20));
decode_hex('the same string field 100000 times', str_repeat(wkey(1, 2) . "\x01s", 100000));

?>
--EXPECT--
string, length 2^32-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
string, length 2^31-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
string, length one past the end: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
string, length exactly to the end: {"s":"abc"} (unknown: 0 entries, 0 values)
string, ten-byte length 2^64-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
string, ten-byte length 2^32+3 (read as 3): {"s":"abc"} (unknown: 0 entries, 0 values)
string, length longer than ten bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
string, length cut by the end: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown field, length 2^32-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown field, length past the end: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
nested message, length 2^32-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
nested message longer than its holder: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed int32, length 2^32-1: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed int32, last element cut: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed fixed64, length not a multiple of 8: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed fixed64, length 2^31 (2^28 elements): KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed64 cut by the end: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint value longer than ten bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
-- many elements and repetitions
a packed run of 200000 elements: {"p":[127,127,127,127,127,127,127,127,127,127,127,127,127,12 (unknown: 0 entries, 0 values)
200000 packed runs of one element: {"p":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5, (unknown: 0 entries, 0 values)
100000 unknown fields of one number: [] (unknown: 1 entries, 100000 values)
50000 unknown fields of different numbers: [] (unknown: 50000 entries, 50000 values)
a string of 1 MiB: {"s":"ssssssssssssssssssssssssssssssssssssssssssssssssssssss (unknown: 0 entries, 0 values)
the same string field 100000 times: {"s":"s"} (unknown: 0 entries, 0 values)
