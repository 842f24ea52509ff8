--TEST--
Korvel::encode: an object whose class has no getDescriptor() throws RuntimeException
--EXTENSIONS--
korvel
--FILE--
<?php
try {
    Korvel::encode(new stdClass());
} catch (Throwable $e) {
    echo "caught ", get_class($e), ": ", $e->getMessage(), "\n";
}
echo "goes on\n";
?>
--EXPECT--
caught RuntimeException: php_korvel_get_scheme_container failed. stdClass does not have getDescriptor method
goes on
