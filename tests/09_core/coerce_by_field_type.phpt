--TEST--
Message core: a written value is converted by its field's type, alike in both storage layouts
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class Stringy
{
    public function __toString(): string
    {
        return 'stringy';
    }
}
set_error_handler(function ($no, $text) {
    echo "  (warning: $text)\n";
    return true;
});

// Writes $value to field $name of a fresh message of each layout; both must store the same.
function stored(string $name, $value): string
{
    $results = [];
    foreach ([new Scalars(), (new ScalarsSingle())->prepare()] as $m) {
        try {
            $m->set($name, $value);
            $results[] = core_show($m->raw($name));
        } catch (Throwable $e) {
            $results[] = get_class($e) . ': ' . $e->getMessage();
        }
    }
    return $results[0] === $results[1] ? $results[0] : 'LAYOUTS DIFFER: ' . implode(' / ', $results);
}

$values = ['7', '0', '', 'abc', '9223372036854775808', 1.9, -2.5, 12, 0, true, false, [], [3]];
foreach (CORE_TYPES as $name => $type) {
    echo "$name:\n";
    foreach ($values as $value) {
        $result = stored($name, $value);
        echo '  ', core_show($value), ' -> ', $result, "\n";
    }
}

echo "objects:\n";
echo '  string <- Stringy -> ', stored('string', new Stringy()), "\n";
echo '  string <- stdClass -> ', stored('string', new stdClass()), "\n";
foreach (['bytes', 'enum', 'fixed32'] as $name) {
    echo "  $name <- Stringy -> ", stored($name, new Stringy()), "\n";
}

echo "repeated fields convert each element of their own copy:\n";
$ref = 2.5;
$list = ['1', &$ref, true, null, 'k' => 7.9];
foreach ([['r_int32', $list], ['r_string', [1, 1.5, false]], ['r_int32', '7'], ['r_int32', 1.5], ['r_string', 3]] as [$name, $value]) {
    $result = stored($name, $value);
    echo '  ', $name, ' <- ', core_show($value), ' -> ', $result, "\n";
}
var_dump($list, $ref);

echo "a failed conversion keeps the old value:\n";
$m = new Scalars(['string' => 'old']);
core_expect_throw(fn() => $m->setString(new stdClass()));
var_dump($m->getString());
?>
--EXPECT--
double:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> float(12.0)
  int(0) -> float(0.0)
  bool(true) -> float(1.0)
  bool(false) -> float(0.0)
  [] -> float(0.0)
  [0 => int(3)] -> float(1.0)
float:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> float(12.0)
  int(0) -> float(0.0)
  bool(true) -> float(1.0)
  bool(false) -> float(0.0)
  [] -> float(0.0)
  [0 => int(3)] -> float(1.0)
int64:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
uint64:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
int32:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
fixed64:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
fixed32:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
bool:
  string('7') -> bool(true)
  string('0') -> bool(false)
  string('') -> bool(false)
  string('abc') -> bool(true)
  string('9223372036854775808') -> bool(true)
  float(1.9) -> bool(true)
  float(-2.5) -> bool(true)
  int(12) -> bool(true)
  int(0) -> bool(false)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> bool(false)
  [0 => int(3)] -> bool(true)
string:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> string('1.9')
  float(-2.5) -> string('-2.5')
  int(12) -> string('12')
  int(0) -> string('0')
  bool(true) -> string('1')
  bool(false) -> string('')
  (warning: Array to string conversion)
  (warning: Array to string conversion)
  [] -> string('Array')
  (warning: Array to string conversion)
  (warning: Array to string conversion)
  [0 => int(3)] -> string('Array')
bytes:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
uint32:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
enum:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
sfixed32:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
sfixed64:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> float(1.9)
  float(-2.5) -> float(-2.5)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> bool(true)
  bool(false) -> bool(false)
  [] -> []
  [0 => int(3)] -> [0 => int(3)]
sint32:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
sint64:
  string('7') -> string('7')
  string('0') -> string('0')
  string('') -> string('')
  string('abc') -> string('abc')
  string('9223372036854775808') -> string('9223372036854775808')
  float(1.9) -> int(1)
  float(-2.5) -> int(-2)
  int(12) -> int(12)
  int(0) -> int(0)
  bool(true) -> int(1)
  bool(false) -> int(0)
  [] -> int(0)
  [0 => int(3)] -> int(1)
objects:
  string <- Stringy -> object(Stringy)
  string <- stdClass -> Error: Object of class stdClass could not be converted to string
  bytes <- Stringy -> object(Stringy)
  enum <- Stringy -> object(Stringy)
  fixed32 <- Stringy -> object(Stringy)
repeated fields convert each element of their own copy:
  r_int32 <- [0 => string('1'), 1 => float(2.5), 2 => bool(true), 3 => null(NULL), k => float(7.9)] -> [0 => string('1'), 1 => int(2), 2 => int(1), 3 => int(0), k => int(7)]
  r_string <- [0 => int(1), 1 => float(1.5), 2 => bool(false)] -> [0 => string('1'), 1 => string('1.5'), 2 => string('')]
  r_int32 <- string('7') -> string('7')
  r_int32 <- float(1.5) -> float(1.5)
  r_string <- int(3) -> int(3)
array(5) {
  [0]=>
  string(1) "1"
  [1]=>
  &float(2.5)
  [2]=>
  bool(true)
  [3]=>
  NULL
  ["k"]=>
  float(7.9)
}
float(2.5)
a failed conversion keeps the old value:
Error: Object of class stdClass could not be converted to string
string(3) "old"
