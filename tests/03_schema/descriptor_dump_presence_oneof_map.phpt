--TEST--
Descriptor: dump() and the published fields show implicit presence, oneofs, maps, JSON names and native values only where set
--EXTENSIONS--
korvel
--FILE--
<?php
class Sub extends KorvelMessage {
    public static function getDescriptor() { return (new KorvelDescriptorBuilder())->build(); }
}
$b = new KorvelDescriptorBuilder();
$b->setName('T');
$b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'count', 'implicit_presence' => true]));
// A oneof member has explicit presence whatever its descriptor says.
$b->addField(2, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'text', 'oneof' => 'choice',
    'implicit_presence' => true]));
$b->addField(3, new KorvelFieldDescriptor(['type' => Korvel::TYPE_MESSAGE, 'name' => 'sub', 'message' => 'Sub',
    'oneof' => 'choice']));
// Implicit presence applies to singular scalars only.
$b->addField(4, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'list', 'repeated' => true,
    'implicit_presence' => true]));
$b->addField(5, new KorvelFieldDescriptor(['type' => Korvel::TYPE_MESSAGE, 'name' => 'child', 'message' => 'Sub',
    'implicit_presence' => true]));
$b->addField(6, new KorvelFieldDescriptor(['type' => Korvel::TYPE_MESSAGE, 'name' => 'by_name',
    'map' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_MESSAGE, 'message' => 'sub']]));
// A map is repeated, never packed, whatever its descriptor's other keys say.
$b->addField(7, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'flags', 'packable' => true,
    'map' => ['key' => Korvel::TYPE_BOOL, 'value' => Korvel::TYPE_DOUBLE]]));
$b->addField(8, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'user_name', 'json_name' => 'login']));
$b->addField(9, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'same_json', 'json_name' => 'sameJson',
    'oneof' => 'other']));
$b->getOptions()->getExtension('php')->setNativeValues(true);
$d = $b->build();
$d->dump();
foreach ($d->getFields() as $number => $field) {
    echo $number, ' ', json_encode([$field->getImplicitPresence(), $field->getOneof(), $field->getJsonName(),
        $field->getMap()]), "\n";
}

echo "-- a oneof member can not be repeated\n";
foreach ([['repeated' => true], ['map' => ['key' => Korvel::TYPE_INT32, 'value' => Korvel::TYPE_INT32]]] as $extra) {
    $b = new KorvelDescriptorBuilder();
    $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'a', 'oneof' => 'o'] + $extra));
    try {
        var_dump($b->build());
    } catch (InvalidArgumentException $e) {
        echo $e->getMessage(), "\n";
    }
}
echo "-- the class of message values is resolved when the type is built\n";
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['name' => 'm', 'map' => ['key' => 9, 'value' => 11, 'message' => 'Missing']]));
try {
    $b->build();
} catch (RuntimeException $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
{
  "name": "T",
  "native_values": true,
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "count",
      implicit_presence: true,
      repeated: false,
      packed: false
    },
    "2": {
      type: "TYPE_STRING",
      name: "text",
      oneof: "choice",
      repeated: false,
      packed: false
    },
    "3": {
      type: "TYPE_MESSAGE",
      name: "sub",
      message: "Sub",
      oneof: "choice",
      repeated: false,
      packed: false
    },
    "4": {
      type: "TYPE_INT32",
      name: "list",
      repeated: true,
      packed: false
    },
    "5": {
      type: "TYPE_MESSAGE",
      name: "child",
      message: "Sub",
      repeated: false,
      packed: false
    },
    "6": {
      type: "TYPE_MESSAGE",
      name: "by_name",
      map: {key: "TYPE_STRING", value: "TYPE_MESSAGE", message: "Sub"},
      repeated: true,
      packed: false
    },
    "7": {
      type: "TYPE_MESSAGE",
      name: "flags",
      map: {key: "TYPE_BOOL", value: "TYPE_DOUBLE"},
      repeated: true,
      packed: false
    },
    "8": {
      type: "TYPE_STRING",
      name: "user_name",
      json_name: "login",
      repeated: false,
      packed: false
    },
    "9": {
      type: "TYPE_STRING",
      name: "same_json",
      oneof: "other",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
  }
}
1 [true,null,"count",null]
2 [false,"choice","text",null]
3 [false,"choice","sub",null]
4 [false,null,"list",null]
5 [false,null,"child",null]
6 [false,null,"byName",{"key":9,"value":11,"message":"Sub"}]
7 [false,null,"flags",{"key":8,"value":1}]
8 [false,null,"login",null]
9 [false,"other","sameJson",null]
-- a oneof member can not be repeated
field 1: a oneof member can not be repeated or a map
field 1: a oneof member can not be repeated or a map
-- the class of message values is resolved when the type is built
the class Missing does not find.
