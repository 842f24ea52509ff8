--TEST--
Encoder: string and bytes fields write every text, empty ones as key and zero length
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Text { function __construct(public $t) {} function __toString(): string { return $this->t; } }
define_message('T', [2 => field(Korvel::TYPE_STRING, 's')]);
define_message('B', [2 => field(Korvel::TYPE_BYTES, 'b')]);
// Values that are not strings are written as the engine converts them to a string; objects through
// their __toString.
foreach (['testing', '', 'ü', 12, 0, 1.5, true, false, new Text('obj'), new Text('')] as $v) {
    echo str_pad(is_object($v) ? "Text('$v')" : var_export($v, true), 12), ' string: ', hex((new T())->raw('s', $v)),
        '  bytes: ', hex((new B())->raw('b', $v)), "\n";
}
// A 200-byte value takes a two-byte length.
echo hex(new T(['s' => str_repeat('x', 200)])) === '12c801' . str_repeat('78', 200) ? "long ok\n" : "long FAIL\n";
// Bytes are never checked as text.
echo hex(new B(['b' => "\x00\xff\x7f"])), "\n";
// In a list too an empty bytes value is an element like any other, so the list keeps its length.
define_message('RB', [2 => repeated(Korvel::TYPE_BYTES, 'list')]);
echo hex(new RB(['list' => ['', 'a', '']])), "\n";
?>
--EXPECT--
'testing'    string: 120774657374696e67  bytes: 120774657374696e67
''           string: 1200  bytes: 1200
'ü'         string: 1202c3bc  bytes: 1202c3bc
12           string: 12023132  bytes: 12023132
0            string: 120130  bytes: 120130
1.5          string: 1203312e35  bytes: 1203312e35
true         string: 120131  bytes: 120131
false        string: 1200  bytes: 1200
Text('obj')  string: 12036f626a  bytes: 12036f626a
Text('')     string: 1200  bytes: 1200
long ok
120300ff7f
12001201611200
