--TEST--
Decoder: doubles and floats give the C library's texts, and every text encodes back to the same bits
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('D', [1 => ['v', Korvel::TYPE_DOUBLE]]);
message_class('F', [1 => ['v', Korvel::TYPE_FLOAT]]);
message_class('PD', [1 => ['v', Korvel::TYPE_DOUBLE, 'repeated' => true, 'packed' => true]]);
message_class('PF', [1 => ['v', Korvel::TYPE_FLOAT, 'repeated' => true, 'packed' => true]]);

// Decodes one value from its little-endian bytes into $class, prints its text, and checks that the
// text encodes back to the very bytes it came from.
function show(string $class, string $bytes, string $label): void
{
    $packed = $class[0] === 'P';
    $hex = $packed ? ld_hex(1, bin2hex($bytes)) : key_hex(1, strlen($bytes) === 8 ? 1 : 5) . bin2hex($bytes);
    $m = Korvel::decode($class, hex2bin($hex));
    $text = $packed ? $m->field('v')[0] : $m->field('v');
    $back = bin2hex(Korvel::encode($m));
    printf("  %-24s %-42s %s\n", $label, describe($text), $back === $hex ? 'reads back' : "reads back as $back");
}
function double_bytes(float $v): string { return pack('e', $v); }
function float_bytes(float $v): string { return pack('g', $v); }
$doubles = [
    '0.1' => double_bytes(0.1), '1.5' => double_bytes(1.5), '0.1 + 0.2' => double_bytes(0.1 + 0.2),
    '1/3' => double_bytes(1 / 3), '2^53' => double_bytes(9007199254740992.0),
    '1e25' => double_bytes(1e25), '1e-7' => double_bytes(1e-7), '-0.0' => double_bytes(-0.0),
    'largest' => double_bytes(1.7976931348623157e308), 'smallest' => double_bytes(5e-324),
    'INF' => double_bytes(INF), '-INF' => double_bytes(-INF), 'NAN' => hex2bin('000000000000f87f'),
    '-NAN' => hex2bin('000000000000f8ff'),
];
$floats = [
    '1.5' => float_bytes(1.5), '2.0' => float_bytes(2.0), '0.1' => float_bytes(0.1), '100' => float_bytes(100.0),
    'largest' => float_bytes(3.4028234663852886e38), '1e-7' => float_bytes(1e-7),
    '1.0000001' => float_bytes(1.0000001), 'pi' => float_bytes(M_PI), 'smallest' => hex2bin('01000000'),
    '-0.0' => float_bytes(-0.0), 'INF' => float_bytes(INF), '-INF' => float_bytes(-INF),
    'NAN' => hex2bin('0000c07f'), '-NAN' => hex2bin('0000c0ff'),
];
foreach ([14, 17, 5] as $precision) {
    ini_set('precision', $precision);
    echo "precision $precision\n";
    foreach ($doubles as $label => $bytes) {
        show('D', $bytes, "double $label");
    }
    foreach ($floats as $label => $bytes) {
        show('F', $bytes, "float $label");
    }
    foreach (['0.1', '1e25', '0.1 + 0.2', 'INF'] as $label) {
        show('PD', $doubles[$label], "packed double $label");
    }
    foreach (['1.5', '0.1', 'largest', '1.0000001', '-INF'] as $label) {
        show('PF', $floats[$label], "packed float $label");
    }
}
?>
--EXPECT--
precision 14
  double 0.1               "0.1"                                      reads back
  double 1.5               "1.5"                                      reads back
  double 0.1 + 0.2         "0.30000000000000004"                      reads back
  double 1/3               "0.3333333333333333"                       reads back
  double 2^53              "9007199254740992"                         reads back
  double 1e25              "1E+25"                                    reads back
  double 1e-7              "1E-07"                                    reads back
  double -0.0              "-0"                                       reads back
  double largest           "1.7976931348623157E+308"                  reads back
  double smallest          "4.9406564584125E-324"                     reads back
  double INF               "INF"                                      reads back
  double -INF              "-INF"                                     reads back
  double NAN               "NAN"                                      reads back
  double -NAN              "-NAN"                                     reads back
  float 1.5                "1.5"                                      reads back
  float 2.0                "2"                                        reads back
  float 0.1                "0.1"                                      reads back
  float 100                "100"                                      reads back
  float largest            "340282346638528859811704183484516925440"  reads back
  float 1e-7               "1E-07"                                    reads back
  float 1.0000001          "1.0000001"                                reads back
  float pi                 "3.1415927"                                reads back
  float smallest           "1E-45"                                    reads back
  float -0.0               "-0"                                       reads back
  float INF                "inf"                                      reads back
  float -INF               "-inf"                                     reads back
  float NAN                "nan"                                      reads back
  float -NAN               "-nan"                                     reads back
  packed double 0.1        "0.1"                                      reads back
  packed double 1e25       "1E+25"                                    reads back
  packed double 0.1 + 0.2  "0.30000000000000004"                      reads back
  packed double INF        "INF"                                      reads back
  packed float 1.5         "1.5"                                      reads back
  packed float 0.1         "0.10000000149012"                         reads back
  packed float largest     "3.4028234663853E+38"                      reads back
  packed float 1.0000001   "1.0000001192093"                          reads back
  packed float -INF        "-INF"                                     reads back
