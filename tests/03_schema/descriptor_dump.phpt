--TEST--
Descriptor: dump() prints name, fields in scheme order and extension ranges in its fixed text form
--EXTENSIONS--
korvel
--FILE--
<?php
class Nested extends KorvelMessage { public static function getDescriptor() { return null; } }
$b = new KorvelDescriptorBuilder();
$b->setName('Tutorial.Person');
$b->addField(2, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'UserName']));
$b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id',
    'repeated' => true, 'packable' => true]));
$b->addField(5, new KorvelFieldDescriptor(['type' => Korvel::TYPE_MESSAGE, 'name' => 'child',
    'message' => 'nested', 'repeated' => 1]));
$b->addField(7, new KorvelFieldDescriptor(['type' => Korvel::TYPE_ENUM, 'name' => 'kind']));
$b->addField(9, new KorvelFieldDescriptor(['type' => Korvel::TYPE_SINT64, 'name' => 'delta',
    'packable' => true]));
$b->addExtensionRange(100, 199);
$b->addExtensionRange(1000, 536870912);
$d = $b->build();
$d->dump();
var_dump($d->dump());
?>
--EXPECT--
{
  "name": "Tutorial.Person",
  "fields": {
    "2": {
      type: "TYPE_STRING",
      name: "username",
      repeated: false,
      packed: false
    },
    "1": {
      type: "TYPE_INT32",
      name: "id",
      repeated: true,
      packed: true
    },
    "5": {
      type: "TYPE_MESSAGE",
      name: "child",
      message: "Nested",
      repeated: true,
      packed: false
    },
    "7": {
      type: "TYPE_ENUM",
      name: "kind",
      repeated: false,
      packed: false
    },
    "9": {
      type: "TYPE_SINT64",
      name: "delta",
      repeated: false,
      packed: true
    }
  }
  "extension_ranges": {
    "0": {
      begin: 100,
      end: 199,
    },
    "1": {
      begin: 1000,
      end: 536870912,
    }
  }
}
{
  "name": "Tutorial.Person",
  "fields": {
    "2": {
      type: "TYPE_STRING",
      name: "username",
      repeated: false,
      packed: false
    },
    "1": {
      type: "TYPE_INT32",
      name: "id",
      repeated: true,
      packed: true
    },
    "5": {
      type: "TYPE_MESSAGE",
      name: "child",
      message: "Nested",
      repeated: true,
      packed: false
    },
    "7": {
      type: "TYPE_ENUM",
      name: "kind",
      repeated: false,
      packed: false
    },
    "9": {
      type: "TYPE_SINT64",
      name: "delta",
      repeated: false,
      packed: true
    }
  }
  "extension_ranges": {
    "0": {
      begin: 100,
      end: 199,
    },
    "1": {
      begin: 1000,
      end: 536870912,
    }
  }
}
NULL
