--TEST--
Message accessors: a method name without a known prefix is an undefined method
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M();
$m->fetchId();
echo "not reached\n";
?>
--EXPECTF--
Fatal error: Call to undefined method M::fetchId() in %s on line %d
