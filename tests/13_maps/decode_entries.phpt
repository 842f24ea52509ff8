--TEST--
Maps: entries in any field order, duplicate keys (last wins), missing key or value, unknown entry fields, bad entries
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
require __DIR__ . '/inc/maps.inc';
// Entry payloads (hex) of the map `field` number, each wrapped as one entry of that field.
function entries(int $field, string ...$payloads): string
{
    $hex = '';
    foreach ($payloads as $p) {
        $hex .= ld_hex($field, $p);
    }
    return $hex;
}
$cases = [
    'duplicate key, last wins' => [9, entries(9, '0a01611001', '0a01621002', '0a01611003')],
    'value before key' => [9, entries(9, '10070a0178')],
    'missing key' => [9, entries(9, '1005')],
    'missing value' => [9, entries(9, '0a0178')],
    'empty entry' => [1, entries(1, '')],
    'empty entry, bool map' => [4, entries(4, '')],
    'empty entry, double values' => [3, entries(3, '')],
    'missing message value' => [5, entries(5, '0a0178')],
    'key field twice, the last counts' => [9, entries(9, '0a01610a0162100a')],
    'message value twice, merged' => [5, entries(5, '0a0178120208011203120179')],
    'unknown entry fields skipped' => [9, entries(9, '18051a0278782001250000000029000000000000000033080134' . '0a01781009')],
    'length-delimited payload for a scalar value' => [9, entries(9, '0a0178120101')],
    'duplicate message key replaces the message' => [5, entries(5, '0a01781202080112020801', '0a0178120412027a7a')],
    'bool key 2 reads as true' => [4, entries(4, '08021001')],
];
foreach ($cases as $label => [$field, $hex]) {
    $name = MAPS_FIELDS[$field][0];
    try {
        echo "$label: ", describe_map(Maps::parseFromString(hex2bin($hex))->get($name)), "\n";
    } catch (Exception $e) {
        echo "$label: ", get_class($e), "\n";
    }
}
echo "bad entries\n";
$bad = [
    'key with a wrong wire type' => entries(9, '08011001'),
    'value with a wrong wire type' => entries(9, '0a01781500000000'),
    'key cut off' => entries(9, '0a05'),
    'value varint cut off' => entries(9, '0a017810'),
    'entry longer than the input' => '4a05' . '0a0178',
    'field number 0 in an entry' => entries(9, '0001'),
    'end-group tag in an entry' => entries(9, '0c'),
    'broken message value' => entries(5, '0a0178120208'),
    'second entry bad after a good one' => entries(9, '0a01611001', '0a'),
];
foreach ($bad as $label => $hex) {
    echo "  $label: ", try_decode('Maps', $hex), "\n";
}
?>
--EXPECT--
duplicate key, last wins: ['a' => 3, 'b' => 2]
value before key: ['x' => 7]
missing key: ['' => 5]
missing value: ['x' => 0]
empty entry: [0 => ""]
empty entry, bool map: [0 => false]
empty entry, double values: [0 => float(0.0)]
missing message value: ['x' => Item{a: NULL, b: NULL}]
key field twice, the last counts: ['b' => 10]
message value twice, merged: ['x' => Item{a: 1, b: 'y'}]
unknown entry fields skipped: ['x' => 9]
length-delimited payload for a scalar value: ['x' => 0]
duplicate message key replaces the message: ['x' => Item{a: NULL, b: 'zz'}]
bool key 2 reads as true: [1 => true]
bad entries
  key with a wrong wire type: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  value with a wrong wire type: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  key cut off: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  value varint cut off: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  entry longer than the input: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  field number 0 in an entry: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  end-group tag in an entry: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  broken message value: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  second entry bad after a good one: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
