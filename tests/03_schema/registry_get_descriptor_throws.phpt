--TEST--
Registry: an exception thrown by getDescriptor() ends the request as an uncaught-exception fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    public static function getDescriptor()
    {
        throw new LogicException('no descriptor today');
    }
}
try {
    new Foo();
} catch (Throwable $e) {
    echo "caught ", get_class($e), "\n";
}
echo "not reached\n";
?>
--EXPECTF--
Fatal error: Uncaught LogicException: no descriptor today in %s:%d
Stack trace:
#0 [internal function]: Foo::getDescriptor()
#1 %s(%d): KorvelMessage->__construct()
#2 {main}
  thrown in %s on line %d
