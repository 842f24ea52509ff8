--TEST--
DescriptorBuilder: build() keeps the order of the addField calls, in schemes and in the descriptor's fields
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
foreach ([3 => 'Third', 1 => 'first', 2 => 'SECOND'] as $tag => $name) {
    $b->addField($tag, new KorvelFieldDescriptor(['type' => 9, 'name' => $name]));
}
$d = $b->build();
ob_start();
$d->dump();
preg_match_all('/"(\d+)": \{\n      type: "\w+",\n      name: "(\w+)"/', ob_get_clean(), $m, PREG_SET_ORDER);
foreach ($m as [, $tag, $name]) {
    echo "scheme $tag $name\n";
}
foreach ($d->getFields() as $tag => $field) {
    echo "field $tag ", $field->getName(), " ", $field->getType(), "\n";
}
?>
--EXPECT--
scheme 3 third
scheme 1 first
scheme 2 second
field 3 third 9
field 1 first 9
field 2 second 9
