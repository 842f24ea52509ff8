--TEST--
FieldDescriptor: name and message are kept up to their first NUL byte, the default whole
--EXTENSIONS--
korvel
--FILE--
<?php
$fd = new KorvelFieldDescriptor([
    'name' => "user\0id",
    'message' => "Foo\0Bar",
    'default' => "a\0b",
]);
var_dump($fd->getName(), bin2hex($fd->getDefault()));
$props = (array)$fd;
var_dump($props["\0*\0message"]);
?>
--EXPECT--
string(4) "user"
string(6) "610062"
string(3) "Foo"
