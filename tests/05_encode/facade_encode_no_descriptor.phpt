--TEST--
Korvel::encode: an object whose class has no getDescriptor() ends the request with a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
register_shutdown_function(function () { echo "shutdown\n"; });
try {
    Korvel::encode(new stdClass());
} catch (Throwable $e) {
    echo "caught ", get_class($e), "\n";
}
echo "not reached\n";
?>
--EXPECTF--
Fatal error: php_korvel_get_scheme_container failed. stdClass does not have getDescriptor method in %s on line %d
shutdown