precision 17
  double 0.1               "0.10000000000000001"                      reads back
  double 1.5               "1.5"                                      reads back
  double 0.1 + 0.2         "0.30000000000000004"                      reads back
  double 1/3               "0.33333333333333331"                      reads back
  double 2^53              "9007199254740992"                         reads back
  double 1e25              "1.0000000000000001E+25"                   reads back
  double 1e-7              "9.9999999999999995E-08"                   reads back
  double -0.0              "-0"                                       reads back
  double largest           "1.7976931348623157E+308"                  reads back
  double smallest          "4.9406564584124654E-324"                  reads back
  double INF               "INF"                                      reads back
  double -INF              "-INF"                                     reads back
  double NAN               "NAN"                                      reads back
  double -NAN              "-NAN"                                     reads back
  float 1.5                "1.5"                                      reads back
  float 2.0                "2"                                        reads back
  float 0.1                "0.1"                                      reads back
  float 100                "100"                                      reads back
  float largest            "340282346638528859811704183484516925440"  reads back
  float 1e-7               "1E-07"                                    reads back
  float 1.0000001          "1.0000001"                                reads back
  float pi                 "3.1415927"                                reads back
  float smallest           "1E-45"                                    reads back
  float -0.0               "-0"                                       reads back
  float INF                "inf"                                      reads back
  float -INF               "-inf"                                     reads back
  float NAN                "nan"                                      reads back
  float -NAN               "-nan"                                     reads back
  packed double 0.1        "0.10000000000000001"                      reads back
  packed double 1e25       "1.0000000000000001E+25"                   reads back
  packed double 0.1 + 0.2  "0.30000000000000004"                      reads back
  packed double INF        "INF"                                      reads back
  packed float 1.5         "1.5"                                      reads back
  packed float 0.1         "0.10000000149011612"                      reads back
  packed float largest     "3.4028234663852886E+38"                   reads back
  packed float 1.0000001   "1.0000001192092896"                       reads back
  packed float -INF        "-INF"                                     reads back
precision 5
  double 0.1               "0.1"                                      reads back
  double 1.5               "1.5"                                      reads back
  double 0.1 + 0.2         "0.30000000000000004"                      reads back
  double 1/3               "0.3333333333333333"                       reads back
  double 2^53              "9007199254740992"                         reads back
  double 1e25              "1E+25"                                    reads back
  double 1e-7              "1E-07"                                    reads back
  double -0.0              "-0"                                       reads back
  double largest           "1.7976931348623157E+308"                  reads back
  double smallest          "4.9407E-324"                              reads back
  double INF               "INF"                                      reads back
  double -INF              "-INF"                                     reads back
  double NAN               "NAN"                                      reads back
  double -NAN              "-NAN"                                     reads back
  float 1.5                "1.5"                                      reads back
  float 2.0                "2"                                        reads back
  float 0.1                "0.1"                                      reads back
  float 100                "100"                                      reads back
  float largest            "340282346638528859811704183484516925440"  reads back
  float 1e-7               "1E-07"                                    reads back
  float 1.0000001          "1.0000001"                                reads back
  float pi                 "3.1415927"                                reads back
  float smallest           "1E-45"                                    reads back
  float -0.0               "-0"                                       reads back
  float INF                "inf"                                      reads back
  float -INF               "-inf"                                     reads back
  float NAN                "nan"                                      reads back
  float -NAN               "-nan"                                     reads back
  packed double 0.1        "0.1"                                      reads back
  packed double 1e25       "1E+25"                                    reads back
  packed double 0.1 + 0.2  "0.30000000000000004"                      reads back
  packed double INF        "INF"                                      reads back
  packed float 1.5         "1.5"                                      reads back
  packed float 0.1         "0.1"                                      reads back
  packed float largest     "3.4028235E+38"                            reads back
  packed float 1.0000001   "1.0000001"                                reads back
  packed float -INF        "-INF"                                     reads back
