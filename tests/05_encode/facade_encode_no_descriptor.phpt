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
caught RuntimeException: stdClass is not a message class: it has no static getDescriptor(). A message class extends KorvelMessage and returns its KorvelDescriptor from getDescriptor()
goes on
