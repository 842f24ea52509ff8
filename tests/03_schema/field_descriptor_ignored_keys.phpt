--TEST--
FieldDescriptor: integer keys, unknown keys, other letter cases and a non-string message are ignored
--EXTENSIONS--
korvel
--FILE--
<?php
$fd = new KorvelFieldDescriptor([
    0 => 'name',
    1 => 9,
    'Type' => 5,
    'NAME' => 'x',
    'label' => 'optional',
    'message' => 42,
    'name ' => 'y',
]);
var_dump($fd);

$fd = new KorvelFieldDescriptor(['message' => ['Foo'], 'type' => 11]);
var_dump($fd);
?>
--EXPECT--
object(KorvelFieldDescriptor)#1 (0) {
}
object(KorvelFieldDescriptor)#2 (1) {
  ["type":protected]=>
  int(11)
}
