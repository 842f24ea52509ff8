--TEST--
Array conversion: toArray() throws where jsonSerialize() warns; failures return null; depth and cycles end in the limit exception
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../05_encode/messages.inc';
define_message('R', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => required(Korvel::TYPE_INT32, 'Need'),
    3 => field(Korvel::TYPE_STRING, 's'), 4 => field(Korvel::TYPE_FIXED64, 'f'),
    5 => field(Korvel::TYPE_INT32, 'after')]);
define_message('Undeclared', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => required(Korvel::TYPE_INT32, 'Need'),
    3 => field(Korvel::TYPE_INT32, 'after')], [], '', ['id', 'after']);
define_message('Single', [1 => field(Korvel::TYPE_INT32, 'id')], ['single' => true]);
define_message('N', [1 => field(Korvel::TYPE_INT32, 'v'), 2 => field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'N'])]);

function attempt(KorvelMessage $m): void
{
    foreach (['toArray', 'jsonSerialize'] as $how) {
        try {
            $r = $m->$how();
            echo "  $how: ", $r === null ? 'null' : json_encode($r, JSON_INVALID_UTF8_SUBSTITUTE), "\n";
        } catch (Throwable $e) {
            echo "  $how: ", get_class($e), ' (code ', $e->getCode(), '): ', $e->getMessage(), "\n";
        }
    }
}
function bare(string $class) { return (new ReflectionClass($class))->newInstanceWithoutConstructor(); }
function chain(int $levels): N
{
    $m = new N(['v' => 1]);
    for ($i = 0; $i < $levels; $i++) {
        $m = new N(['v' => 1, 'child' => $m]);
    }
    return $m;
}
set_error_handler(function ($no, $text) { echo "  warning: $text\n"; return true; });

echo "all well:\n";
attempt(new R(['id' => 1, 'Need' => 0, 's' => 'x']));
echo "required field null:\n";
attempt(new R(['id' => 1, 'after' => 2]));
echo "invalid UTF-8:\n";
attempt(new R(['Need' => 1, 's' => "\xff", 'after' => 2]));
echo "invalid UTF-8, validation off:\n";
ini_set('korvel.validate_string', 0);
attempt(new R(['Need' => 1, 's' => "\xff", 'after' => 2]));
ini_set('korvel.validate_string', 1);
echo "fixed64 string out of range:\n";
attempt(new R(['Need' => 1, 'f' => '18446744073709551616', 'after' => 2]));
echo "required field not declared:\n";
attempt(bare('Undeclared')->raw('id', 1));
echo "single property missing:\n";
attempt(bare('Single'));
echo "100 nested levels, then 101:\n";
echo '  ', strlen(json_encode(chain(100)->toArray())), " characters\n";
attempt(chain(101));
echo "a message that holds itself:\n";
$self = new N(['v' => 1]);
$self->raw('child', $self);
attempt($self);
restore_error_handler();
echo "json_encode uses jsonSerialize():\n";
echo '  ', json_encode([new R(['id' => 1, 'Need' => 2]), new N(['v' => 3])]), "\n";
?>
--EXPECT--
all well:
  toArray: {"id":1,"Need":0,"s":"x"}
  jsonSerialize: {"id":1,"Need":0,"s":"x"}
required field null:
  toArray: KorvelUninitializedMessageException (code 0): the class does not have required property `need`.
  warning: KorvelMessage::jsonSerialize(): the class does not have required property `need`.
  jsonSerialize: {"id":1,"after":2}
invalid UTF-8:
  toArray: KorvelInvalidByteSequenceException (code 0): passed string is not valid utf8 string
  warning: KorvelMessage::jsonSerialize(): passed string is not valid utf8 string
  jsonSerialize: {"Need":1,"after":2}
invalid UTF-8, validation off:
  toArray: {"Need":1,"s":"\ufffd","after":2}
  jsonSerialize: {"Need":1,"s":"\ufffd","after":2}
fixed64 string out of range:
  warning: the fixed64 field f holds "18446744073709551616", beyond 18446744073709551615: it is left out
  toArray: {"Need":1,"after":2}
  warning: the fixed64 field f holds "18446744073709551616", beyond 18446744073709551615: it is left out
  jsonSerialize: {"Need":1,"after":2}
required field not declared:
  warning: KorvelMessage::toArray(): the class does not declared required property `need`. probably you missed declaration
  toArray: null
  warning: KorvelMessage::jsonSerialize(): the class does not declared required property `need`. probably you missed declaration
  jsonSerialize: null
single property missing:
  toArray: InvalidArgumentException (code 0): the class does not have `_properties` protected property.
  warning: KorvelMessage::jsonSerialize(): the class does not have `_properties` protected property.
  jsonSerialize: null
100 nested levels, then 101:
  1607 characters
  toArray: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
a message that holds itself:
  toArray: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
json_encode uses jsonSerialize():
  [{"id":1,"Need":2},{"v":3}]
