--TEST--
Encoder: a required field that is null or not declared fails the whole encoding with its exception
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$drop = 'public function drop($name) { unset($this->$name); return $this; }';
define_message('R', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => required(Korvel::TYPE_INT32, 'UserId'),
    3 => required(Korvel::TYPE_STRING, 'list', ['repeated' => true])], [], $drop);
// Declares only `a`: the optional field `b` and the required field `Need` have no property.
define_message('Undeclared', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_INT32, 'b'),
    3 => required(Korvel::TYPE_INT32, 'Need')], [], '', ['a']);
define_message('Optional', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_INT32, 'b')], [], '', ['a']);
define_message('Holder', [1 => field(Korvel::TYPE_INT32, 'x'), 2 => field(Korvel::TYPE_MESSAGE, 'r', ['message' => 'R'])]);

function attempt(callable $encode)
{
    try {
        $bytes = $encode();
        echo $bytes === null ? "null\n" : bin2hex($bytes) . "\n";
    } catch (Exception $e) {
        echo get_class($e), ' (code ', $e->getCode(), '): ', $e->getMessage(), "\n";
    }
}
echo "set: ";
attempt(fn() => Korvel::encode(new R(['a' => 1, 'UserId' => 2])));
echo "null, reported by its lower-cased name, nothing returned: ";
attempt(fn() => Korvel::encode(new R(['a' => 1])));
echo "the same through serializeToString: ";
attempt(fn() => (new R(['a' => 1]))->serializeToString());
echo "unset property: ";
attempt(fn() => Korvel::encode((new R(['a' => 1]))->drop('UserId')));
// Made without the constructor: its property initialisation would write the undeclared fields as the
// engine writes undeclared properties (public dynamic ones, with a deprecation).
function bare(string $class) { return (new ReflectionClass($class))->newInstanceWithoutConstructor(); }
echo "not declared: ";
attempt(fn() => Korvel::encode(bare('Undeclared')->raw('a', 1)));
echo "optional and not declared, skipped: ";
attempt(fn() => Korvel::encode(bare('Optional')->raw('a', 1)));
echo "in a nested message: ";
attempt(fn() => Korvel::encode(new Holder(['x' => 1, 'r' => new R()])));
// A repeated field is never checked: an empty list encodes nothing.
echo "required repeated, empty: ";
attempt(fn() => Korvel::encode(new R(['UserId' => 0])));
?>
--EXPECT--
set: 08011002
null, reported by its lower-cased name, nothing returned: KorvelUninitializedMessageException (code 0): the class does not have required property `userid`.
the same through serializeToString: KorvelUninitializedMessageException (code 0): the class does not have required property `userid`.
unset property: KorvelInvalidProtocolBufferException (code 0): the class does not declared required property `userid`. probably you missed declaration
not declared: KorvelInvalidProtocolBufferException (code 0): the class does not declared required property `need`. probably you missed declaration
optional and not declared, skipped: 0801
in a nested message: KorvelUninitializedMessageException (code 0): the class does not have required property `userid`.
required repeated, empty: 1000
