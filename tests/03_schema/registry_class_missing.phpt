--TEST--
Registry: a class that does not exist ends the request with a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
spl_autoload_register(function ($class) {
    echo "autoload $class\n";
});
try {
    Korvel::decode('NoSuchMessage', "\x08\x01");
} catch (Throwable $e) {
    echo "caught ", get_class($e), "\n";
}
echo "not reached\n";
?>
--EXPECTF--
autoload NoSuchMessage

Fatal error: php_korvel_get_scheme_container failed. NoSuchMessage does find in %s on line %d
