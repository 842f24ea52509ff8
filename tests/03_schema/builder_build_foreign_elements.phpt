--TEST--
DescriptorBuilder: build() refuses fields that PHP code put into the public array by hand
--EXTENSIONS--
korvel
--FILE--
<?php
$cases = [
    'string key' => ['name' => new KorvelFieldDescriptor(['type' => 5, 'name' => 'a'])],
    'number 0' => [0 => new KorvelFieldDescriptor(['type' => 5, 'name' => 'a'])],
    'number too large' => [536870912 => new KorvelFieldDescriptor(['type' => 5, 'name' => 'a'])],
    'not an object' => [1 => 'a'],
    'another object' => [1 => new stdClass],
];
foreach ($cases as $label => $fields) {
    $b = new KorvelDescriptorBuilder();
    $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'ok', 'default' => 'x']));
    $b->fields += $fields;
    try {
        var_dump($b->build());
    } catch (Exception $e) {
        echo "$label: ", get_class($e), ": ", $e->getMessage(), "\n";
    }
}

echo "-- a reference held on the fields array is followed\n";
$b = new KorvelDescriptorBuilder();
$ref = &$b->fields;
$ref[4] = new KorvelFieldDescriptor(['type' => 5, 'name' => 'four']);
$b->addField(5, new KorvelFieldDescriptor(['type' => 5, 'name' => 'five']));
var_dump(array_keys($ref), array_keys($b->build()->getFields()));
?>
--EXPECT--
string key: InvalidArgumentException: index should be in 1 - 536870911
number 0: InvalidArgumentException: index should be in 1 - 536870911
number too large: InvalidArgumentException: index should be in 1 - 536870911
not an object: InvalidArgumentException: field 1 expects KorvelFieldDescriptor
another object: InvalidArgumentException: field 1 expects KorvelFieldDescriptor
-- a reference held on the fields array is followed
array(2) {
  [0]=>
  int(4)
  [1]=>
  int(5)
}
array(2) {
  [0]=>
  int(4)
  [1]=>
  int(5)
}
