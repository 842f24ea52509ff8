--TEST--
Registry: a class without a getDescriptor() method ends the request with a fatal error
--EXTENSIONS--
korvel
--FILE--
<?php
class Plain {}
try {
    Korvel::decode('Plain', "\x08\x01");
} catch (Throwable $e) {
    echo "caught ", get_class($e), "\n";
}
echo "not reached\n";
?>
--EXPECTF--
Fatal error: php_korvel_get_scheme_container failed. Plain does not have getDescriptor method in %s on line %d
