--TEST--
Encoder: with use_wakeup_and_sleep, __sleep() chooses the fields written by their lower-cased names
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$fields = [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_INT32, 'UserId'),
    3 => field(Korvel::TYPE_INT32, 'c')];
$sleep = 'public $names = []; public function __sleep() { echo "  __sleep\n";
    if ($this->names === "throw") { throw new LogicException("no sleep"); } return $this->names; }';
define_message('Sleepy', $fields, ['sleep' => true], $sleep);
define_message('Awake', $fields, [], $sleep);
define_message('NoSleepMethod', $fields, ['sleep' => true]);
define_message('Holder', [1 => field(Korvel::TYPE_MESSAGE, 'inner', ['message' => 'Sleepy']),
    2 => field(Korvel::TYPE_INT32, 'x')]);

function show(KorvelMessage $m, $names)
{
    $m->names = $names;
    try {
        $bytes = hex($m);  // before printing: __sleep() prints its own line
        echo '  ', $bytes, "\n";
    } catch (Exception $e) {
        echo '  ', get_class($e), ': ', $e->getMessage(), "\n";
    }
}
$values = ['a' => 1, 'UserId' => 2, 'c' => 3];
echo "one name:\n";
show(new Sleepy($values), ['c']);
echo "names match the lower-cased field names only:\n";
show(new Sleepy($values), ['UserId', 'A']);
show(new Sleepy($values), ['userid', 'a', 'nothing']);
echo "no names:\n";
show(new Sleepy($values), []);
echo "the option off: __sleep is not called:\n";
show(new Awake($values), ['c']);
echo "no __sleep method:\n";
$bytes = hex(new NoSleepMethod($values));
echo '  ', $bytes, "\n";
echo "a throwing __sleep fails the encoding:\n";
show(new Sleepy($values), 'throw');
echo "nested:\n";
$inner = new Sleepy($values);
$inner->names = ['a'];
$bytes = hex(new Holder(['inner' => $inner, 'x' => 9]));
echo '  ', $bytes, "\n";
?>
--EXPECT--
one name:
  __sleep
  1803
names match the lower-cased field names only:
  __sleep
  ''
  __sleep
  08011002
no names:
  __sleep
  ''
the option off: __sleep is not called:
  080110021803
no __sleep method:
  080110021803
a throwing __sleep fails the encoding:
  __sleep
  LogicException: no sleep
nested:
  __sleep
  0a0208011009
