--TEST--
FieldDescriptor: a non-array argument is refused by argument parsing and stores nothing
--EXTENSIONS--
korvel
--FILE--
<?php
foreach (['type', 5, null, new stdClass] as $arg) {
    try {
        new KorvelFieldDescriptor($arg);
    } catch (TypeError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
try {
    new KorvelFieldDescriptor([], []);
} catch (ArgumentCountError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
$fd = new KorvelFieldDescriptor(['name' => 'a']);
try {
    $fd->__construct('x');
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
var_dump($fd->getName());
try {
    $fd->getName(1);
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
TypeError: KorvelFieldDescriptor::__construct(): Argument #1 ($params) must be of type array, string given
TypeError: KorvelFieldDescriptor::__construct(): Argument #1 ($params) must be of type array, int given
TypeError: KorvelFieldDescriptor::__construct(): Argument #1 ($params) must be of type array, null given
TypeError: KorvelFieldDescriptor::__construct(): Argument #1 ($params) must be of type array, stdClass given
ArgumentCountError: KorvelFieldDescriptor::__construct() expects at most 1 argument, 2 given
KorvelFieldDescriptor::__construct(): Argument #1 ($params) must be of type array, string given
string(1) "a"
KorvelFieldDescriptor::getName() expects exactly 0 arguments, 1 given
