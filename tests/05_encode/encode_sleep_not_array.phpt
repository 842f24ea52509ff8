--TEST--
Encoder: a __sleep() that returns no array is a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Sleepy', [1 => field(Korvel::TYPE_INT32, 'a')], ['sleep' => true],
    'public function __sleep() { return "a"; }');
Korvel::encode(new Sleepy(['a' => 1]));
echo "not reached\n";
?>
--EXPECTF--
Fatal error: Korvel::encode(): php_korvel_execute_sleep failed. __sleep method have to return an array in %s on line %d
