--TEST--
Encoder: a field with implicit presence leaves out its zero value in any form; -0.0, other fields and lists are written
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$types = ['double' => Korvel::TYPE_DOUBLE, 'float' => Korvel::TYPE_FLOAT, 'int64' => Korvel::TYPE_INT64,
    'uint64' => Korvel::TYPE_UINT64, 'int32' => Korvel::TYPE_INT32, 'fixed64' => Korvel::TYPE_FIXED64,
    'fixed32' => Korvel::TYPE_FIXED32, 'bool' => Korvel::TYPE_BOOL, 'string' => Korvel::TYPE_STRING,
    'bytes' => Korvel::TYPE_BYTES, 'uint32' => Korvel::TYPE_UINT32, 'enum' => Korvel::TYPE_ENUM,
    'sfixed32' => Korvel::TYPE_SFIXED32, 'sfixed64' => Korvel::TYPE_SFIXED64, 'sint32' => Korvel::TYPE_SINT32,
    'sint64' => Korvel::TYPE_SINT64];
foreach ($types as $name => $type) {
    define_message("I_$name", [1 => field($type, 'v', ['implicit_presence' => true])]);
    define_message("E_$name", [1 => field($type, 'v')]);
}
// [type, value]: what a field with implicit presence writes, and the same field without it.
$cases = [
    ['int32', 0], ['int32', '0'], ['int32', '-0'], ['int32', 0.0], ['int32', false], ['int32', 'abc'],
    ['int32', 4294967296], ['int32', 1], ['int32', -1],
    ['int64', '0'], ['int64', '00'], ['uint64', '0x0'], ['fixed64', '0'], ['sfixed64', 0], ['sint64', '0'],
    ['uint32', 0], ['fixed32', '0'], ['sfixed32', 0], ['sint32', 0], ['sint32', -1],
    ['enum', 0], ['enum', '0'], ['enum', 2],
    ['bool', false], ['bool', 0], ['bool', '0'], ['bool', ''], ['bool', true],
    ['double', 0.0], ['double', '0'], ['double', '0.0e5'], ['double', -0.0], ['double', '-0'], ['double', 5e-324],
    ['float', 0.0], ['float', -0.0], ['float', 1e-50], ['float', 1.5],
    ['string', ''], ['string', false], ['string', '0'], ['string', ' '],
    ['bytes', ''], ['bytes', 'z'],
];
foreach ($cases as [$name, $value]) {
    printf("%-8s %-12s implicit: %-24s explicit: %s\n", $name, var_export($value, true),
        hex((new ("I_$name")())->raw('v', $value)), hex((new ("E_$name")())->raw('v', $value)));
}

echo "-- only singular scalars outside oneofs: messages, lists, packed runs and oneof members are written as before\n";
define_message('Leaf', []);
define_message('Holder', [
    1 => field(Korvel::TYPE_MESSAGE, 'm', ['message' => 'Leaf', 'implicit_presence' => true]),
    2 => repeated(Korvel::TYPE_INT32, 'list', false, ['implicit_presence' => true]),
    3 => repeated(Korvel::TYPE_INT32, 'run', true, ['implicit_presence' => true]),
    4 => field(Korvel::TYPE_INT32, 'zero', ['implicit_presence' => true]),
    5 => field(Korvel::TYPE_STRING, 'text', ['implicit_presence' => true]),
    6 => field(Korvel::TYPE_INT32, 'member', ['implicit_presence' => true, 'oneof' => 'choice']),
]);
echo hex(new Holder(['m' => new Leaf(), 'list' => [0, 0], 'run' => [0], 'zero' => 0, 'text' => '', 'member' => 0])), "\n";
echo "-- a zero read from the wire is kept, and written back as protobuf does: not at all\n";
$m = Korvel::decode('I_int32', "\x08\x00");
var_dump($m->getV(), Korvel::encode($m));
?>
--EXPECT--
int32    0            implicit: ''                       explicit: 0800
int32    '0'          implicit: ''                       explicit: 0800
int32    '-0'         implicit: ''                       explicit: 0800
int32    0.0          implicit: ''                       explicit: 0800
int32    false        implicit: ''                       explicit: 0800
int32    'abc'        implicit: ''                       explicit: 0800
int32    4294967296   implicit: ''                       explicit: 0800
int32    1            implicit: 0801                     explicit: 0801
int32    -1           implicit: 08ffffffffffffffffff01   explicit: 08ffffffffffffffffff01
int64    '0'          implicit: ''                       explicit: 0800
int64    '00'         implicit: ''                       explicit: 0800
uint64   '0x0'        implicit: ''                       explicit: 0800
fixed64  '0'          implicit: ''                       explicit: 090000000000000000
sfixed64 0            implicit: ''                       explicit: 090000000000000000
sint64   '0'          implicit: ''                       explicit: 0800
uint32   0            implicit: ''                       explicit: 0800
fixed32  '0'          implicit: ''                       explicit: 0d00000000
sfixed32 0            implicit: ''                       explicit: 0d00000000
sint32   0            implicit: ''                       explicit: 0800
sint32   -1           implicit: 0801                     explicit: 0801
enum     0            implicit: ''                       explicit: 0800
enum     '0'          implicit: ''                       explicit: 0800
enum     2            implicit: 0802                     explicit: 0802
bool     false        implicit: ''                       explicit: 0800
bool     0            implicit: ''                       explicit: 0800
bool     '0'          implicit: ''                       explicit: 0800
bool     ''           implicit: ''                       explicit: 0800
bool     true         implicit: 0801                     explicit: 0801
double   0.0          implicit: ''                       explicit: 090000000000000000
double   '0'          implicit: ''                       explicit: 090000000000000000
double   '0.0e5'      implicit: ''                       explicit: 090000000000000000
double   -0.0         implicit: 090000000000000080       explicit: 090000000000000080
double   '-0'         implicit: 090000000000000080       explicit: 090000000000000080
double   5.0E-324     implicit: 090100000000000000       explicit: 090100000000000000
float    0.0          implicit: ''                       explicit: 0d00000000
float    -0.0         implicit: 0d00000080               explicit: 0d00000080
float    1.0E-50      implicit: ''                       explicit: 0d00000000
float    1.5          implicit: 0d0000c03f               explicit: 0d0000c03f
string   ''           implicit: ''                       explicit: 0a00
string   false        implicit: ''                       explicit: 0a00
string   '0'          implicit: 0a0130                   explicit: 0a0130
string   ' '          implicit: 0a0120                   explicit: 0a0120
bytes    ''           implicit: ''                       explicit: 0a00
bytes    'z'          implicit: 0a017a                   explicit: 0a017a
-- only singular scalars outside oneofs: messages, lists, packed runs and oneof members are written as before
0a00100010001a01003000
-- a zero read from the wire is kept, and written back as protobuf does: not at all
string(1) "0"
string(0) ""
