--TEST--
FieldDescriptor: a name given as another kind of value is converted as PHP converts it to a string
--EXTENSIONS--
korvel
--FILE--
<?php
class Named { public function __toString(): string { return "fromObject"; } }
foreach ([12, 1.5, true, new Named()] as $name) {
    var_dump((new KorvelFieldDescriptor(['name' => $name]))->getName());
}
try {
    new KorvelFieldDescriptor(['name' => new stdClass, 'type' => 5]);
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
?>
--EXPECT--
string(2) "12"
string(3) "1.5"
string(1) "1"
string(10) "fromObject"
Error: Object of class stdClass could not be converted to string
