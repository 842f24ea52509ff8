--TEST--
Message accessors: a method name without a known prefix (or with one in other letter case) is an undefined method
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['user_id' => 7]);
var_dump($m->getUserId());
foreach (['fetchId', 'GetUserId', 'SETUserId', 'toString', '_'] as $method) {
    try {
        $m->$method();
        echo "$method: no error\n";
    } catch (Error $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
var_dump($m->getUserId());
?>
--EXPECT--
int(7)
Error: Call to undefined method M::fetchId()
Error: Call to undefined method M::GetUserId()
Error: Call to undefined method M::SETUserId()
Error: Call to undefined method M::toString()
Error: Call to undefined method M::_()
int(7)
