--TEST--
KorvelHelper: writeVarint64 writes the sign-extended 64-bit varint
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([0, 1, 300, 2147483647, 4294967295, 4294967296, -1, -2147483648, PHP_INT_MAX, PHP_INT_MIN] as $v) {
    printf("%d: %s\n", $v, bin2hex(Korvel\Helper::writeVarint64($v)));
}
?>
--EXPECT--
0: 00
1: 01
300: ac02
2147483647: ffffffff07
4294967295: ffffffff0f
4294967296: 8080808010
-1: ffffffffffffffffff01
-2147483648: 80808080f8ffffffff01
9223372036854775807: ffffffffffffffff7f
-9223372036854775808: 80808080808080808001
