--TEST--
Decoder: groups are skipped whole up to their matching end tag; stray, mismatched or open groups fail
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('Inner', [1 => ['a', Korvel::TYPE_INT32]]);
message_class('G', [1 => ['x', Korvel::TYPE_INT32], 2 => ['y', Korvel::TYPE_INT32],
    3 => ['inner', Korvel::TYPE_MESSAGE, 'message' => 'Inner']], ['unknown' => true]);
DecodeSchema::$brief = true;

// Group $n holding the given fields (hex): its start tag, the fields, its end tag.
function group_hex(int $n, string $body): string
{
    return key_hex($n, 3) . $body . key_hex($n, 4);
}
// $levels groups nested in each other, all numbered 5, the innermost holding field 2.
function nested_groups(int $levels): string
{
    $hex = '1001';
    for ($i = 0; $i < $levels; $i++) {
        $hex = group_hex(5, $hex);
    }
    return $hex;
}
decode_table('G', [
    // The fields inside a group belong to the group, not to the message: nothing of it is stored, not
    // even as an unknown field.
    'group 1 holding field 2' => '0b10010c',
    'group between two fields' => '0801' . group_hex(7, '1002') . '1003',
    'group holding every wire type' => group_hex(7, '0801' . '11' . str_repeat('ff', 8) . '1a03010203' . '1d00000000'),
    'nested groups' => group_hex(7, group_hex(8, '1001') . group_hex(7, '1002') . '1003') . '0805',
    'group with the number of a known field' => group_hex(1, '0809') . '1001',
    'group inside a nested message' => ld_hex(3, '0801' . group_hex(9, '0802') . '0803'),
    'group holding a huge length it does not have' => group_hex(7, '12ffffffff0f'),
    '99 nested groups' => nested_groups(99) . '0801',
    '100 nested groups' => nested_groups(100) . '0801',
    '101 nested groups' => nested_groups(101),
    'end tag without a start' => '08010c',
    'end tag of another number' => '0b10011400',
    'group open at the end of the input' => '0b1001',
    'group open at the end of a nested message' => ld_hex(3, '0b') . '0c',
    'group holding field number 0' => '0b00010c',
    'group holding wire type 6' => '0b0e0c',
    'group holding a truncated fixed64' => '0b110102',
]);
?>
--EXPECT--
group 1 holding field 2: G{_unknown: unknown{}}
group between two fields: G{x: "1", y: "3", _unknown: unknown{}}
group holding every wire type: G{_unknown: unknown{}}
nested groups: G{x: "5", _unknown: unknown{}}
group with the number of a known field: G{y: "1", _unknown: unknown{}}
group inside a nested message: G{inner: Inner{a: "3"}, _unknown: unknown{}}
group holding a huge length it does not have: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
99 nested groups: G{x: "1", _unknown: unknown{}}
100 nested groups: G{x: "1", _unknown: unknown{}}
101 nested groups: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
end tag without a start: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
end tag of another number: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
group open at the end of the input: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
group open at the end of a nested message: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
group holding field number 0: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
group holding wire type 6: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
group holding a truncated fixed64: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
