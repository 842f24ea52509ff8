--TEST--
Decoder: a failed decode tells where: the offset of the failing field's tag in the input and its number
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('M', [1 => ['i', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING],
    5 => ['child', Korvel::TYPE_MESSAGE, 'message' => 'M'], 6 => ['list', Korvel::TYPE_INT32, 'repeated' => true]]);
$cases = [
    'varint value cut short in the first field' => '0880',
    'length beyond the input, after a good field' => '0801' . '120561',
    'wire type 7 for field 1' => '0801' . '0f',
    'field number 0' => '0801' . '0001',
    'varint for a string field' => '0801' . '1001',
    'fixed32 cut short in an unknown field' => '0801' . '4d0000',
    'tag longer than ten bytes' => '0801' . str_repeat('80', 10) . '01',
    'tag cut short' => '0801' . '80',
    'bad field inside a nested message' => '0801' . ld_hex(5, '0801' . '1205'),
    'bad field two levels down' => ld_hex(5, ld_hex(5, '08011f')),
    'packed run cut inside' => '0801' . ld_hex(6, '0180'),
];
foreach ($cases as $label => $hex) {
    try {
        Korvel::decode('M', hex2bin($hex));
        echo "$label: decoded\n";
    } catch (KorvelInvalidProtocolBufferException $e) {
        printf("%s: offset %d, field %d (%s)\n", $label, $e->getOffset(), $e->getFieldNumber(), $e->getMessage());
    }
}

// mergeFromString reports the same way; offsets count from the start of its input.
$m = new M();
try {
    $m->mergeFromString(hex2bin('0801' . '1207'));
} catch (KorvelInvalidProtocolBufferException $e) {
    printf("mergeFromString: offset %d, field %d\n", $e->getOffset(), $e->getFieldNumber());
}

// Failures that are not about a position in the input say -1.
class Unbuilt extends KorvelMessage
{
    public static function getDescriptor() { return new KorvelDescriptorBuilder(); }
}
try {
    Korvel::decode('Unbuilt', "\x08\x01");
} catch (KorvelInvalidProtocolBufferException $e) {
    printf("no descriptor: offset %d, field %d (%s)\n", $e->getOffset(), $e->getFieldNumber(), $e->getMessage());
}
$e = new KorvelInvalidProtocolBufferException('made by hand');
printf("made by hand: offset %d, field %d\n", $e->getOffset(), $e->getFieldNumber());

// A decode inside a decode (a __wakeup that decodes) keeps each failure's position to its own input.
message_class('W', [1 => ['i', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING]], ['wakeup' => true],
    'public function __wakeup() { try { Korvel::decode("M", hex2bin("0880")); } catch (Exception $e) {'
    . ' printf("  inner: offset %d, field %d\n", $e->getOffset(), $e->getFieldNumber()); } }');
message_class('O', [1 => ['w', Korvel::TYPE_MESSAGE, 'message' => 'W'], 2 => ['s', Korvel::TYPE_STRING]]);
try {
    Korvel::decode('O', hex2bin(ld_hex(1, '0801') . '1001'));
} catch (KorvelInvalidProtocolBufferException $e) {
    printf("outer: offset %d, field %d\n", $e->getOffset(), $e->getFieldNumber());
}
?>
--EXPECT--
varint value cut short in the first field: offset 0, field 1 (passed variable contains malformed byte sequence. or it contains unsupported tag)
length beyond the input, after a good field: offset 2, field 2 (passed variable contains malformed byte sequence. or it contains unsupported tag)
wire type 7 for field 1: offset 2, field 1 (passed variable contains malformed byte sequence. or it contains unsupported tag)
field number 0: offset 2, field 0 (passed variable contains malformed byte sequence. or it contains unsupported tag)
varint for a string field: offset 2, field 2 (passed variable contains malformed byte sequence. or it contains unsupported tag)
fixed32 cut short in an unknown field: offset 2, field 9 (passed variable contains malformed byte sequence. or it contains unsupported tag)
tag longer than ten bytes: offset 2, field -1 (passed variable contains a field tag longer than ten bytes: it is not protobuf wire data)
tag cut short: offset 2, field -1 (passed variable contains malformed byte sequence. or it contains unsupported tag)
bad field inside a nested message: offset 6, field 2 (passed variable contains malformed byte sequence. or it contains unsupported tag)
bad field two levels down: offset 6, field 3 (passed variable contains malformed byte sequence. or it contains unsupported tag)
packed run cut inside: offset 2, field 6 (passed variable contains malformed byte sequence. or it contains unsupported tag)
mergeFromString: offset 2, field 2
no descriptor: offset -1, field -1 (getDescriptor returns unexpected class)
made by hand: offset -1, field -1
  inner: offset 0, field 1
outer: offset 4, field 2
