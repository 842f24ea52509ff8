--TEST--
FieldDescriptor: calling the constructor again replaces the settings the new array names
--EXTENSIONS--
korvel
--FILE--
<?php
$fd = new KorvelFieldDescriptor(['type' => 5, 'name' => 'a', 'default' => 1]);
$fd->__construct(['name' => 'b', 'repeated' => true]);
var_dump($fd);
?>
--EXPECT--
object(KorvelFieldDescriptor)#1 (4) {
  ["type":protected]=>
  int(5)
  ["name":protected]=>
  string(1) "b"
  ["default":protected]=>
  int(1)
  ["repeated":protected]=>
  bool(true)
}
