--TEST--
Generated setters: KorvelCheck converts values as the field stores them and refuses the rest, naming the field
--EXTENSIONS--
korvel
--FILE--
<?php
class Sub extends KorvelMessage
{
    protected $id;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Sub');
            $d = $b->build();
        }
        return $d;
    }
}
class SubChild extends Sub {}

$cases = [
    ['int32', 7], ['int32', '-12'], ['int32', 3.9], ['int32', ' 42 '], ['int32', 2147483647], ['int32', 2147483648],
    ['int32', '1e3'], ['int32', 'ten'], ['int32', ''], ['int32', null], ['int32', true], ['int32', [1]],
    ['uint32', 4294967295], ['uint32', -1], ['int64', PHP_INT_MIN], ['int64', '9223372036854775807'],
    ['int64', '9223372036854775808'], ['int64', 1e19], ['int64', INF], ['uint64', '18446744073709551615'],
    ['uint64', '9223372036854775808'], ['uint64', -1], ['uint64', '18446744073709551616'], ['enum', 3],
    ['float', 0.1], ['float', '2'], ['float', 'x'], ['double', '1e-7'], ['double', 5], ['bool', 0], ['bool', 'a'],
    ['bool', []], ['string', 12], ['string', "caf\xc3\xa9"], ['string', "\xff"], ['string', new ArrayObject()],
    ['bytes', "\xff"], ['bytes', 1.5],
];
$show = fn($v) => is_string($v) && !preg_match('//u', $v) ? 'hex ' . bin2hex($v)
    : (is_object($v) ? get_class($v) : str_replace("\n", '', var_export($v, true)));
foreach ($cases as [$kind, $value]) {
    try {
        $got = KorvelCheck::$kind($value, 'pkg.M.f');
        printf("%-7s %-26s -> %s\n", $kind, $show($value), $show($got));
    } catch (InvalidArgumentException $e) {
        printf("%-7s %-26s !! %s\n", $kind, $show($value), $e->getMessage());
    }
}

echo "messages:\n";
foreach ([new Sub(), new SubChild(), null, new ArrayObject(), 'Sub'] as $value) {
    try {
        $got = KorvelCheck::message($value, 'sub', 'pkg.M.child');
        echo get_debug_type($value), ' -> ', get_debug_type($got), "\n";
    } catch (InvalidArgumentException $e) {
        echo get_debug_type($value), ' !! ', $e->getMessage(), "\n";
    }
}

echo "lists and maps:\n";
var_dump(KorvelCheck::repeated(['a' => '1', 'b' => 2.0], Korvel::TYPE_INT64, null, 'pkg.M.ids'));
var_dump(KorvelCheck::map(['7' => 'x', 8 => 1], Korvel::TYPE_INT32, Korvel::TYPE_STRING, null, 'pkg.M.names'));
var_dump(KorvelCheck::map([1 => 'x', 0 => 'y'], Korvel::TYPE_BOOL, Korvel::TYPE_STRING, null, 'pkg.M.flags'));
foreach ([
    fn() => KorvelCheck::repeated([new Sub(), null], Korvel::TYPE_MESSAGE, 'Sub', 'pkg.M.subs'),
    fn() => KorvelCheck::repeated('abc', Korvel::TYPE_STRING, null, 'pkg.M.names'),
    fn() => KorvelCheck::map(['k' => 1], Korvel::TYPE_INT32, Korvel::TYPE_INT32, null, 'pkg.M.counts'),
] as $call) {
    try {
        $call();
    } catch (InvalidArgumentException $e) {
        echo $e->getMessage(), "\n";
    }
}
?>
--EXPECT--
int32   7                          -> 7
int32   '-12'                      -> -12
int32   3.9                        -> 3
int32   ' 42 '                     -> 42
int32   2147483647                 -> 2147483647
int32   2147483648                 !! pkg.M.f: 2147483648 is out of range for int32
int32   '1e3'                      -> 1000
int32   'ten'                      !! pkg.M.f: expects an integer, got string "ten"
int32   ''                         !! pkg.M.f: expects an integer, got string ""
int32   NULL                       !! pkg.M.f: expects an integer, got null
int32   true                       !! pkg.M.f: expects an integer, got bool
int32   array (  0 => 1,)          !! pkg.M.f: expects an integer, got array
uint32  4294967295                 -> 4294967295
uint32  -1                         !! pkg.M.f: -1 is out of range for uint32
int64   -9223372036854775807-1     -> -9223372036854775807-1
int64   '9223372036854775807'      -> 9223372036854775807
int64   '9223372036854775808'      !! pkg.M.f: 9223372036854775808 is out of range for int64
int64   1.0E+19                    !! pkg.M.f: 1.0e+19 is out of range for int64
int64   INF                        !! pkg.M.f: INF is out of range for int64
uint64  '18446744073709551615'     -> -1
uint64  '9223372036854775808'      -> -9223372036854775807-1
uint64  -1                         -> -1
uint64  '18446744073709551616'     !! pkg.M.f: 18446744073709551616 is out of range for uint64
enum    3                          -> 3
float   0.1                        -> 0.10000000149011612
float   '2'                        -> 2.0
float   'x'                        !! pkg.M.f: expects a number, got string "x"
double  '1e-7'                     -> 1.0E-7
double  5                          -> 5.0
bool    0                          -> false
bool    'a'                        -> true
bool    array ()                   !! pkg.M.f: expects a bool, got array
string  12                         -> '12'
string  'café'                    -> 'café'
string  hex ff                     !! pkg.M.f: expects UTF-8 text
string  ArrayObject                !! pkg.M.f: expects a string, got ArrayObject
bytes   hex ff                     -> hex ff
bytes   1.5                        -> '1.5'
messages:
Sub -> Sub
SubChild -> SubChild
null -> null
ArrayObject !! pkg.M.child: expects Sub, got ArrayObject
string !! pkg.M.child: expects sub, got string "Sub"
lists and maps:
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
array(2) {
  [7]=>
  string(1) "x"
  [8]=>
  string(1) "1"
}
array(2) {
  [1]=>
  string(1) "x"
  [0]=>
  string(1) "y"
}
pkg.M.subs: expects Sub, got null
pkg.M.names: expects an array, got string "abc"
pkg.M.counts: expects an integer, got string "k"
