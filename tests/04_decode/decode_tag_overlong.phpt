--TEST--
Decoder: a tag longer than ten bytes is a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('M', [1 => ['i', Korvel::TYPE_INT32]]);
register_shutdown_function(function () { echo "shutdown\n"; });
echo try_decode('M', '0801' . str_repeat('80', 10) . '01'), "\n";
echo "not reached\n";
?>
--EXPECTF--
Fatal error: php_korvel_decode_message failed. ReadVarint32FromArray returns NULL. in %s on line %d
shutdown
