--TEST--
Native values: every numeric type decodes to a PHP integer, float or boolean, unpacked and packed alike
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
$types = [
    'double' => Korvel::TYPE_DOUBLE, 'float' => Korvel::TYPE_FLOAT, 'int64' => Korvel::TYPE_INT64,
    'uint64' => Korvel::TYPE_UINT64, 'int32' => Korvel::TYPE_INT32, 'fixed64' => Korvel::TYPE_FIXED64,
    'fixed32' => Korvel::TYPE_FIXED32, 'bool' => Korvel::TYPE_BOOL, 'uint32' => Korvel::TYPE_UINT32,
    'enum' => Korvel::TYPE_ENUM, 'sfixed32' => Korvel::TYPE_SFIXED32, 'sfixed64' => Korvel::TYPE_SFIXED64,
    'sint32' => Korvel::TYPE_SINT32, 'sint64' => Korvel::TYPE_SINT64,
];
$wire = ['double' => 1, 'fixed64' => 1, 'sfixed64' => 1, 'float' => 5, 'fixed32' => 5, 'sfixed32' => 5];
$fields = [];
$tag = 1;
foreach ($types as $name => $type) {
    $fields[$tag] = [$name, $type];
    $fields[$tag + 100] = ["{$name}_list", $type, 'repeated' => true, 'packed' => true];
    $tag++;
}
message_class('Native', $fields, ['native' => true]);
message_class('Texts', $fields);

// Raw values by wire form: varints, then 8-byte and 4-byte patterns (little-endian hex).
$varints = [
    '00', '01', '03', '7f', '9601',
    'ffffffff07',             // 2^31 - 1
    'ffffffff0f',             // 2^32 - 1
    '8080808010',             // 2^32
    'ffffffffffffffff7f',     // 2^63 - 1
    '80808080808080808001',   // 2^63
    '80808080f8ffffffff01',   // -2^31 as a 64-bit varint
    'ffffffffffffffffff01',   // 2^64 - 1
];
$fixed64 = [
    '0000000000000000', '0000000000000080', '9a9999999999b93f', '000000000000f07f', '000000000000f0ff',
    '000000000000f87f', 'ffffffffffffffff', 'ffffffffffffff7f', '0000000000000000',
];
$fixed32 = ['00000000', '00000080', '0000c03f', 'cdcccc3d', '0000807f', '0000c07f', 'ffffffff', 'ffffff7f'];

function agrees($native, $text, string $type): bool
{
    if (is_bool($native) || is_bool($text)) {
        return $native === $text;
    }
    if (is_float($native)) {
        $read = match (strtolower(ltrim($text, '+'))) {
            'inf' => INF, '-inf' => -INF, 'nan', '-nan' => NAN, default => (float)$text,
        };
        if ($type === 'float') {
            $read = unpack('g', pack('g', $read))[1];  // the text names a single-precision value
        }
        return is_nan($native) ? is_nan($read) : $read === $native;
    }
    return is_int($native) && ((string)$native === (string)$text || sprintf('%u', $native) === (string)$text);
}

$tag = 1;
foreach ($types as $name => $type) {
    $w = $wire[$name] ?? 0;
    $raws = $w === 1 ? $fixed64 : ($w === 5 ? $fixed32 : $varints);
    echo "$name\n";
    foreach ($raws as $raw) {
        $single = key_hex($tag, $w) . $raw;
        $packed = ld_hex($tag + 100, $raw . $raw);
        $m = Korvel::decode('Native', hex2bin($single . $packed));
        $value = $m->field($name);
        $list = $m->field("{$name}_list");
        $same = count($list) === 2 && describe($list[0]) === describe($value) && describe($list[1]) === describe($value);
        // The same number as the text form gives, and the encoder takes native values as it takes texts:
        // both messages give the same bytes, except that a NaN keeps its bits (its text does not).
        $texts = Korvel::decode('Texts', hex2bin($single . $packed));
        $text = $texts->field($name);
        $agrees = agrees($value, $text, $name) ? '' : '  text: ' . describe($text);
        $encoded = $m->serializeToString();
        $bytes = $encoded === $texts->serializeToString() ? ''
            : (str_contains(bin2hex($encoded), $raw) ? '  (bits kept)' : '  ENCODED DIFFERENTLY');
        printf("  %-20s %s%s%s%s\n", $raw, describe($value), $same ? '' : '  packed: ' . describe($list), $agrees,
               $bytes);
    }
    $tag++;
}
?>
--EXPECT--
double
  0000000000000000     float(0.0)
  0000000000000080     float(-0.0)
  9a9999999999b93f     float(0.1)
  000000000000f07f     float(INF)
  000000000000f0ff     float(-INF)
  000000000000f87f     float(NAN)
  ffffffffffffffff     float(NAN)  (bits kept)
  ffffffffffffff7f     float(NAN)  (bits kept)
  0000000000000000     float(0.0)
float
  00000000             float(0.0)
  00000080             float(-0.0)
  0000c03f             float(1.5)
  cdcccc3d             float(0.10000000149011612)
  0000807f             float(INF)
  0000c07f             float(NAN)
  ffffffff             float(NAN)  (bits kept)
  ffffff7f             float(NAN)  (bits kept)
