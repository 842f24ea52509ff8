--TEST--
KorvelHelper: zigzagEncode64 and zigzagDecode64 on the 64-bit host integer
--EXTENSIONS--
korvel
--FILE--
<?php
echo "encode\n";
foreach ([0, -1, 1, -2, 2, -2147483648, 4294967296, PHP_INT_MAX, PHP_INT_MIN] as $v) {
    printf("%d => %d\n", $v, KorvelHelper::zigzagEncode64($v));
}
echo "decode\n";
foreach ([0, 1, 2, 3, 4, 4294967295, 8589934592, -2, -1] as $v) {
    printf("%d => %d\n", $v, KorvelHelper::zigzagDecode64($v));
}
?>
--EXPECT--
encode
0 => 0
-1 => 1
1 => 2
-2 => 3
2 => 4
-2147483648 => 4294967295
4294967296 => 8589934592
9223372036854775807 => -2
-9223372036854775808 => -1
decode
0 => 0
1 => -1
2 => 1
3 => -2
4 => 2
4294967295 => -2147483648
8589934592 => 4294967296
-2 => 9223372036854775807
-1 => -9223372036854775808
