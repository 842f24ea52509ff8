--TEST--
Descriptor: PHP code can neither construct nor clone a descriptor
--EXTENSIONS--
korvel
--FILE--
<?php
try {
    new KorvelDescriptor();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
try {
    new Korvel\Descriptor();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
$d = (new KorvelDescriptorBuilder())->build();
try {
    $copy = clone $d;
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($d instanceof Korvel\Descriptor);
?>
--EXPECT--
Error: Call to private KorvelDescriptor::__construct() from global scope
Error: Call to private KorvelDescriptor::__construct() from global scope
Error: Trying to clone an uncloneable object of class KorvelDescriptor
bool(true)
