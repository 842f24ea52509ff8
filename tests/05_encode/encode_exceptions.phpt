--TEST--
Encoder: an exception inside a field lets the field finish, then ends the whole encoding with nothing returned
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Text
{
    function __construct(public $t) {}
    function __toString(): string { echo "  __toString($this->t)\n"; return $this->t; }
}
define_message('T', [1 => repeated(Korvel::TYPE_STRING, 'list'), 2 => field(Korvel::TYPE_STRING, 's'),
    3 => required(Korvel::TYPE_INT32, 'r'), 4 => field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'T'])]);
function attempt(KorvelMessage $m): void
{
    try {
        $r = Korvel::encode($m);
        echo '  => ', $r === null ? 'null' : bin2hex($r), "\n";
    } catch (Throwable $e) {
        $chain = [];
        for (; $e; $e = $e->getPrevious()) {
            $chain[] = get_class($e) . ': ' . $e->getMessage();
        }
        echo '  => ', implode(' <- ', $chain), "\n";
    }
}
echo "two bad elements of one list: both reported, the later fields not looked at:\n";
attempt(new T(['list' => ["\xff", 'ok', "\xfe"], 's' => "\xfd"]));
echo "user code of later elements does not run once an exception is pending:\n";
attempt(new T(['list' => ["\xff", new Text('later')], 'r' => 1]));
echo "a bad nested message fails its holder:\n";
attempt(new T(['r' => 1, 'child' => new T(['s' => "\xff", 'r' => 1])]));
attempt(new T(['r' => 1, 'child' => new T()]));
echo "without a problem, everything is written:\n";
attempt(new T(['list' => ['a', new Text('b')], 's' => 'c', 'r' => 1, 'child' => new T(['r' => 2])]));
?>
--EXPECT--
two bad elements of one list: both reported, the later fields not looked at:
  => KorvelInvalidByteSequenceException: passed string is not valid utf8 string <- KorvelInvalidByteSequenceException: passed string is not valid utf8 string
user code of later elements does not run once an exception is pending:
  => KorvelInvalidByteSequenceException: passed string is not valid utf8 string
a bad nested message fails its holder:
  => KorvelInvalidByteSequenceException: passed string is not valid utf8 string
  => KorvelUninitializedMessageException: the class does not have required property `r`.
without a problem, everything is written:
  __toString(b)
  => 0a01610a0162120163180122021802
