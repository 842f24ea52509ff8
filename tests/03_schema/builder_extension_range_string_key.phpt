--TEST--
DescriptorBuilder: addExtensionRange refuses a fields array with a string key
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'a']));
$b->fields['name'] = new KorvelFieldDescriptor(['type' => 5, 'name' => 'b']);
$b->addField(200, new KorvelFieldDescriptor(['type' => 5, 'name' => 'c']));
foreach ([[10, 20], [150, 250]] as [$begin, $end]) {
    try {
        $b->addExtensionRange($begin, $end);
    } catch (InvalidArgumentException $e) {
        echo "$begin..$end: ", $e->getMessage(), "\n";
    }
}
var_dump($b->extension_ranges);

echo "-- argument parsing\n";
try {
    $b->addExtensionRange(1);
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
try {
    $b->addExtensionRange('a', 2);
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}

echo "-- an extension_ranges property set to null starts a new list\n";
$b = new KorvelDescriptorBuilder();
$b->extension_ranges = null;
$b->addExtensionRange(10, 20);
var_dump($b->extension_ranges);
?>
--EXPECT--
10..20: extension range expects long key.
150..250: extension range expects long key.
array(0) {
}
-- argument parsing
KorvelDescriptorBuilder::addExtensionRange() expects exactly 2 arguments, 1 given
KorvelDescriptorBuilder::addExtensionRange(): Argument #1 ($begin) must be of type int, string given
-- an extension_ranges property set to null starts a new list
array(1) {
  [0]=>
  array(2) {
    ["begin"]=>
    int(10)
    ["end"]=>
    int(20)
  }
}
