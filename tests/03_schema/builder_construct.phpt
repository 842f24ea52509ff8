--TEST--
DescriptorBuilder: a new builder holds no name, no fields, its own options object and no ranges
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new Korvel\DescriptorBuilder();
var_dump(get_class($b));
var_dump($b);
var_dump($b->getName());
var_dump($b->getOptions() === $b->options, $b->getOptions() === $b->getOptions());
var_dump(get_class($b->getOptions()));
var_dump((new ReflectionClass('KorvelDescriptorBuilder'))->getDefaultProperties());
?>
--EXPECT--
string(23) "KorvelDescriptorBuilder"
object(KorvelDescriptorBuilder)#1 (4) {
  ["name"]=>
  NULL
  ["fields"]=>
  array(0) {
  }
  ["options"]=>
  object(KorvelMessageOptions)#2 (1) {
    ["extensions"]=>
    array(0) {
    }
  }
  ["extension_ranges"]=>
  array(0) {
  }
}
string(0) ""
bool(true)
bool(true)
string(20) "KorvelMessageOptions"
array(4) {
  ["name"]=>
  NULL
  ["fields"]=>
  NULL
  ["options"]=>
  NULL
  ["extension_ranges"]=>
  NULL
}
