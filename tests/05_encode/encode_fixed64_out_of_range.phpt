--TEST--
Encoder: a fixed64 string beyond 2^64 - 1 warns and writes nothing for that value, not even its key
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('F', [9 => field(Korvel::TYPE_FIXED64, 'f'), 10 => field(Korvel::TYPE_INT32, 'after'),
    11 => repeated(Korvel::TYPE_FIXED64, 'list'), 12 => repeated(Korvel::TYPE_FIXED64, 'run', true)]);
echo hex(new F(['f' => '18446744073709551615'])), "\n";
echo hex(new F(['f' => '18446744073709551616', 'after' => 1])), "\n";
echo hex(new F(['list' => ['1', '99999999999999999999', '2']])), "\n";
echo hex(new F(['run' => ['1', '0x10000000000000000', '2']])), "\n";
// A packed run left with no element is not written at all.
echo hex(new F(['run' => ['0x10000000000000000']])), "\n";
?>
--EXPECTF--
49ffffffffffffffff

Warning: a fixed64 value "18446744073709551616" is beyond 18446744073709551615: it is not written in %s on line %d
5001

Warning: a fixed64 value "99999999999999999999" is beyond 18446744073709551615: it is not written in %s on line %d
590100000000000000590200000000000000

Warning: a fixed64 value "0x10000000000000000" is beyond 18446744073709551615: it is not written in %s on line %d
621001000000000000000200000000000000

Warning: a fixed64 value "0x10000000000000000" is beyond 18446744073709551615: it is not written in %s on line %d
''
