--TEST--
Decoder: fixed64 and fixed32 values in every fixed-width field type give their text forms
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('Fixed', [
    1 => ['double', Korvel::TYPE_DOUBLE], 2 => ['fixed64', Korvel::TYPE_FIXED64], 3 => ['sfixed64', Korvel::TYPE_SFIXED64],
    4 => ['float', Korvel::TYPE_FLOAT], 5 => ['fixed32', Korvel::TYPE_FIXED32], 6 => ['sfixed32', Korvel::TYPE_SFIXED32],
]);
foreach (['0000000000000000', '0100000000000000', 'ffffffffffffffff', '0000000000000080', 'ffffffffffffff7f', '000000000000f83f'] as $hex) {
    printf("%s: double %s, fixed64 %s, sfixed64 %s\n", $hex,
        decode_field('Fixed', '09' . $hex, 'double'), decode_field('Fixed', '11' . $hex, 'fixed64'),
        decode_field('Fixed', '19' . $hex, 'sfixed64'));
}
foreach (['00000000', '01000000', 'ffffffff', '00000080', 'ffffff7f', '0000c03f'] as $hex) {
    printf("%s: float %s, fixed32 %s, sfixed32 %s\n", $hex,
        decode_field('Fixed', '25' . $hex, 'float'), decode_field('Fixed', '2d' . $hex, 'fixed32'),
        decode_field('Fixed', '35' . $hex, 'sfixed32'));
}
?>
--EXPECT--
0000000000000000: double "0", fixed64 "0", sfixed64 "0"
0100000000000000: double "4.9406564584125E-324", fixed64 "1", sfixed64 "1"
ffffffffffffffff: double "-NAN", fixed64 "18446744073709551615", sfixed64 "-1"
0000000000000080: double "-0", fixed64 "9223372036854775808", sfixed64 "-9223372036854775808"
ffffffffffffff7f: double "NAN", fixed64 "9223372036854775807", sfixed64 "9223372036854775807"
000000000000f83f: double "1.5", fixed64 "4609434218613702656", sfixed64 "4609434218613702656"
00000000: float "0", fixed32 "0", sfixed32 "0"
01000000: float "1E-45", fixed32 "1", sfixed32 "1"
ffffffff: float "-nan", fixed32 "4294967295", sfixed32 "-1"
00000080: float "-0", fixed32 "2147483648", sfixed32 "-2147483648"
ffffff7f: float "nan", fixed32 "2147483647", sfixed32 "2147483647"
0000c03f: float "1.5", fixed32 "1069547520", sfixed32 "1069547520"
