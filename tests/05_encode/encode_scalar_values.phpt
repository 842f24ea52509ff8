--TEST--
Encoder: every scalar type reads integers, strings, doubles and booleans as its wire form requires
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_scalar_messages();
// [type, value stored as it is, expected bytes]. Strings: decimal for int32, int64, uint32, fixed32 and
// sint64; unsigned with base prefix and saturation for uint64 and fixed64; the engine's conversion for
// the others. 32-bit types write their 32-bit pattern, int32 and enum sign-extended to 64 bits (ten bytes
// when negative).
check_scalar_cases([
    ['int32', 150, '089601'],
    ['int32', -1, '08ffffffffffffffffff01'],
    ['int32', '150abc', '089601'],
    ['int32', ' -5', '08fbffffffffffffffff01'],
    ['int32', '1e3', '0801'],
    ['int32', 'abc', '0800'],
    ['int32', 4294967301, '0805'],
    ['int32', '99999999999999999999', '08ffffffffffffffffff01'],
    ['int32', 1.9, '0801'],
    ['int32', true, '0801'],
    ['int32', 2147483648, '0880808080f8ffffffff01'],

    ['int64', -1, '08ffffffffffffffffff01'],
    ['int64', '5000000000', '0880e497d012'],
    ['int64', '-9223372036854775808', '0880808080808080808001'],
    ['int64', '9223372036854775808', '08ffffffffffffffff7f'],
    ['int64', '1e3', '0801'],
    ['int64', '0x10', '0800'],

    ['uint64', -1, '08ffffffffffffffffff01'],
    ['uint64', '18446744073709551615', '08ffffffffffffffffff01'],
    ['uint64', '18446744073709551616', '08ffffffffffffffffff01'],
    ['uint64', '-1', '08ffffffffffffffffff01'],
    ['uint64', '0x10', '0810'],
    ['uint64', '010', '0808'],
    ['uint64', 1.5, '0801'],
    ['uint64', '0X1f', '081f'],

    ['fixed64', 1, '090100000000000000'],
    ['fixed64', -1, '09ffffffffffffffff'],
    ['fixed64', '18446744073709551615', '09ffffffffffffffff'],
    ['fixed64', '0x10', '091000000000000000'],
    ['fixed64', 1.5e19, '090000dcce86b42ad0'],
    ['fixed64', -1.9, '09ffffffffffffffff'],
    ['fixed64', 2.5, '090200000000000000'],
    ['fixed64', true, '090100000000000000'],

    ['fixed32', 1, '0d01000000'],
    ['fixed32', -1, '0dffffffff'],
    ['fixed32', '4294967295', '0dffffffff'],
    ['fixed32', '12abc', '0d0c000000'],

    ['sfixed32', -2, '0dfeffffff'],
    ['sfixed32', '12abc', '0d0c000000'],

    ['sfixed64', -2, '09feffffffffffffff'],
    ['sfixed64', '1e3', '09e803000000000000'],
    ['sfixed64', '9223372036854775808', '09ffffffffffffff7f'],

    ['sint32', -1, '0801'],
    ['sint32', 1, '0802'],
    ['sint32', '-2', '0803'],
    ['sint32', 2147483647, '08feffffff0f'],

    ['sint64', -1, '0801'],
    ['sint64', '-5000000000', '08ffc7afa025'],
    ['sint64', '9223372036854775807', '08feffffffffffffffff01'],

    ['enum', 3, '0803'],
    ['enum', -1, '08ffffffffffffffffff01'],
    ['enum', '3', '0803'],
    ['enum', '3abc', '0803'],

    ['bool', true, '0801'],
    ['bool', false, '0800'],
    ['bool', 5, '0805'],
    ['bool', '0', '0800'],
    ['bool', -1, '08ffffffff0f'],
    ['bool', 'yes', '0800'],

    ['uint32', 4294967295, '08ffffffff0f'],
    ['uint32', '4294967296', '0800'],

    ['double', 1.5, '09000000000000f83f'],
    ['double', '1.5', '09000000000000f83f'],
    ['double', 2, '090000000000000040'],
    ['double', '1e3x', '090000000000408f40'],
    ['double', true, '09000000000000f03f'],
    ['double', -0.0, '090000000000000080'],

    ['float', 1.5, '0d0000c03f'],
    ['float', 0.1, '0dcdcccc3d'],
    ['float', '2', '0d00000040'],
    ['float', 1e300, '0d0000807f'],
]);
?>
--EXPECT--
ok   int32 150: 089601
ok   int32 -1: 08ffffffffffffffffff01
ok   int32 '150abc': 089601
ok   int32 ' -5': 08fbffffffffffffffff01
ok   int32 '1e3': 0801
ok   int32 'abc': 0800
ok   int32 4294967301: 0805
ok   int32 '99999999999999999999': 08ffffffffffffffffff01
ok   int32 1.9: 0801
ok   int32 true: 0801
ok   int32 2147483648: 0880808080f8ffffffff01
ok   int64 -1: 08ffffffffffffffffff01
ok   int64 '5000000000': 0880e497d012
ok   int64 '-9223372036854775808': 0880808080808080808001
ok   int64 '9223372036854775808': 08ffffffffffffffff7f
ok   int64 '1e3': 0801
ok   int64 '0x10': 0800
ok   uint64 -1: 08ffffffffffffffffff01
ok   uint64 '18446744073709551615': 08ffffffffffffffffff01
ok   uint64 '18446744073709551616': 08ffffffffffffffffff01
ok   uint64 '-1': 08ffffffffffffffffff01
ok   uint64 '0x10': 0810
ok   uint64 '010': 0808
ok   uint64 1.5: 0801
ok   uint64 '0X1f': 081f
ok   fixed64 1: 090100000000000000
ok   fixed64 -1: 09ffffffffffffffff
ok   fixed64 '18446744073709551615': 09ffffffffffffffff
ok   fixed64 '0x10': 091000000000000000
ok   fixed64 1.5E+19: 090000dcce86b42ad0
ok   fixed64 -1.9: 09ffffffffffffffff
ok   fixed64 2.5: 090200000000000000
ok   fixed64 true: 090100000000000000
ok   fixed32 1: 0d01000000
ok   fixed32 -1: 0dffffffff
ok   fixed32 '4294967295': 0dffffffff
ok   fixed32 '12abc': 0d0c000000
ok   sfixed32 -2: 0dfeffffff
ok   sfixed32 '12abc': 0d0c000000
ok   sfixed64 -2: 09feffffffffffffff
ok   sfixed64 '1e3': 09e803000000000000
ok   sfixed64 '9223372036854775808': 09ffffffffffffff7f
ok   sint32 -1: 0801
ok   sint32 1: 0802
ok   sint32 '-2': 0803
ok   sint32 2147483647: 08feffffff0f
ok   sint64 -1: 0801
ok   sint64 '-5000000000': 08ffc7afa025
ok   sint64 '9223372036854775807': 08feffffffffffffffff01
ok   enum 3: 0803
ok   enum -1: 08ffffffffffffffffff01
ok   enum '3': 0803
ok   enum '3abc': 0803
ok   bool true: 0801
ok   bool false: 0800
ok   bool 5: 0805
ok   bool '0': 0800
ok   bool -1: 08ffffffff0f
ok   bool 'yes': 0800
ok   uint32 4294967295: 08ffffffff0f
ok   uint32 '4294967296': 0800
ok   double 1.5: 09000000000000f83f
ok   double '1.5': 09000000000000f83f
ok   double 2: 090000000000000040
ok   double '1e3x': 090000000000408f40
ok   double true: 09000000000000f03f
ok   double -0.0: 090000000000000080
ok   float 1.5: 0d0000c03f
ok   float 0.1: 0dcdcccc3d
ok   float '2': 0d00000040
ok   float 1.0E+300: 0d0000807f
