--TEST--
KorvelHelper: zigzagEncode32 and zigzagDecode32 on the low 32 bits
--EXTENSIONS--
korvel
--FILE--
<?php
echo "encode\n";
foreach ([0, -1, 1, -2, 2, 2147483647, -2147483648, 4294967295, 4294967298] as $v) {
    printf("%d => %d\n", $v, KorvelHelper::zigzagEncode32($v));
}
echo "decode\n";
foreach ([0, 1, 2, 3, 4, 4294967294, 4294967295, 4294967300, -1] as $v) {
    printf("%d => %d\n", $v, KorvelHelper::zigzagDecode32($v));
}
?>
--EXPECT--
encode
0 => 0
-1 => 1
1 => 2
-2 => 3
2 => 4
2147483647 => 4294967294
-2147483648 => 4294967295
4294967295 => 1
4294967298 => 4
decode
0 => 0
1 => -1
2 => 1
3 => -2
4 => 2
4294967294 => 2147483647
4294967295 => -2147483648
4294967300 => 2
-1 => -2147483648
