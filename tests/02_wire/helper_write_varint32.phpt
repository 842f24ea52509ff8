--TEST--
KorvelHelper: writeVarint32 writes the unsigned varint of the low 32 bits
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([0, 1, 127, 128, 150, 300, 16383, 16384, 2147483647, -1, -2, -2147483648] as $v) {
    printf("%d: %s\n", $v, bin2hex(KorvelHelper::writeVarint32($v)));
}
var_dump(KorvelHelper::writeVarint32(0) === "\x00");
?>
--EXPECT--
0: 00
1: 01
127: 7f
128: 8001
150: 9601
300: ac02
16383: ff7f
16384: 808001
2147483647: ffffffff07
-1: ffffffff0f
-2: feffffff0f
-2147483648: 8080808008
bool(true)
