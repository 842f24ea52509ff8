--TEST--
FieldDescriptor: settings are converted and kept as protected properties, the caller's array unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
$params = [
    'type' => '9',
    'name' => 'UserName',
    'required' => 1,
    'optional' => 0,
    'repeated' => 'yes',
    'packable' => '',
    'extension' => [1],
    'message' => 'Foo',
    'default' => ['a' => 1],
];
$copy = $params;
$fd = new KorvelFieldDescriptor($params);
var_dump($fd);
var_dump($params === $copy);
var_dump($fd->getType(), $fd->getName(), $fd->getDefault(), $fd->isExtension());

echo "-- alias\n";
$fd = new Korvel\FieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id']);
var_dump(get_class($fd), $fd->getType());

echo "-- no argument stores nothing\n";
var_dump(new KorvelFieldDescriptor());
var_dump(new KorvelFieldDescriptor([]));
?>
--EXPECT--
object(KorvelFieldDescriptor)#1 (9) {
  ["type":protected]=>
  int(9)
  ["name":protected]=>
  string(8) "UserName"
  ["required":protected]=>
  bool(true)
  ["optional":protected]=>
  bool(false)
  ["repeated":protected]=>
  bool(true)
  ["packable":protected]=>
  bool(false)
  ["extension":protected]=>
  bool(true)
  ["message":protected]=>
  string(3) "Foo"
  ["default":protected]=>
  array(1) {
    ["a"]=>
    int(1)
  }
}
bool(true)
int(9)
string(8) "UserName"
array(1) {
  ["a"]=>
  int(1)
}
bool(true)
-- alias
string(21) "KorvelFieldDescriptor"
int(5)
-- no argument stores nothing
object(KorvelFieldDescriptor)#1 (0) {
}
object(KorvelFieldDescriptor)#1 (0) {
}
