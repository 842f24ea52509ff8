--TEST--
DescriptorBuilder: addField accepts field numbers 1 to 536870911 and refuses others, leaving the builder unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
$fd = new KorvelFieldDescriptor(['type' => 5, 'name' => 'a']);
$b = new KorvelDescriptorBuilder();
foreach ([1, 536870911, 0, -1, 536870912, PHP_INT_MAX, PHP_INT_MIN, 4294967297] as $index) {
    $before = $b->fields;
    try {
        $b->addField($index, $fd);
        echo "$index: added\n";
    } catch (Exception $e) {
        echo "$index: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(),
            $b->fields === $before ? " [unchanged]" : " [CHANGED]", "\n";
    }
}
var_dump(array_keys($b->fields));
var_dump($b->fields[1] === $fd, $b->fields[536870911] === $fd);
?>
--EXPECT--
1: added
536870911: added
0: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
-1: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
536870912: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
9223372036854775807: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
-9223372036854775808: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
4294967297: InvalidArgumentException (0): index should be in 1 - 536870911 [unchanged]
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(536870911)
}
bool(true)
bool(true)
