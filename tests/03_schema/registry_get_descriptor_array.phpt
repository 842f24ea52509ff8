--TEST--
Registry: a getDescriptor() returning an array ends the request with a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    public static function getDescriptor()
    {
        return [1 => ['type' => 5, 'name' => 'id']];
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
Fatal error: php_korvel_get_scheme_container no longer support array based descriptor in %s on line %d
