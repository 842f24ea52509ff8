--TEST--
Encoder: the single-property layout reads fields from one array; a missing array property throws
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$fields = [1 => field(Korvel::TYPE_INT32, 'Id'), 2 => field(Korvel::TYPE_STRING, 'name'),
    3 => repeated(Korvel::TYPE_INT32, 'tags', true)];
define_message('Single', $fields, ['single' => true]);
define_message('Named', $fields, ['single' => true, 'property' => 'values']);
// Both declare no single property at all.
define_message('Missing', $fields, ['single' => true], '', ['Id', 'name', 'tags']);
define_message('MissingNamed', $fields, ['single' => true, 'property' => 'values'], '', ['_properties']);
define_message('Holder', [1 => field(Korvel::TYPE_INT32, 'x'), 2 => field(Korvel::TYPE_MESSAGE, 'm', ['message' => 'Missing'])]);

function attempt(KorvelMessage $m)
{
    try {
        echo hex($m), "\n";
    } catch (Exception $e) {
        echo get_class($e), ' (code ', $e->getCode(), '): ', $e->getMessage(), "\n";
    }
}
// Values put into the array as they are.
attempt((new Single())->raw('_properties', ['id' => 1, 'name' => 'x', 'tags' => [5]]));
attempt((new Named())->raw('values', ['id' => 1, 'tags' => [5, 6]]));
// Values are keyed by the lower-cased names in the array.
attempt((new Single())->raw('_properties', ['id' => 7, 'Id' => 8, 'name' => 'n']));
// A field write adds the field's entry to the array.
attempt(new Single(['Id' => 1]));
// Made without the constructor, which would have created the property. The message names `_properties`
// whatever the property is called.
function bare(string $class) { return (new ReflectionClass($class))->newInstanceWithoutConstructor(); }
attempt(bare('Missing'));
attempt(bare('MissingNamed'));
// A single property that holds no array is treated as missing.
attempt((new Single())->raw('_properties', 'not an array'));
attempt((new Holder(['x' => 1]))->raw('m', bare('Missing')));
?>
--EXPECT--
08011201781a0105
08011a020506
080712016e
0801
InvalidArgumentException (code 0): the class does not have `_properties` protected property.
InvalidArgumentException (code 0): the class does not have `_properties` protected property.
InvalidArgumentException (code 0): the class does not have `_properties` protected property.
InvalidArgumentException (code 0): the class does not have `_properties` protected property.
