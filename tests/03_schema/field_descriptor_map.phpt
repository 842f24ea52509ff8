--TEST--
FieldDescriptor: map takes an integer, bool or string key and any value type but group; bad maps throw
--EXTENSIONS--
korvel
--FILE--
<?php
$accepted = [];
for ($key = 0; $key <= 19; $key++) {
    try {
        new KorvelFieldDescriptor(['map' => ['key' => $key, 'value' => Korvel::TYPE_INT32]]);
        $accepted[] = $key;
    } catch (InvalidArgumentException $e) {
    }
}
echo "key types: ", implode(' ', $accepted), "\n";
$accepted = [];
for ($value = 0; $value <= 19; $value++) {
    try {
        new KorvelFieldDescriptor(['map' => ['key' => Korvel::TYPE_STRING, 'value' => $value, 'message' => 'M']]);
        $accepted[] = $value;
    } catch (InvalidArgumentException $e) {
    }
}
echo "value types: ", implode(' ', $accepted), "\n";

foreach ([
    'not an array' => 5,
    'no key' => ['value' => Korvel::TYPE_INT32],
    'float key' => ['key' => Korvel::TYPE_FLOAT, 'value' => Korvel::TYPE_INT32],
    'key given as array' => ['key' => [9], 'value' => Korvel::TYPE_INT32],
    'no value' => ['key' => Korvel::TYPE_STRING],
    'group value' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_GROUP],
    'message value without class' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_MESSAGE],
] as $case => $map) {
    try {
        new KorvelFieldDescriptor(['map' => $map]);
        echo "$case: accepted\n";
    } catch (Exception $e) {
        echo "$case: ", get_class($e), ": ", $e->getMessage(), "\n";
    }
}

echo "-- stored normalised: types as integers, the class only for message values\n";
var_dump((new KorvelFieldDescriptor(['map' => ['key' => '9', 'value' => 11, 'message' => 'Sub', 'extra' => 1]]))->getMap());
var_dump((new KorvelFieldDescriptor(['map' => ['value' => 1, 'key' => 8, 'message' => 'Sub']]))->getMap());
?>
--EXPECT--
key types: 3 4 5 6 7 8 9 13 15 16 17 18
value types: 1 2 3 4 5 6 7 8 9 11 12 13 14 15 16 17 18
not an array: InvalidArgumentException: KorvelFieldDescriptor: map should be an array of key and value types
no key: InvalidArgumentException: KorvelFieldDescriptor: map key type should be an integer, bool or string type
float key: InvalidArgumentException: KorvelFieldDescriptor: map key type should be an integer, bool or string type
key given as array: InvalidArgumentException: KorvelFieldDescriptor: map key type should be an integer, bool or string type
no value: InvalidArgumentException: KorvelFieldDescriptor: map value type should be in 1 - 18. group type does not supported
group value: InvalidArgumentException: KorvelFieldDescriptor: map value type should be in 1 - 18. group type does not supported
message value without class: InvalidArgumentException: KorvelFieldDescriptor: map of message values needs its message class
-- stored normalised: types as integers, the class only for message values
array(3) {
  ["key"]=>
  int(9)
  ["value"]=>
  int(11)
  ["message"]=>
  string(3) "Sub"
}
array(2) {
  ["key"]=>
  int(8)
  ["value"]=>
  int(1)
}
