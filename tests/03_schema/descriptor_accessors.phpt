--TEST--
Descriptor: getName, getField and getFields hand out the same field descriptors every time
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
$b->setName('Person');
$given = new KorvelFieldDescriptor(['type' => 9, 'name' => 'UserName', 'default' => 'x', 'required' => true]);
$b->addField(3, $given);
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
$d = $b->build();
var_dump($d->getName());
$fields = $d->getFields();
var_dump(array_keys($fields));
var_dump($fields[3]);
var_dump($d->getField(3) === $fields[3], $d->getField(3) === $d->getField(3), $d->getField(3) === $given);
var_dump($d->getField(1)->getName(), $d->getField(1)->getType(), $d->getField(1)->isExtension());
var_dump($d->getField(2), $d->getField(0), $d->getField(-1));
try {
    $d->getField(3)->getDefault();
} catch (InvalidArgumentException $e) {
    echo $e->getMessage(), "\n";
}

echo "-- changing the returned array leaves the descriptor intact\n";
$fields[99] = 'x';
unset($fields[3]);
var_dump(array_keys($d->getFields()));
var_dump($d->getFields() === $d->getFields());

echo "-- a numeric string tag is accepted, other values are refused\n";
var_dump($d->getField('1')->getName());
try {
    $d->getField('one');
} catch (TypeError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
try {
    $d->getField();
} catch (ArgumentCountError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
?>
--EXPECTF--
string(6) "Person"
array(2) {
  [0]=>
  int(3)
  [1]=>
  int(1)
}
object(KorvelFieldDescriptor)#%d (4) {
  ["name":protected]=>
  string(8) "username"
  ["type":protected]=>
  int(9)
  ["extension":protected]=>
  bool(false)
  ["json_name":protected]=>
  string(8) "UserName"
}
bool(true)
bool(true)
bool(false)
string(2) "id"
int(5)
bool(false)
NULL
NULL
NULL
default does not have values
-- changing the returned array leaves the descriptor intact
array(2) {
  [0]=>
  int(3)
  [1]=>
  int(1)
}
bool(true)
-- a numeric string tag is accepted, other values are refused
string(2) "id"
TypeError: KorvelDescriptor::getField(): Argument #1 ($tag) must be of type int, string given
ArgumentCountError: KorvelDescriptor::getField() expects exactly 1 argument, 0 given
