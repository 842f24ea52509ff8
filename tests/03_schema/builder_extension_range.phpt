--TEST--
DescriptorBuilder: addExtensionRange checks its bounds in a fixed order and appends accepted ranges
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'a']));
$b->addField(5, new KorvelFieldDescriptor(['type' => 5, 'name' => 'b']));
$cases = [
    [100, 100], [100, 99], [0, 536870913], [100, 536870913], [0, 10], [-5, 10], [-10, -5],
    [5, 10], [1, 1000], [1, 5], [5, 5], [4, 5],
    [2, 4], [100, 536870912], [150, 300], [6, 7],
];
foreach ($cases as [$begin, $end]) {
    $before = $b->extension_ranges;
    try {
        $b->addExtensionRange($begin, $end);
        echo "$begin..$end: added\n";
    } catch (Exception $e) {
        echo "$begin..$end: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(),
            $b->extension_ranges === $before ? " [unchanged]" : " [CHANGED]", "\n";
    }
}
var_dump($b->extension_ranges);

echo "-- fields added after a range are not checked against it\n";
$b->addField(3, new KorvelFieldDescriptor(['type' => 5, 'name' => 'c']));
var_dump(array_keys($b->fields));
ob_start();
$b->build()->dump();
echo strstr(ob_get_clean(), '  "extension_ranges"');
?>
--EXPECT--
100..100: InvalidArgumentException (0): range end must be bigger than range begin. [unchanged]
100..99: InvalidArgumentException (0): range end must be bigger than range begin. [unchanged]
0..536870913: InvalidArgumentException (0): range end must be smaller than 536870912 [unchanged]
100..536870913: InvalidArgumentException (0): range end must be smaller than 536870912 [unchanged]
0..10: InvalidArgumentException (0): range must be greater than zero [unchanged]
-5..10: InvalidArgumentException (0): range must be greater than zero [unchanged]
-10..-5: InvalidArgumentException (0): range must be greater than zero [unchanged]
5..10: InvalidArgumentException (0): extension range must be greater than existing tag number [unchanged]
1..1000: InvalidArgumentException (0): extension range must be greater than existing tag number [unchanged]
1..5: InvalidArgumentException (0): extension range must be greater than existing tag number [unchanged]
5..5: InvalidArgumentException (0): range end must be bigger than range begin. [unchanged]
4..5: InvalidArgumentException (0): extension range must be greater than existing tag number [unchanged]
2..4: added
100..536870912: added
150..300: added
6..7: added
array(4) {
  [0]=>
  array(2) {
    ["begin"]=>
    int(2)
    ["end"]=>
    int(4)
  }
  [1]=>
  array(2) {
    ["begin"]=>
    int(100)
    ["end"]=>
    int(536870912)
  }
  [2]=>
  array(2) {
    ["begin"]=>
    int(150)
    ["end"]=>
    int(300)
  }
  [3]=>
  array(2) {
    ["begin"]=>
    int(6)
    ["end"]=>
    int(7)
  }
}
-- fields added after a range are not checked against it
array(3) {
  [0]=>
  int(1)
  [1]=>
  int(5)
  [2]=>
  int(3)
}
  "extension_ranges": {
    "0": {
      begin: 2,
      end: 4,
    },
    "1": {
      begin: 100,
      end: 536870912,
    },
    "2": {
      begin: 150,
      end: 300,
    },
    "3": {
      begin: 6,
      end: 7,
    }
  }
}
