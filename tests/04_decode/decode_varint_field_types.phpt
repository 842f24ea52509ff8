--TEST--
Decoder: varint values in every varint field type give their text forms (bool a boolean)
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
$types = [
    'int32' => Korvel::TYPE_INT32, 'int64' => Korvel::TYPE_INT64, 'uint32' => Korvel::TYPE_UINT32,
    'uint64' => Korvel::TYPE_UINT64, 'sint32' => Korvel::TYPE_SINT32, 'sint64' => Korvel::TYPE_SINT64,
    'bool' => Korvel::TYPE_BOOL, 'enum' => Korvel::TYPE_ENUM,
];
$fields = [];
$tag = 1;
foreach ($types as $name => $type) {
    $fields[$tag++] = [$name, $type];
}
message_class('Varints', $fields);

$values = [
    '00',                     // 0
    '01',                     // 1
    '03',                     // 3: sint -2
    '9601',                   // 150
    'ffffffff07',             // 2^31 - 1
    'ffffffff0f',             // 2^32 - 1
    '8080808010',             // 2^32: the low 32 bits are 0
    'ffffffffffffffff7f',     // 2^63 - 1
    '80808080f8ffffffff01',   // -2^31 as a 64-bit varint
    'ffffffffffffffffff01',   // 2^64 - 1 (-1)
    'ffffffffffffffffff7f',   // the tenth byte gives only its lowest bit
];
foreach ($values as $hex) {
    echo $hex, "\n";
    $tag = 1;
    foreach ($types as $name => $type) {
        printf("  %-6s %s\n", $name, decode_field('Varints', key_hex($tag++, 0) . $hex, $name));
    }
}
?>
--EXPECT--
00
  int32  "0"
  int64  "0"
  uint32 "0"
  uint64 "0"
  sint32 "0"
  sint64 "0"
  bool   false
  enum   "0"
01
  int32  "1"
  int64  "1"
  uint32 "1"
  uint64 "1"
  sint32 "-1"
  sint64 "-1"
  bool   true
  enum   "1"
03
  int32  "3"
  int64  "3"
  uint32 "3"
  uint64 "3"
  sint32 "-2"
  sint64 "-2"
  bool   true
  enum   "3"
9601
  int32  "150"
  int64  "150"
  uint32 "150"
  uint64 "150"
  sint32 "75"
  sint64 "75"
  bool   true
  enum   "150"
ffffffff07
  int32  "2147483647"
  int64  "2147483647"
  uint32 "2147483647"
  uint64 "2147483647"
  sint32 "-1073741824"
  sint64 "-1073741824"
  bool   true
  enum   "2147483647"
ffffffff0f
  int32  "-1"
  int64  "4294967295"
  uint32 "4294967295"
  uint64 "4294967295"
  sint32 "-2147483648"
  sint64 "-2147483648"
  bool   true
  enum   "-1"
8080808010
  int32  "0"
  int64  "4294967296"
  uint32 "0"
  uint64 "4294967296"
  sint32 "0"
  sint64 "2147483648"
  bool   true
  enum   "0"
ffffffffffffffff7f
  int32  "-1"
  int64  "9223372036854775807"
  uint32 "4294967295"
  uint64 "9223372036854775807"
  sint32 "-2147483648"
  sint64 "-4611686018427387904"
  bool   true
  enum   "-1"
80808080f8ffffffff01
  int32  "-2147483648"
  int64  "-2147483648"
  uint32 "2147483648"
  uint64 "18446744071562067968"
  sint32 "1073741824"
  sint64 "9223372035781033984"
  bool   true
  enum   "-2147483648"
ffffffffffffffffff01
  int32  "-1"
  int64  "-1"
  uint32 "4294967295"
  uint64 "18446744073709551615"
  sint32 "-2147483648"
  sint64 "-9223372036854775808"
  bool   true
  enum   "-1"
ffffffffffffffffff7f
  int32  "-1"
  int64  "-1"
  uint32 "4294967295"
  uint64 "18446744073709551615"
  sint32 "-2147483648"
  sint64 "-9223372036854775808"
  bool   true
  enum   "-1"
