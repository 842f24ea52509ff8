--TEST--
Decoder: strings and bytes, packed and unpacked runs of repeated scalars, skipped payloads of singular scalars
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('LD', [
    1 => ['s', Korvel::TYPE_STRING], 2 => ['b', Korvel::TYPE_BYTES], 3 => ['i', Korvel::TYPE_INT32],
    4 => ['r', Korvel::TYPE_INT32, 'repeated' => true],
    5 => ['p', Korvel::TYPE_INT32, 'repeated' => true, 'packed' => true],
    6 => ['e', Korvel::TYPE_ENUM, 'repeated' => true],
    7 => ['bl', Korvel::TYPE_BOOL, 'repeated' => true],
    8 => ['fx', Korvel::TYPE_FIXED32, 'repeated' => true],
    9 => ['u64', Korvel::TYPE_UINT64, 'repeated' => true, 'packed' => true],
    10 => ['s64', Korvel::TYPE_SINT64, 'repeated' => true],
    11 => ['rs', Korvel::TYPE_STRING, 'repeated' => true],
    12 => ['sp', Korvel::TYPE_SINT32, 'packed' => true],
]);
DecodeSchema::$brief = true;
decode_table('LD', [
    // Strings and bytes are copied as they stand: no UTF-8 check, NUL bytes kept, empty allowed.
    'string testing' => '0a0774657374696e67',
    'empty string, empty bytes' => '0a001200',
    'bytes with NUL and 0xff' => '120400ff0061',
    'string that is not UTF-8' => '0a02c328',
    'last occurrence of a string wins' => '0a01610a0162',
    'repeated string, one entry per occurrence' => '5a01615a005a0162',
    // A length-delimited payload for a singular scalar field that is not packed is skipped.
    'payload for singular int32, after a value' => '18011a020102',
    'payload for singular int32 alone' => '1a03010203',
    // Repeated scalars accept both encodings, whatever the scheme says, in input order.
    'packed run for an unpacked int32' => '2203019601',
    'elements one by one for a packed int32' => '28012802',
    'mixed runs and elements' => '28012a0202032804220105',
    'empty packed run, then another field' => '2a001807',
    'packed enum elements are integers' => '32020305' . '3007',
    'packed bools' => '3a03000102',
    // Negative int32 and enum elements in protobuf's ten-byte form and in the five-byte form.
    'packed int32 -1 in ten and in five bytes' => '2a0fffffffffffffffffff01ffffffff0f',
    'packed enum -2 in ten and in five bytes' => '320ffeffffffffffffffff01feffffff0f',
    // Every element is read as a 64-bit varint, as a bool element that comes alone is.
    'packed bools 2^32, 2^63, 2^64-1, zero in ten bytes' =>
        '3a23' . '8080808010' . '80808080808080808001' . 'ffffffffffffffffff01' . '80808080808080808000',
    'the same bools one by one' => '388080808010' . '3880808080808080808001' . '38ffffffffffffffffff01' . '3880808080808080808000',
    'packed fixed32 for an unpacked scheme' => '42080100000002000000',
    'packed uint64 2^64-1' => '4a0affffffffffffffffff01',
    'packed sint64 for an unpacked scheme' => '5203030104',
    // A singular packed field takes the elements of its run one after the other: the last stays.
    'singular packed sint32' => '6203010304',
    'singular packed sint32, empty run' => '6000' . '6200',
    // Malformed runs.
    'packed fixed32, size not a multiple of 4' => '4203010203',
    'packed varint cut short' => '2a020180',
    'packed varint longer than ten bytes' => '2a0bffffffffffffffffffff01',
    'run longer than the input' => '2a05010203',
]);
?>
--EXPECT--
string testing: LD{s: "testing"}
empty string, empty bytes: LD{s: "", b: ""}
bytes with NUL and 0xff: LD{b: "\000\377\000a"}
string that is not UTF-8: LD{s: "\303("}
last occurrence of a string wins: LD{s: "b"}
repeated string, one entry per occurrence: LD{rs: ["a", "", "b"]}
payload for singular int32, after a value: LD{i: "1"}
payload for singular int32 alone: LD{}
packed run for an unpacked int32: LD{r: ["1", "150"]}
elements one by one for a packed int32: LD{p: ["1", "2"]}
mixed runs and elements: LD{r: ["5"], p: ["1", "2", "3", "4"]}
empty packed run, then another field: LD{i: "7"}
packed enum elements are integers: LD{e: [int(3), int(5), "7"]}
packed bools: LD{bl: [false, true, true]}
packed int32 -1 in ten and in five bytes: LD{p: ["-1", "-1"]}
packed enum -2 in ten and in five bytes: LD{e: [int(-2), int(-2)]}
packed bools 2^32, 2^63, 2^64-1, zero in ten bytes: LD{bl: [true, true, true, false]}
the same bools one by one: LD{bl: [true, true, true, false]}
packed fixed32 for an unpacked scheme: LD{fx: ["1", "2"]}
packed uint64 2^64-1: LD{u64: ["18446744073709551615"]}
packed sint64 for an unpacked scheme: LD{s64: ["-2", "-1", "2"]}
singular packed sint32: LD{sp: "2"}
singular packed sint32, empty run: LD{sp: "0"}
packed fixed32, size not a multiple of 4: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed varint cut short: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
packed varint longer than ten bytes: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
run longer than the input: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
