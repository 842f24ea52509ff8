--TEST--
Encoder: a singular field marked packable is a fatal error when it is written
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Odd', [1 => field(Korvel::TYPE_INT32, 'a', ['packable' => true]), 2 => field(Korvel::TYPE_INT32, 'b')]);
// The field is refused before its value is looked at, so even a null value ends the request.
(new Odd(['b' => 1]))->serializeToString();
echo "not reached\n";
?>
--EXPECTF--
Fatal error: KorvelMessage::serializeToString(): php_korvel_encode_element_packed called non repeated scheme. this is bug in %s on line %d
