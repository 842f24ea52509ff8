--TEST--
Array conversion: each field type's reading of stored values, keyed by the descriptor's spelling of the name
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../05_encode/messages.inc';
class Text { function __construct(public $t) {} function __toString(): string { return $this->t; } }
$types = SCALAR_TYPES + ['string' => Korvel::TYPE_STRING, 'bytes' => Korvel::TYPE_BYTES];
foreach ($types as $name => $type) {
    define_message("A_$name", [1 => field($type, 'Value'), 2 => field(Korvel::TYPE_INT32, 'id')]);
}
// [type, value stored as it is]: the array holds what toArray() gives for the field (absent: no key).
$cases = [
    ['double', 1.5], ['double', '1.5'], ['double', '1e3x'], ['double', 2], ['double', true],
    ['double', 'INF'], ['double', '-inf'], ['double', 'NAN'], ['double', '-NaN'],
    ['float', 0.1], ['float', '1.5'], ['float', 1e300], ['float', 'inf'], ['float', '-INF'],
    ['int64', -1], ['int64', '5000000000'], ['int64', '-9223372036854775808'], ['int64', '12abc'],
    ['int64', 1.9],
    ['uint64', 5], ['uint64', PHP_INT_MAX], ['uint64', '9223372036854775807'], ['uint64', '9223372036854775808'],
    ['uint64', '18446744073709551615'], ['uint64', -1], ['uint64', '-1'], ['uint64', '0x10'], ['uint64', '010'],
    ['uint64', 1.5e19],
    ['fixed64', '18446744073709551615'], ['fixed64', 1.5e19], ['fixed64', -2.5], ['fixed64', '0XFFFFFFFFFFFFFFFF'],
    ['int32', -1], ['int32', '4294967301'], ['int32', 2147483648], ['int32', ' -5'],
    ['uint32', -1], ['uint32', '4294967295'], ['uint32', 4294967296],
    ['fixed32', -1], ['fixed32', '12abc'],
    ['sint32', -5], ['sint32', '-2'],
    ['sfixed32', -2], ['sfixed32', 4294967301], ['sfixed32', '12abc'],
    ['sint64', '-5000000000'], ['sfixed64', '1e3'],
    ['enum', 3], ['enum', '3abc'], ['enum', -1], ['enum', 4294967297],
    ['bool', true], ['bool', 0], ['bool', 5], ['bool', '0'], ['bool', 'yes'], ['bool', ''],
    ['string', 'testing'], ['string', '0'], ['string', ''], ['string', 12], ['string', 0], ['string', 1.5],
    ['string', new Text('obj')], ['string', new Text('')], ['string', new Text('0')],
    ['bytes', 'ab'], ['bytes', "\0"], ['bytes', '0'], ['bytes', ''], ['bytes', "\xff\xfe"],
];
// Strings with bytes outside printable ASCII are shown in hexadecimal.
function show($v): string
{
    if (is_object($v)) {
        return "Text('$v')";
    }
    return is_string($v) && !preg_match('/^[ -~]*$/', $v) ? 'hex ' . bin2hex($v) : var_export($v, true);
}
foreach ($cases as [$type, $value]) {
    $class = "A_$type";
    $array = (new $class(['id' => 1]))->raw('Value', $value)->toArray();
    printf("%-8s %-24s %s\n", $type, show($value), array_key_exists('Value', $array) ? show($array['Value']) : 'absent');
}
// The key is the name as the descriptor spells it; other fields that hold nothing have no key.
var_dump((new A_int32(['id' => 5]))->toArray());
var_dump((new A_int32())->raw('Value', 7)->toArray());
?>
--EXPECT--
double   1.5                      1.5
double   '1.5'                    1.5
double   '1e3x'                   1000.0
double   2                        2.0
double   true                     1.0
double   'INF'                    INF
double   '-inf'                   -INF
double   'NAN'                    NAN
double   '-NaN'                   NAN
float    0.1                      0.10000000149011612
float    '1.5'                    1.5
float    1.0E+300                 INF
float    'inf'                    INF
float    '-INF'                   -INF
int64    -1                       -1
int64    '5000000000'             5000000000
int64    '-9223372036854775808'   -9223372036854775807-1
int64    '12abc'                  12
int64    1.9                      1
uint64   5                        5
uint64   9223372036854775807      9223372036854775807
uint64   '9223372036854775807'    9223372036854775807
uint64   '9223372036854775808'    '9223372036854775808'
uint64   '18446744073709551615'   '18446744073709551615'
uint64   -1                       '18446744073709551615'
uint64   '-1'                     '18446744073709551615'
uint64   '0x10'                   16
uint64   '010'                    8
uint64   1.5E+19                  '15000000000000000000'
fixed64  '18446744073709551615'   '18446744073709551615'
fixed64  1.5E+19                  '15000000000000000000'
fixed64  -2.5                     '18446744073709551614'
fixed64  '0XFFFFFFFFFFFFFFFF'     '18446744073709551615'
int32    -1                       -1
int32    '4294967301'             5
int32    2147483648               -2147483648
int32    ' -5'                    -5
uint32   -1                       4294967295
uint32   '4294967295'             4294967295
uint32   4294967296               0
fixed32  -1                       4294967295
fixed32  '12abc'                  12
sint32   -5                       -5
sint32   '-2'                     -2
sfixed32 -2                       -2
sfixed32 4294967301               4294967301
sfixed32 '12abc'                  12
sint64   '-5000000000'            -5000000000
sfixed64 '1e3'                    1
enum     3                        3
enum     '3abc'                   3
enum     -1                       -1
enum     4294967297               1
bool     true                     true
bool     0                        false
bool     5                        true
bool     '0'                      false
bool     'yes'                    true
bool     ''                       false
string   'testing'                'testing'
string   '0'                      '0'
string   ''                       absent
string   12                       '12'
string   0                        '0'
string   1.5                      '1.5'
string   Text('obj')              'obj'
string   Text('')                 absent
string   Text('0')                '0'
bytes    'ab'                     'ab'
bytes    hex 00                   hex 00
bytes    '0'                      '0'
bytes    ''                       absent
bytes    hex fffe                 hex fffe
array(1) {
  ["id"]=>
  int(5)
}
array(1) {
  ["Value"]=>
  int(7)
}
