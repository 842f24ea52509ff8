--TEST--
Hostile usage: the reports of an undefined or argument-less generated method cut a long method name
--DESCRIPTION--
A method name of 400 KB without a known prefix is an undefined method, reported as the engine's Error
that the caller can catch; the report shows the first 128 bytes of the name and "...". A short name is
shown whole.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Leaf', [1 => hf(Korvel::TYPE_INT32, 'id')]);
$m = new Leaf();
foreach (['x' . str_repeat('y', 400000) => [], 'z' . str_repeat('q', 127) => [], 'z' . str_repeat('q', 128) => [],
          'set' . str_repeat('Y', 400000) => []] as $method => $args) {
    try {
        $m->$method(...$args);
    } catch (Error $e) {
        $text = $e->getMessage();
        echo get_class($e), ' (', strlen($text), ' bytes): ', substr($text, 0, 32), ' ... ', substr($text, -24), "\n";
    }
}
?>
--EXPECT--
Error (164 bytes): Call to undefined method Leaf::x ... yyyyyyyyyyyyyyyyyyy...()
Error (161 bytes): Call to undefined method Leaf::z ... qqqqqqqqqqqqqqqqqqqqqq()
Error (164 bytes): Call to undefined method Leaf::z ... qqqqqqqqqqqqqqqqqqq...()
ArgumentCountError (175 bytes): Leaf::setYYYYYYYYYYYYYYYYYYYYYYY ... ctly 1 argument, 0 given
