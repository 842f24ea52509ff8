--TEST--
Decoder: malformed input fails with the malformed-input exception, allocates nothing by its lengths, and returns no partial object
--EXTENSIONS--
korvel
--INI--
memory_limit=16M
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('M', [1 => ['i', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING], 3 => ['d', Korvel::TYPE_DOUBLE],
    4 => ['f', Korvel::TYPE_FLOAT], 5 => ['child', Korvel::TYPE_MESSAGE, 'message' => 'M'],
    6 => ['u64', Korvel::TYPE_UINT64], 7 => ['fx', Korvel::TYPE_FIXED64], 8 => ['e', Korvel::TYPE_ENUM]],
    ['unknown' => true],
    'public function __destruct() { echo "  released ", describe($this), "\n"; }');
DecodeSchema::$brief = true;
$ff9 = str_repeat('ff', 9);
$cases = [
    'a ten-byte tag is read' => '88808080808080808000' . '01',
    'a ten-byte varint value is read' => '08' . $ff9 . '01',
    'tag cut short' => '80',
    'varint value missing' => '08',
    'varint value cut short' => '0880',
    'varint value longer than ten bytes' => '08' . $ff9 . 'ff01',
    'unknown varint longer than ten bytes' => '48' . $ff9 . 'ff01',
    'fixed64 cut short' => '19' . str_repeat('00', 7),
    'fixed32 cut short' => '25000000',
    'unknown fixed32 cut short' => '4d0000',
    'length missing' => '12',
    'length cut short' => '1280',
    'length beyond the input' => '120561',
    'unknown field length beyond the input' => '4a0561',
    'length 2^32 - 1' => '12ffffffff0f61',
    'length of a nested message 2^31' => '2a8080808008',
    'field number 0, wire type 0' => '0001',
    'field number 0, wire type 2' => '0200',
    'wire type 6' => '0e',
    'wire type 7' => '0f',
    'unknown field with wire type 7' => '7f',
    'varint for a string field' => '1001',
    'varint for a double field' => '1801',
    'fixed64 for an int32 field' => '09' . str_repeat('00', 8),
    'fixed32 for a double field' => '1d00000000',
    'fixed32 for a uint64 field' => '3500000000',
    'varint for a fixed64 field' => '3801',
    'fixed64 for an enum field' => '41' . str_repeat('00', 8),
    'nested message cut short' => '0801' . ld_hex(5, '0801' . ld_hex(5, '08')),
    'nested message with wire type 7' => ld_hex(5, '0f'),
    'garbage after valid fields' => '0801120161' . ld_hex(5, '0802') . '00',
];
// Warm up the schema cache, so that only what the decodes keep shows in the memory use.
Korvel::decode('M', hex2bin('0801'));
$before = memory_get_usage();
foreach ($cases as $label => $hex) {
    echo "$label:\n";
    try {
        $m = Korvel::decode('M', hex2bin($hex));
        echo "  => ", describe($m), "\n";
        unset($m);
    } catch (Throwable $e) {
        echo "  => ", describe_exception($e), "\n";
    }
}
echo "no cycles left behind: ", gc_collect_cycles(), "\n";
echo "memory kept: ", memory_get_usage() - $before < 4096 ? "none" : "some", "\n";

// A failed decode leaves the caller's objects and bytes as they were.
$bytes = hex2bin('0801' . ld_hex(5, '0802'));
$good = M::parseFromString($bytes);
$bad = $bytes . "\0";
try {
    M::parseFromString($bad);
} catch (KorvelInvalidProtocolBufferException $e) {
    echo "failed\n";
}
echo describe($good), ' ', bin2hex($bad), "\n";
unset($good);
echo "done\n";
?>
--EXPECT--
  released M{i: "1", _unknown: unknown{}}
a ten-byte tag is read:
  => M{i: "1", _unknown: unknown{}}
  released M{i: "1", _unknown: unknown{}}
a ten-byte varint value is read:
  => M{i: "-1", _unknown: unknown{}}
  released M{i: "-1", _unknown: unknown{}}
tag cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint value missing:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint value cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint value longer than ten bytes:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown varint longer than ten bytes:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed64 cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed32 cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown fixed32 cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
length missing:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
length cut short:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
length beyond the input:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown field length beyond the input:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
length 2^32 - 1:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
length of a nested message 2^31:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
field number 0, wire type 0:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
field number 0, wire type 2:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
wire type 6:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
wire type 7:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
unknown field with wire type 7:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint for a string field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint for a double field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed64 for an int32 field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed32 for a double field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed32 for a uint64 field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint for a fixed64 field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed64 for an enum field:
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
nested message cut short:
  released M{_unknown: unknown{}}
  released M{i: "1", _unknown: unknown{}}
  released M{i: "1", _unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
nested message with wire type 7:
  released M{_unknown: unknown{}}
  released M{_unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
garbage after valid fields:
  released M{i: "1", s: "a", child: M{i: "2", _unknown: unknown{}}, _unknown: unknown{}}
  released M{i: "2", _unknown: unknown{}}
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
no cycles left behind: 0
memory kept: none
  released M{i: "1", child: M{i: "2", _unknown: unknown{}}, _unknown: unknown{}}
  released M{i: "2", _unknown: unknown{}}
failed
M{i: "1", child: M{i: "2", _unknown: unknown{}}, _unknown: unknown{}} 08012a02080200
  released M{i: "1", child: M{i: "2", _unknown: unknown{}}, _unknown: unknown{}}
  released M{i: "2", _unknown: unknown{}}
done
