--TEST--
Encoder: the texts INF, -INF, NAN and -NAN in any letter case encode as the special values, not as 0
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_scalar_messages();
// The decoder gives these texts for infinities and NaN ("INF", "NAN", "-NAN" in the double form, "inf",
// "nan", "-nan" in the float form); encoding them again must keep the value.
check_scalar_cases([
    ['double', 'INF', '09000000000000f07f'],
    ['double', '-INF', '09000000000000f0ff'],
    ['double', 'NAN', '09000000000000f87f'],
    ['double', '-NAN', '09000000000000f8ff'],
    ['double', 'inf', '09000000000000f07f'],
    ['double', '-nan', '09000000000000f8ff'],
    ['double', 'iNf', '09000000000000f07f'],
    ['float', 'inf', '0d0000807f'],
    ['float', '-inf', '0d000080ff'],
    ['float', 'nan', '0d0000c07f'],
    ['float', '-nan', '0d0000c0ff'],
    ['float', 'INF', '0d0000807f'],
    ['float', '-NaN', '0d0000c0ff'],
]);
define_message('P', [1 => repeated(Korvel::TYPE_DOUBLE, 'd', true), 2 => repeated(Korvel::TYPE_FLOAT, 'f', true)]);
echo bin2hex(Korvel::encode(new P(['d' => ['INF', '-NAN', '1.5'], 'f' => ['-inf', 'nan']]))), "\n";
?>
--EXPECT--
ok   double 'INF': 09000000000000f07f
ok   double '-INF': 09000000000000f0ff
ok   double 'NAN': 09000000000000f87f
ok   double '-NAN': 09000000000000f8ff
ok   double 'inf': 09000000000000f07f
ok   double '-nan': 09000000000000f8ff
ok   double 'iNf': 09000000000000f07f
ok   float 'inf': 0d0000807f
ok   float '-inf': 0d000080ff
ok   float 'nan': 0d0000c07f
ok   float '-nan': 0d0000c0ff
ok   float 'INF': 0d0000807f
ok   float '-NaN': 0d0000c0ff
0a18000000000000f07f000000000000f8ff000000000000f83f1208000080ff0000c07f
