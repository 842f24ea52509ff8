--TEST--
Message accessors: a prefix in other letter case is an undefined method
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['user_id' => 7]);
var_dump($m->getUserId());
$m->GetUserId();
echo "not reached\n";
?>
--EXPECTF--
int(7)

Fatal error: Call to undefined method M::GetUserId() in %s on line %d
