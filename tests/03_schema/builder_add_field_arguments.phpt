--TEST--
DescriptorBuilder: addField takes a field descriptor or a subclass of it, and nothing else
--EXTENSIONS--
korvel
--FILE--
<?php
class MyField extends KorvelFieldDescriptor {}
$b = new KorvelDescriptorBuilder();
$b->addField(1, new MyField(['type' => 5, 'name' => 'a']));
foreach ([new stdClass, 'field', null, ['type' => 5]] as $bad) {
    try {
        $b->addField(2, $bad);
    } catch (TypeError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
try {
    $b->addField(2);
} catch (ArgumentCountError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
try {
    $b->addField('two', new MyField([]));
} catch (TypeError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump(array_keys($b->fields));
var_dump($b->build()->getField(1)->getName());

echo "-- a fields property that PHP code removed makes addField do nothing\n";
$b->fields = null;
$b->addField(3, new MyField([]));
var_dump($b->fields);
unset($b->fields);
$b->addField(3, new MyField([]));
var_dump(isset($b->fields));
?>
--EXPECT--
TypeError: KorvelDescriptorBuilder::addField(): Argument #2 ($field) must be of type KorvelFieldDescriptor, stdClass given
TypeError: KorvelDescriptorBuilder::addField(): Argument #2 ($field) must be of type KorvelFieldDescriptor, string given
TypeError: KorvelDescriptorBuilder::addField(): Argument #2 ($field) must be of type KorvelFieldDescriptor, null given
TypeError: KorvelDescriptorBuilder::addField(): Argument #2 ($field) must be of type KorvelFieldDescriptor, array given
ArgumentCountError: KorvelDescriptorBuilder::addField() expects at least 2 arguments, 1 given
TypeError: KorvelDescriptorBuilder::addField(): Argument #1 ($index) must be of type int, string given
array(1) {
  [0]=>
  int(1)
}
string(1) "a"
-- a fields property that PHP code removed makes addField do nothing
NULL
bool(false)
