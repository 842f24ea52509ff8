--TEST--
ExtensionRegistry: an autoloader run while a message extension is added may register further extensions
--EXTENSIONS--
korvel
--FILE--
<?php
class Msg extends KorvelMessage
{
    protected $id;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->setName('Msg');
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
        return $b->build();
    }
}
$target = 'Msg';
spl_autoload_register(function ($class) use (&$target) {
    echo "autoload $class\n";
    $r = KorvelExtensionRegistry::getInstance();
    // Enough registrations to make the container's scheme array grow meanwhile.
    for ($n = 300; $n < 310; $n++) {
        $r->add($target, $n, new KorvelFieldDescriptor(['type' => 5, 'name' => "e$n"]));
    }
    eval("class $class extends KorvelMessage { public static function getDescriptor() { return null; } }");
});
KorvelExtensionRegistry::getInstance()->add('Msg', 200, new KorvelFieldDescriptor([
    'type' => 11, 'name' => 'child', 'message' => 'Child']));
ob_start();
Msg::getDescriptor();
$m = new Msg();
echo str_replace("\0*\0", '', implode(' ', array_keys((array)$m))), "\n";

class Holder extends KorvelMessage
{
    public static $descriptor;
    public static function getDescriptor() { return self::$descriptor; }
}
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
Holder::$descriptor = $b->build();
$target = 'Holder';
KorvelExtensionRegistry::getInstance()->add('Holder', 9, new KorvelFieldDescriptor(['type' => 5, 'name' => 'n9']));
KorvelExtensionRegistry::getInstance()->add('Holder', 3, new KorvelFieldDescriptor(['type' => 5, 'name' => 'n3']));
KorvelExtensionRegistry::getInstance()->add('Holder', 5, new KorvelFieldDescriptor(['type' => 11, 'name' => 'n5',
    'message' => 'Other']));
ob_end_flush();
Holder::$descriptor->dump();
?>
--EXPECT--
autoload Child
id child e300 e301 e302 e303 e304 e305 e306 e307 e308 e309
autoload Other
{
  "name": "",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "id",
      repeated: false,
      packed: false
    },
    "3": {
      type: "TYPE_INT32",
      name: "n3",
      repeated: false,
      packed: false
    },
    "5": {
      type: "TYPE_MESSAGE",
      name: "n5",
      message: "Other",
      repeated: false,
      packed: false
    },
    "9": {
      type: "TYPE_INT32",
      name: "n9",
      repeated: false,
      packed: false
    },
    "300": {
      type: "TYPE_INT32",
      name: "e300",
      repeated: false,
      packed: false
    },
    "301": {
      type: "TYPE_INT32",
      name: "e301",
      repeated: false,
      packed: false
    },
    "302": {
      type: "TYPE_INT32",
      name: "e302",
      repeated: false,
      packed: false
    },
    "303": {
      type: "TYPE_INT32",
      name: "e303",
      repeated: false,
      packed: false
    },
    "304": {
      type: "TYPE_INT32",
      name: "e304",
      repeated: false,
      packed: false
    },
    "305": {
      type: "TYPE_INT32",
      name: "e305",
      repeated: false,
      packed: false
    },
    "306": {
      type: "TYPE_INT32",
      name: "e306",
      repeated: false,
      packed: false
    },
    "307": {
      type: "TYPE_INT32",
      name: "e307",
      repeated: false,
      packed: false
    },
    "308": {
      type: "TYPE_INT32",
      name: "e308",
      repeated: false,
      packed: false
    },
    "309": {
      type: "TYPE_INT32",
      name: "e309",
      repeated: false,
      packed: false
    }
  }
  "extension_ranges": {
  }
}
