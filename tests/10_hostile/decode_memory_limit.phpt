--TEST--
Hostile input: a decode that needs more than the memory limit ends the request with the engine's fatal error
--SKIPIF--
<?php if (getenv('USE_ZEND_ALLOC') === '0') die('skip the memory limit needs the engine allocator'); ?>
--EXTENSIONS--
korvel
--INI--
memory_limit=128M
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('H', [1 => hf_repeated(Korvel::TYPE_INT32, 'p', ['packable' => true])], ['unknown' => true]);
register_shutdown_function(function () {
    echo "shutdown ran\n";
});
// Eight million one-byte elements: 8 MiB of input, 128 MiB of array once decoded.
$bytes = wkey(1, 2) . varint(8 << 20) . str_repeat("\x01", 8 << 20);
$m = Korvel::decode('H', $bytes);
echo "not reached\n";
?>
--EXPECTF--
Fatal error: Allowed memory size of 134217728 bytes exhausted %s
shutdown ran
