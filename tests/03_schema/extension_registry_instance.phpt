--TEST--
ExtensionRegistry: one instance per request, which PHP code can neither construct nor clone
--EXTENSIONS--
korvel
--FILE--
<?php
$r = KorvelExtensionRegistry::getInstance();
var_dump(get_class($r), $r === KorvelExtensionRegistry::getInstance(), $r === Korvel\ExtensionRegistry::getInstance());
var_dump($r);
unset($r);
var_dump(KorvelExtensionRegistry::getInstance() instanceof KorvelExtensionRegistry);
try {
    new KorvelExtensionRegistry();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
try {
    $copy = clone KorvelExtensionRegistry::getInstance();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump((new ReflectionClass('KorvelExtensionRegistry'))->isFinal());
?>
--EXPECT--
string(23) "KorvelExtensionRegistry"
bool(true)
bool(true)
object(KorvelExtensionRegistry)#1 (0) {
}
bool(true)
Error: Call to private KorvelExtensionRegistry::__construct() from global scope
Error: Trying to clone an uncloneable object of class KorvelExtensionRegistry
bool(true)
