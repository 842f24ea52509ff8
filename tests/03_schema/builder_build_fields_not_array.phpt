--TEST--
DescriptorBuilder: build() returns null without an exception when the fields property is not an array
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([null, 'fields', 5, new stdClass] as $value) {
    $b = new KorvelDescriptorBuilder();
    $b->fields = $value;
    var_dump($b->build());
}
$b = new KorvelDescriptorBuilder();
unset($b->fields);
var_dump($b->build());
?>
--EXPECT--
NULL
NULL
NULL
NULL
NULL
