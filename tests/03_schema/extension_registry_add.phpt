--TEST--
ExtensionRegistry: add() appends extension schemes to the class's container, sorted by number
--EXTENSIONS--
korvel
--FILE--
<?php
namespace App;

class Person extends \KorvelMessage
{
    protected $id;
    protected $name;
    public static $descriptor;
    public static function getDescriptor()
    {
        if (!self::$descriptor) {
            $b = new \KorvelDescriptorBuilder();
            $b->setName('Person');
            $b->addField(2, new \KorvelFieldDescriptor(['type' => 9, 'name' => 'name', 'default' => 'anon']));
            $b->addField(1, new \KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
            $b->addExtensionRange(100, 300);
            self::$descriptor = $b->build();
        }
        return self::$descriptor;
    }
}

$r = \KorvelExtensionRegistry::getInstance();
$nick = new \KorvelFieldDescriptor(['type' => 9, 'name' => 'Nick', 'default' => 'ignored', 'extension' => true]);
var_dump($r->add('\App\Person', 200, $nick));
$r->add('App\Person', 150, new \KorvelFieldDescriptor(['type' => 5, 'name' => 'age', 'repeated' => true,
    'packable' => true]));
Person::getDescriptor()->dump();
var_dump(array_keys(Person::getDescriptor()->getFields()));
$p = new Person();
var_dump($p);
var_dump($nick->isExtension());
?>
--EXPECT--
NULL
{
  "name": "Person",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "id",
      repeated: false,
      packed: false
    },
    "2": {
      type: "TYPE_STRING",
      name: "name",
      repeated: false,
      packed: false
    },
    "150": {
      type: "TYPE_INT32",
      name: "age",
      repeated: true,
      packed: true
    },
    "200": {
      type: "TYPE_STRING",
      name: "nick",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
    "0": {
      begin: 100,
      end: 300,
    }
  }
}
array(2) {
  [0]=>
  int(2)
  [1]=>
  int(1)
}
object(App\Person)#4 (4) {
  ["id":protected]=>
  NULL
  ["name":protected]=>
  string(4) "anon"
  ["age":protected]=>
  NULL
  ["Nick":protected]=>
  NULL
}
bool(true)
