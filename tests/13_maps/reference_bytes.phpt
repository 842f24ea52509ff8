--TEST--
Maps: every key type and value type reads python3-protobuf's map bytes and writes them back
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
require __DIR__ . '/inc/maps.inc';
foreach (MAPS_REFERENCE as $field => $hex) {
    $native = Maps::parseFromString(hex2bin($hex));
    $text = MapsText::parseFromString(hex2bin($hex));
    echo "$field\n  native: ", describe_map($native->get($field)), "\n  text:   ", describe_map($text->get($field)), "\n";
    foreach (['native' => $native, 'text' => $text] as $form => $m) {
        $again = bin2hex($m->serializeToString());
        if ($again !== $hex) {
            echo "  $form writes $again\n";
        }
    }
}
// Negative int32 and enum values, in keys and values alike, are written in ten bytes as the reference
// writes them.
// All maps in one message, as the reference writes it.
$all = '';
foreach (MAPS_REFERENCE as $hex) {
    $all .= $hex;
}
echo 'one message: ', bin2hex(Maps::parseFromString(hex2bin($all))->serializeToString()) === $all ? 'same bytes' : 'differs', "\n";
?>
--EXPECT--
i32
  native: [-1 => "minus", 0 => "", 7 => "seven"]
  text:   [-1 => "minus", 0 => "", 7 => "seven"]
i64
  native: [-9223372036854775807-1 => 9223372036854775807, 5 => -5]
  text:   [-9223372036854775807-1 => "9223372036854775807", 5 => "-5"]
u64
  native: [1 => float(INF), -9223372036854775807-1 => float(0.5), -1 => float(-0.0)]
  text:   [1 => "INF", '9223372036854775808' => "0.5", '18446744073709551615' => "-0"]
flags
  native: [0 => true, 1 => false]
  text:   [0 => true, 1 => false]
items
  native: ['a' => Item{a: 1, b: NULL}, 'b' => Item{a: NULL, b: 'bee'}, 'empty' => Item{a: NULL, b: NULL}]
  text:   ['a' => Item{a: 1, b: NULL}, 'b' => Item{a: NULL, b: 'bee'}, 'empty' => Item{a: NULL, b: NULL}]
s32
  native: [-2147483648 => float(1.5), 3 => float(-0.25)]
  text:   [-2147483648 => "1.5", 3 => "-0.25"]
f64
  native: [0 => "", -1 => "\000\377"]
  text:   [0 => "", '18446744073709551615' => "\000\377"]
sf32
  native: [-7 => 4294967295]
  text:   [-7 => "4294967295"]
names
  native: [12 => 12, 'x y' => -1]
  text:   [12 => "12", 'x y' => "-1"]
f32
  native: [4294967295 => -9223372036854775807-1]
  text:   [4294967295 => "-9223372036854775808"]
u32
  native: [4294967295 => -1]
  text:   [4294967295 => "-1"]
s64
  native: [-9223372036854775807-1 => 4294967295]
  text:   [-9223372036854775807-1 => "4294967295"]
sf64
  native: [-1 => "neg"]
  text:   [-1 => "neg"]
kinds
  native: [1 => -3, 2 => 1]
  text:   [1 => "-3", 2 => "1"]
one message: same bytes