int64
  00                   int(0)
  01                   int(1)
  03                   int(3)
  7f                   int(127)
  9601                 int(150)
  ffffffff07           int(2147483647)
  ffffffff0f           int(4294967295)
  8080808010           int(4294967296)
  ffffffffffffffff7f   int(9223372036854775807)
  80808080808080808001 int(-9223372036854775808)
  80808080f8ffffffff01 int(-2147483648)
  ffffffffffffffffff01 int(-1)
uint64
  00                   int(0)
  01                   int(1)
  03                   int(3)
  7f                   int(127)
  9601                 int(150)
  ffffffff07           int(2147483647)
  ffffffff0f           int(4294967295)
  8080808010           int(4294967296)
  ffffffffffffffff7f   int(9223372036854775807)
  80808080808080808001 int(-9223372036854775808)
  80808080f8ffffffff01 int(-2147483648)
  ffffffffffffffffff01 int(-1)
int32
  00                   int(0)
  01                   int(1)
  03                   int(3)
  7f                   int(127)
  9601                 int(150)
  ffffffff07           int(2147483647)
  ffffffff0f           int(-1)
  8080808010           int(0)
  ffffffffffffffff7f   int(-1)
  80808080808080808001 int(0)
  80808080f8ffffffff01 int(-2147483648)
  ffffffffffffffffff01 int(-1)
fixed64
  0000000000000000     int(0)
  0000000000000080     int(-9223372036854775808)
  9a9999999999b93f     int(4591870180066957722)
  000000000000f07f     int(9218868437227405312)
  000000000000f0ff     int(-4503599627370496)
  000000000000f87f     int(9221120237041090560)
  ffffffffffffffff     int(-1)
  ffffffffffffff7f     int(9223372036854775807)
  0000000000000000     int(0)
fixed32
  00000000             int(0)
  00000080             int(2147483648)
  0000c03f             int(1069547520)
  cdcccc3d             int(1036831949)
  0000807f             int(2139095040)
  0000c07f             int(2143289344)
  ffffffff             int(4294967295)
  ffffff7f             int(2147483647)
bool
  00                   false
  01                   true
  03                   true
  7f                   true
  9601                 true
  ffffffff07           true
  ffffffff0f           true
  8080808010           true
  ffffffffffffffff7f   true
  80808080808080808001 true
  80808080f8ffffffff01 true
  ffffffffffffffffff01 true
uint32
  00                   int(0)
  01                   int(1)
  03                   int(3)
  7f                   int(127)
  9601                 int(150)
  ffffffff07           int(2147483647)
  ffffffff0f           int(4294967295)
  8080808010           int(0)
  ffffffffffffffff7f   int(4294967295)
  80808080808080808001 int(0)
  80808080f8ffffffff01 int(2147483648)
  ffffffffffffffffff01 int(4294967295)
enum
  00                   int(0)
  01                   int(1)
  03                   int(3)
  7f                   int(127)
  9601                 int(150)
  ffffffff07           int(2147483647)
  ffffffff0f           int(-1)
  8080808010           int(0)
  ffffffffffffffff7f   int(-1)
  80808080808080808001 int(0)
  80808080f8ffffffff01 int(-2147483648)
  ffffffffffffffffff01 int(-1)
sfixed32
  00000000             int(0)
  00000080             int(-2147483648)
  0000c03f             int(1069547520)
  cdcccc3d             int(1036831949)
  0000807f             int(2139095040)
  0000c07f             int(2143289344)
  ffffffff             int(-1)
  ffffff7f             int(2147483647)
sfixed64
  0000000000000000     int(0)
  0000000000000080     int(-9223372036854775808)
  9a9999999999b93f     int(4591870180066957722)
  000000000000f07f     int(9218868437227405312)
  000000000000f0ff     int(-4503599627370496)
  000000000000f87f     int(9221120237041090560)
  ffffffffffffffff     int(-1)
  ffffffffffffff7f     int(9223372036854775807)
  0000000000000000     int(0)
sint32
  00                   int(0)
  01                   int(-1)
  03                   int(-2)
  7f                   int(-64)
  9601                 int(75)
  ffffffff07           int(-1073741824)
  ffffffff0f           int(-2147483648)
  8080808010           int(0)
  ffffffffffffffff7f   int(-2147483648)
  80808080808080808001 int(0)
  80808080f8ffffffff01 int(1073741824)
  ffffffffffffffffff01 int(-2147483648)
sint64
  00                   int(0)
  01                   int(-1)
  03                   int(-2)
  7f                   int(-64)
  9601                 int(75)
  ffffffff07           int(-1073741824)
  ffffffff0f           int(-2147483648)
  8080808010           int(2147483648)
  ffffffffffffffff7f   int(-4611686018427387904)
  80808080808080808001 int(4611686018427387904)
  80808080f8ffffffff01 int(9223372035781033984)
  ffffffffffffffffff01 int(-9223372036854775808)
