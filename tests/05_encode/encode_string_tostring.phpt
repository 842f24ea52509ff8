--TEST--
Encoder: objects in string fields are written through __toString, once each, in field order; a throw fails the encoding
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Text
{
    function __construct(public $t) {}
    function __toString(): string
    {
        echo "  __toString(", preg_match('/^[ -~]*$/', $this->t) ? $this->t : bin2hex($this->t), ")\n";
        if ($this->t === 'throw') {
            throw new RuntimeException('no text');
        }
        return $this->t;
    }
}
define_message('T', [1 => field(Korvel::TYPE_STRING, 'a'), 2 => repeated(Korvel::TYPE_STRING, 'list'),
    3 => field(Korvel::TYPE_INT32, 'n')]);
function attempt(KorvelMessage $m)
{
    try {
        var_dump(Korvel::encode($m) === null ? null : bin2hex(Korvel::encode($m)));
    } catch (Throwable $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
echo "in order:\n";
$m = new T(['a' => new Text('x'), 'list' => [new Text('y'), 'plain', new Text('z')], 'n' => 1]);
var_dump(bin2hex(Korvel::encode($m)));
echo "a throwing __toString:\n";
attempt(new T(['a' => new Text('throw'), 'n' => 1]));
echo "in a list:\n";
attempt(new T(['list' => [new Text('y'), new Text('throw')], 'n' => 1]));
echo "an object without __toString:\n";
attempt((new T(['n' => 1]))->raw('a', new stdClass()));
echo "invalid text:\n";
attempt(new T(['a' => new Text("\xff")]));
?>
--EXPECT--
in order:
  __toString(x)
  __toString(y)
  __toString(z)
string(36) "0a01781201791205706c61696e12017a1801"
a throwing __toString:
  __toString(throw)
RuntimeException: no text
in a list:
  __toString(y)
  __toString(throw)
RuntimeException: no text
an object without __toString:
Error: Object of class stdClass could not be converted to string
invalid text:
  __toString(ff)
KorvelInvalidByteSequenceException: passed string is not valid utf8 string
