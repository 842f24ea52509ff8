--TEST--
Descriptor: a descriptor without name, fields or ranges dumps empty blocks and answers empty values
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
$d = $b->build();
$d->dump();
var_dump($d->getName(), $d->getFields(), $d->getField(1));
?>
--EXPECT--
{
  "name": "",
  "fields": {
  }
  "extension_ranges": {
  }
}
string(0) ""
array(0) {
}
NULL
