--TEST--
Enum: the builder keeps the first value under a name, refuses a second one unless force_add, and builds copies
--EXTENSIONS--
korvel
--FILE--
<?php
$red = new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => 1]);
$b = new Korvel\EnumDescriptorBuilder();
var_dump($b);
$b->addValue($red);
$b->addValue(new KorvelEnumValueDescriptor(['name' => 'GREEN', 'value' => 2]));
$snapshot = serialize($b);
try {
    $b->addValue(new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => 9]));
} catch (Exception $e) {
    echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
}
var_dump(serialize($b) === $snapshot);
$b->addValue(new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => 9]), true);
var_dump(serialize($b) === $snapshot);

$first = $b->build();
$second = $b->build();
var_dump($first);
var_dump($first !== $second, $first == $second);
var_dump(serialize($b) === $snapshot);

echo "-- a builder with no values builds an empty enumeration\n";
var_dump((new KorvelEnumDescriptorBuilder())->build());

echo "-- argument parsing\n";
try {
    $b->addValue(new stdClass);
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
try {
    $b->addValue();
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
try {
    new KorvelEnumDescriptor();
} catch (Error $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECTF--
object(KorvelEnumDescriptorBuilder)#%d (1) {
  ["values":protected]=>
  array(0) {
  }
}
RuntimeException (0): name `RED` has already registered.
bool(true)
bool(true)
object(KorvelEnumDescriptor)#%d (1) {
  ["values":protected]=>
  array(2) {
    ["RED"]=>
    int(1)
    ["GREEN"]=>
    int(2)
  }
}
bool(true)
bool(true)
bool(true)
-- a builder with no values builds an empty enumeration
object(KorvelEnumDescriptor)#%d (1) {
  ["values":protected]=>
  array(0) {
  }
}
-- argument parsing
KorvelEnumDescriptorBuilder::addValue(): Argument #1 ($value) must be of type KorvelEnumValueDescriptor, stdClass given
KorvelEnumDescriptorBuilder::addValue() expects at least 1 argument, 0 given
Call to private KorvelEnumDescriptor::__construct() from global scope
