--TEST--
Encoder: a __sleep() that returns no array throws RuntimeException, also for a nested message
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Sleepy', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_MESSAGE, 'm', ['message' => 'Sleepy'])],
    ['sleep' => true], 'public $answer = "a"; public function __sleep() { return $this->answer; }');
$inner = new Sleepy(['a' => 2]);
$outer = new Sleepy(['a' => 1, 'm' => $inner]);
$outer->answer = ['a', 'm'];
foreach (['top' => new Sleepy(['a' => 1]), 'nested' => $outer] as $label => $m) {
    try {
        var_dump(Korvel::encode($m));
    } catch (RuntimeException $e) {
        echo "$label: ", get_class($e), ': ', $e->getMessage(), "\n";
    }
}
$inner->answer = ['a'];
echo bin2hex(Korvel::encode($outer)), "\n";
?>
--EXPECT--
top: RuntimeException: Sleepy::__sleep() returned string: it must return an array of the names of the fields to write
nested: RuntimeException: Sleepy::__sleep() returned string: it must return an array of the names of the fields to write
080112020802
