--TEST--
PHPMessageOptions: setSinglePropertyName stores the name up to its first NUL byte
--EXTENSIONS--
korvel
--FILE--
<?php
$o = new KorvelPHPMessageOptions();
$o->setSinglePropertyName('values');
var_dump($o->single_property_name);
$o->setSinglePropertyName("data\0tail");
var_dump($o->single_property_name);
$o->setSinglePropertyName(42);
var_dump($o->single_property_name);
try {
    $o->setSinglePropertyName(new stdClass);
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($o->single_property_name);
?>
--EXPECT--
string(6) "values"
string(4) "data"
string(2) "42"
Error: Object of class stdClass could not be converted to string
string(2) "42"
