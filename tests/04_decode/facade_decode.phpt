--TEST--
Korvel::decode: names with a leading backslash, empty input as an empty message, argument checks, fresh objects without their constructor
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('M', [1 => ['i', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING, 'default' => 'dflt'],
    3 => ['list', Korvel::TYPE_INT32, 'repeated' => true]], [],
    'public function __construct() { echo "constructor\n"; }');
DecodeSchema::$fields['Loud'] = [1 => ['i', Korvel::TYPE_INT32]];
DecodeSchema::$options['Loud'] = [];
class Loud extends KorvelMessage
{
    protected $i;
    public static function getDescriptor() { echo "  Loud::getDescriptor\n"; return schema_descriptor('Loud'); }
}
message_class('U', [1 => ['i', Korvel::TYPE_INT32]], ['unknown' => true]);
message_class('US', [1 => ['i', Korvel::TYPE_INT32]], ['unknown' => true, 'single' => true]);
message_class('Preset', [1 => ['i', Korvel::TYPE_INT32]], ['unknown' => true], '',
    "protected \$i;\nprotected \$_unknown = 'preset';");
class SubM extends M {}
DecodeSchema::$brief = true;

function attempt(callable $f): void
{
    try {
        $r = $f();
        echo describe($r), "\n";
    } catch (Throwable $e) {
        echo describe_exception($e), "\n";
    }
}
echo "one leading backslash is dropped, the caller's name stays as it was:\n";
$name = '\\M';
attempt(fn() => Korvel::decode($name, "\x08\x01"));
echo "  ", $name, "\n";
echo "empty input is an empty message:\n";
attempt(fn() => Korvel::decode('M', ''));
attempt(fn() => Loud::parseFromString(''));
attempt(fn() => Loud::parseFromString("\x08\x01"));
echo "argument checks:\n";
attempt(fn() => Korvel::decode('M'));
attempt(fn() => Korvel::decode('M', "\x08\x01", 'third'));
attempt(fn() => Korvel::decode('M', []));
$r = new ReflectionMethod('Korvel', 'decode');
echo '  parameters: ', implode(', ', array_map(fn($p) => $p->getName(), $r->getParameters())),
    '; required: ', $r->getNumberOfRequiredParameters(), "\n";
echo "no constructor runs; absent fields keep their initial values:\n";
attempt(fn() => Korvel::decode('M', "\x08\x01"));
attempt(fn() => M::parseFromString("\x18\x05"));
echo "parseFromString makes an object of the class it is called on:\n";
attempt(fn() => SubM::parseFromString("\x08\x02"));
$class = 'SubM';
attempt(fn() => $class::parseFromString("\x08\x03"));
echo "a type that keeps unknown fields always gets a set:\n";
attempt(fn() => Korvel::decode('U', "\x08\x01"));
attempt(fn() => Korvel::decode('US', "\x08\x01"));
attempt(fn() => Korvel::decode('US', "\x48\x01"));
echo "a value already under _unknown stays, and unknown fields are then dropped:\n";
attempt(fn() => Korvel::decode('Preset', "\x08\x01\x48\x01"));
?>
--EXPECT--
one leading backslash is dropped, the caller's name stays as it was:
M{i: "1", s: "dflt"}
  \M
empty input is an empty message:
M{s: "dflt"}
  Loud::getDescriptor
Loud{}
Loud{i: "1"}
argument checks:
ArgumentCountError: Korvel::decode() expects exactly 2 arguments, 1 given
ArgumentCountError: Korvel::decode() expects exactly 2 arguments, 3 given
TypeError: Korvel::decode(): Argument #2 ($bytes) must be of type string, array given
  parameters: class_name, bytes, descriptor; required: 1
no constructor runs; absent fields keep their initial values:
M{i: "1", s: "dflt"}
M{s: "dflt", list: ["5"]}
parseFromString makes an object of the class it is called on:
SubM{i: "2", s: "dflt"}
SubM{i: "3", s: "dflt"}
a type that keeps unknown fields always gets a set:
U{i: "1", _unknown: unknown{}}
US{_properties: ['_unknown' => unknown{}, 'i' => "1"]}
US{_properties: ['_unknown' => unknown{9/0 ["1"]}]}
a value already under _unknown stays, and unknown fields are then dropped:
Preset{i: "1", _unknown: "preset"}
