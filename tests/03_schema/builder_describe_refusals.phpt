--TEST--
DescriptorBuilder: describe() refuses what no field can be, with a message that names the field
--EXTENSIONS--
korvel
--FILE--
<?php
use KorvelDescriptorBuilder as B;

class Leaf extends KorvelMessage
{
    protected $x;
    public static function getDescriptor()
    {
        static $d;
        return $d ??= B::describe('t.Leaf', [[1, Korvel::TYPE_INT32, 'x', B::FIELD_OPTIONAL]]);
    }
}
abstract class NotConcrete extends KorvelMessage
{
}

spl_autoload_register(function (string $class) {
    if ($class === 'Throws') {
        throw new LogicException('the autoloader refused Throws');
    }
});

const I32 = Korvel::TYPE_INT32;
const MSG = Korvel::TYPE_MESSAGE;
$ok = [1, I32, 'a', 0];
// What describe() gets => what it says. Each list holds a valid entry before the refused one.
$fields = [
    'an entry that is no array' => ['x'],
    'three values' => [[2, I32, 'b']],
    'ten values' => [[2, I32, 'b', 0, null, null, null, null, null, null]],
    'a string key' => [[2, I32, 'b', 'flags' => 0]],
    'a key past the last position' => [[0 => 2, 1 => I32, 2 => 'b', 9 => 0]],
    'a null number' => [[null, I32, 'b', 0]],
    'number 0' => [[0, I32, 'b', 0]],
    'a number past the largest' => [[536870912, I32, 'b', 0]],
    'a numeric string as number' => [['2', I32, 'b', 0]],
    'type 0' => [[2, 0, 'b', 0]],
    'type 10 (group)' => [[2, 10, 'b', 0]],
    'type 19' => [[2, 19, 'b', 0]],
    'type as a string' => [[2, '5', 'b', 0]],
    'an empty name' => [[2, I32, '', 0]],
    'a name with NUL' => [[2, I32, "b\0c", 0]],
    'a name that is no string' => [[2, I32, 7, 0]],
    'flags beyond the known ones' => [[2, I32, 'b', 32]],
    'negative flags' => [[2, I32, 'b', -1]],
    'flags as booleans' => [[2, I32, 'b', true]],
    'a JSON name that is no string' => [[2, I32, 'b', 0, 5]],
    'a JSON name with NUL' => [[2, I32, 'b', 0, "j\0"]],
    'a class for an integer field' => [[2, I32, 'b', 0, null, 'Leaf']],
    'a message field without class' => [[2, MSG, 'b', 0]],
    'a message class that is no string' => [[2, MSG, 'b', 0, null, ['Leaf']]],
    'an enum class with NUL' => [[2, Korvel::TYPE_ENUM, 'b', 0, null, "Kind\0"]],
    'a message class that does not exist' => [[2, MSG, 'b', 0, null, 'NoSuchClass']],
    'a message class with NUL' => [[2, MSG, 'b', 0, null, "Leaf\0x"]],
    'a message class that is no message' => [[2, MSG, 'b', 0, null, 'ArrayObject']],
    'an abstract message class' => [[2, MSG, 'b', 0, null, 'NotConcrete']],
    'a class whose autoloader throws' => [[2, MSG, 'b', 0, null, 'Throws']],
    'an empty oneof' => [[2, I32, 'b', 0, null, null, '']],
    'a oneof that is no string' => [[2, I32, 'b', 0, null, null, 1]],
    'a repeated oneof member' => [[2, I32, 'b', B::FIELD_REPEATED, null, null, 'o']],
    'a map that is no list of two' => [[2, MSG, 'b', 0, null, null, null, null, [9]]],
    'a map keyed by key and value' => [[2, MSG, 'b', 0, null, null, null, null, ['key' => 9, 'value' => 9]]],
    'a map on an integer field' => [[2, I32, 'b', 0, null, null, null, null, [9, 9]]],
    'a map keyed by doubles' => [[2, MSG, 'b', 0, null, null, null, null, [Korvel::TYPE_DOUBLE, 9]]],
    'a map keyed by messages' => [[2, MSG, 'b', 0, null, null, null, null, [MSG, 9]]],
    'a map of groups' => [[2, MSG, 'b', 0, null, null, null, null, [9, 10]]],
    'a map of messages without class' => [[2, MSG, 'b', 0, null, null, null, null, [9, MSG]]],
    'a map of integers with a class' => [[2, MSG, 'b', 0, null, 'Leaf', null, null, [9, I32]]],
    'a map in a oneof' => [[2, MSG, 'b', 0, null, null, 'o', null, [9, 9]]],
    'a number given twice in order' => [[1, I32, 'b', 0]],
    'a number given twice out of order' => [[5, I32, 'b', 0], [3, I32, 'c', 0], [5, I32, 'd', 0]],
];
function attempt(callable $f): void
{
    try {
        $d = $f();
        echo "built ", get_class($d), " with ", count($d->getFields()), " fields\n";
    } catch (Throwable $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
foreach ($fields as $label => $list) {
    echo "$label: ";
    attempt(fn() => B::describe('t.Bad', array_merge([$ok], $list)));
}

echo "-- options, single property name and extension ranges\n";
$calls = [
    'unknown option bits' => fn() => B::describe('t', [$ok], 16),
    'a single property name without its option' => fn() => B::describe('t', [$ok], 0, null, 'bag'),
    'an empty single property name' => fn() => B::describe('t', [$ok], B::OPTION_SINGLE_PROPERTY, null, ''),
    'a single property name with NUL' => fn() => B::describe('t', [$ok], B::OPTION_SINGLE_PROPERTY, null, "b\0"),
    'a range that is no pair' => fn() => B::describe('t', [$ok], 0, [[10]]),
    'a range of strings' => fn() => B::describe('t', [$ok], 0, [['10', '20']]),
    'a range ending before it begins' => fn() => B::describe('t', [$ok], 0, [[10, 20], [30, 30]]),
    'a range from 0' => fn() => B::describe('t', [$ok], 0, [[0, 5]]),
    'a range past the largest end' => fn() => B::describe('t', [$ok], 0, [[10, 536870913]]),
    'a range holding a field' => fn() => B::describe('t', [$ok, [7, I32, 'b', 0]], 0, [[5, 8]]),
    'a range ending at a field' => fn() => B::describe('t', [$ok, [7, I32, 'b', 0]], 0, [[5, 7]]),
    'fields that are no array' => fn() => B::describe('t', 'x'),
    'options that are no integer' => fn() => B::describe('t', [], 'all'),
];
foreach ($calls as $label => $call) {
    echo "$label: ";
    attempt($call);
}

echo "-- an autoloader that changes the entry it is looking up for\n";
$entry = [1, MSG, 'leaf', 0, null, 'Late', 'pick'];
$list = [&$entry, [2, I32, 'n', 0, 'n_json', null, 'pick']];
spl_autoload_register(function (string $class) use (&$entry) {
    if ($class === 'Late') {
        $entry = 'replaced';
        eval('class Late extends KorvelMessage { public static function getDescriptor() { return Leaf::getDescriptor(); } }');
    }
});
$d = B::describe('t.Late', $list);
$d->dump();
var_dump($entry);
?>
--EXPECT--
an entry that is no array: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
three values: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
ten values: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
a string key: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
a key past the last position: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
a null number: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: an entry is a list of 4 to 9 values: [number, type, name, flags, json_name, class, oneof, default, map], the first four not null
number 0: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: the field number must be an integer in 1 - 536870911
a number past the largest: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: the field number must be an integer in 1 - 536870911
a numeric string as number: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the entry at index 1 of the field list: the field number must be an integer in 1 - 536870911
type 0: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the type must be an integer in 1 - 18 but 10 (groups are not supported)
type 10 (group): InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the type must be an integer in 1 - 18 but 10 (groups are not supported)
type 19: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the type must be an integer in 1 - 18 but 10 (groups are not supported)
type as a string: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the type must be an integer in 1 - 18 but 10 (groups are not supported)
an empty name: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the name must be a non-empty string without NUL bytes
a name with NUL: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the name must be a non-empty string without NUL bytes
a name that is no string: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the name must be a non-empty string without NUL bytes
flags beyond the known ones: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the flags must be an integer made of FIELD_* constants
negative flags: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the flags must be an integer made of FIELD_* constants
flags as booleans: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the flags must be an integer made of FIELD_* constants
a JSON name that is no string: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the JSON name must be null or a string without NUL bytes
a JSON name with NUL: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the JSON name must be null or a string without NUL bytes
a class for an integer field: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: only message and enum values name a class
a message field without class: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: message values need their message class
a message class that is no string: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the class must be null or a non-empty string without NUL bytes
an enum class with NUL: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the class must be null or a non-empty string without NUL bytes
a message class that does not exist: RuntimeException: the class NoSuchClass does not find.
a message class with NUL: RuntimeException: the class Leaf does not find.
a message class that is no message: RuntimeException: the field b names the class ArrayObject, which is not a message class (a concrete class extending KorvelMessage)
an abstract message class: RuntimeException: the field b names the class NotConcrete, which is not a message class (a concrete class extending KorvelMessage)
a class whose autoloader throws: LogicException: the autoloader refused Throws
an empty oneof: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the oneof must be null or a non-empty string without NUL bytes
a oneof that is no string: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the oneof must be null or a non-empty string without NUL bytes
a repeated oneof member: InvalidArgumentException: field 2: a oneof member can not be repeated or a map
a map that is no list of two: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the map must be null or a list [key type, value type]
a map keyed by key and value: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the map must be null or a list [key type, value type]
a map on an integer field: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: a map field has the type TYPE_MESSAGE
a map keyed by doubles: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the map key type must be an integer, bool or string type
a map keyed by messages: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the map key type must be an integer, bool or string type
a map of groups: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: the map value type must be an integer in 1 - 18 but 10 (groups are not supported)
a map of messages without class: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: message values need their message class
a map of integers with a class: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 2: only message and enum values name a class
a map in a oneof: InvalidArgumentException: field 2: a oneof member can not be repeated or a map
a number given twice in order: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 1: the number is given twice
a number given twice out of order: InvalidArgumentException: KorvelDescriptorBuilder::describe(): field 5: the number is given twice
-- options, single property name and extension ranges
unknown option bits: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the options must be an integer made of OPTION_* constants
a single property name without its option: InvalidArgumentException: KorvelDescriptorBuilder::describe(): a single property name needs OPTION_SINGLE_PROPERTY
an empty single property name: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the single property name must be a non-empty string without NUL bytes
a single property name with NUL: InvalidArgumentException: KorvelDescriptorBuilder::describe(): the single property name must be a non-empty string without NUL bytes
a range that is no pair: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 0 is not a list of two integers [begin, end]
a range of strings: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 0 is not a list of two integers [begin, end]
a range ending before it begins: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 1: range end must be bigger than range begin.
a range from 0: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 0: range must be greater than zero
a range past the largest end: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 0: range end must be at most 536870912
a range holding a field: InvalidArgumentException: KorvelDescriptorBuilder::describe(): extension range 0 holds field 7
a range ending at a field: built KorvelDescriptor with 2 fields
fields that are no array: TypeError: KorvelDescriptorBuilder::describe(): Argument #2 ($fields) must be of type array, string given
options that are no integer: TypeError: KorvelDescriptorBuilder::describe(): Argument #3 ($options) must be of type int, string given
-- an autoloader that changes the entry it is looking up for
{
  "name": "t.Late",
  "fields": {
    "1": {
      type: "TYPE_MESSAGE",
      name: "leaf",
      message: "Late",
      oneof: "pick",
      repeated: false,
      packed: false
    },
    "2": {
      type: "TYPE_INT32",
      name: "n",
      oneof: "pick",
      json_name: "n_json",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
  }
}
string(8) "replaced"
