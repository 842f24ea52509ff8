--TEST--
DescriptorBuilder: setName keeps a non-empty name, getName reads the property as a string
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
var_dump($b->getName());
$b->setName('Person');
var_dump($b->getName(), $b->name);
$b->setName('');
var_dump($b->getName());
$b->setName(12);
var_dump($b->name);
$b->setName("a\0b");
var_dump(bin2hex($b->getName()), bin2hex($b->build()->getName()));

echo "-- a non-string name property\n";
$b->name = 42;
var_dump($b->getName());
$b->name = null;
var_dump($b->getName());
$b->name = 42;
var_dump($b->build()->getName());

echo "-- argument parsing\n";
try {
    $b->setName([]);
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
try {
    $b->setName();
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
string(0) ""
string(6) "Person"
string(6) "Person"
string(6) "Person"
string(2) "12"
string(6) "610062"
string(6) "610062"
-- a non-string name property
string(2) "42"
string(0) ""
string(0) ""
-- argument parsing
KorvelDescriptorBuilder::setName(): Argument #1 ($name) must be of type string, array given
KorvelDescriptorBuilder::setName() expects exactly 1 argument, 0 given
