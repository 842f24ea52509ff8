--TEST--
Korvel::encode: argument checks, bytes returned exactly, '' for an empty encoding, any object with a descriptor at the top
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('M', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_BYTES, 'b'),
    3 => field(Korvel::TYPE_MESSAGE, 'm', ['message' => 'M']), 4 => required(Korvel::TYPE_INT32, 'r')]);
define_message('Opt', [1 => field(Korvel::TYPE_INT32, 'a')]);
// Not a message class, but it answers getDescriptor() and declares the fields.
class Plain
{
    protected $a = 5;
    protected $b = "\0\0";
    protected $m;
    protected $r = 0;
    public static function getDescriptor() { return build_descriptor('M'); }
}
function attempt(callable $f): void
{
    try {
        $r = $f();
        echo $r === null ? 'null' : var_export(bin2hex($r), true), "\n";
    } catch (Throwable $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
attempt(fn() => Korvel::encode());
attempt(fn() => Korvel::encode(new Opt(), new Opt()));
attempt(fn() => Korvel::encode('M'));
echo (new ReflectionMethod('Korvel', 'encode'))->getNumberOfParameters(), " declared parameters\n";
// NUL bytes, also at the end, are part of the result.
attempt(fn() => Korvel::encode(new M(['b' => "\0a\0", 'r' => 0])));
attempt(fn() => (new M(['b' => "\0a\0", 'r' => 0]))->serializeToString());
attempt(fn() => Korvel::encode(new Opt()));
attempt(fn() => (new Opt())->serializeToString());
attempt(fn() => Korvel::encode(new Plain()));
attempt(fn() => Korvel::encode((new M(['r' => 1]))->raw('m', new Plain())));
// A failing encoding returns nothing: the exception is all the caller gets.
attempt(fn() => Korvel::encode(new M(['a' => 1, 'm' => new M(['a' => 2])])));
?>
--EXPECT--
ArgumentCountError: Korvel::encode() expects exactly 1 argument, 0 given
ArgumentCountError: Korvel::encode() expects exactly 1 argument, 2 given
TypeError: Korvel::encode(): Argument #1 must be of type object, string given
0 declared parameters
'12030061002000'
'12030061002000'
''
''
'0805120200002000'
InvalidArgumentException: the field m holds an object of class Plain, which is not a message
KorvelUninitializedMessageException: the class does not have required property `r`.
