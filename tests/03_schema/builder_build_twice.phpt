--TEST--
DescriptorBuilder: each build() makes a new descriptor with its own container and leaves the builder unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
$b = new KorvelDescriptorBuilder();
$b->setName('A');
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'a']));
$snapshot = serialize($b);
$first = $b->build();
var_dump(serialize($b) === $snapshot);
$b->setName('B');
$b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'b']));
$b->addExtensionRange(10, 20);
$b->getOptions()->getExtension('php')->setUseSingleProperty(true);
$second = $b->build();
var_dump($first !== $second);
$first->dump();
$second->dump();
unset($second);
$first->dump();
var_dump(count($first->getFields()));
?>
--EXPECT--
bool(true)
bool(true)
{
  "name": "A",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "a",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
  }
}
{
  "name": "B",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "a",
      repeated: false,
      packed: false
    },
    "2": {
      type: "TYPE_STRING",
      name: "b",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
    "0": {
      begin: 10,
      end: 20,
    }
  }
}
{
  "name": "A",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "a",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
  }
}
int(1)
