--TEST--
DescriptorBuilder: a taken field number is refused, or silently kept with force_add
--EXTENSIONS--
korvel
--FILE--
<?php
$first = new KorvelFieldDescriptor(['type' => 5, 'name' => 'first']);
$second = new KorvelFieldDescriptor(['type' => 9, 'name' => 'second']);
$b = new KorvelDescriptorBuilder();
$b->addField(7, $first);
$before = $b->fields;
try {
    $b->addField(7, $second);
} catch (Exception $e) {
    echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
}
try {
    $b->addField(7, $second, false);
} catch (Exception $e) {
    echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
}
var_dump($b->fields === $before);
$b->addField(7, $second, true);
var_dump($b->fields[7] === $first, count($b->fields));
var_dump($b->build()->getField(7)->getName());

echo "-- the same descriptor under two numbers is one object\n";
$b->addField(8, $first);
var_dump($b->fields[8] === $b->fields[7]);

echo "-- a copy of the fields array taken before is not changed\n";
$copy = $b->fields;
$b->addField(9, $second);
var_dump(array_keys($copy), array_keys($b->fields));
?>
--EXPECT--
RuntimeException (0): tag number `7` has already registered.
RuntimeException (0): tag number `7` has already registered.
bool(true)
bool(true)
int(1)
string(5) "first"
-- the same descriptor under two numbers is one object
bool(true)
-- a copy of the fields array taken before is not changed
array(2) {
  [0]=>
  int(7)
  [1]=>
  int(8)
}
array(3) {
  [0]=>
  int(7)
  [1]=>
  int(8)
  [2]=>
  int(9)
}
