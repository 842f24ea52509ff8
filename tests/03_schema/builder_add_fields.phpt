--TEST--
DescriptorBuilder: addFields() takes every field's settings at once and builds what addField() builds
--EXTENSIONS--
korvel
--FILE--
<?php
class Leaf extends KorvelMessage
{
    protected $x;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->addFields([1 => ['type' => Korvel::TYPE_INT32, 'name' => 'x']]);
            $d = $b->build();
        }
        return $d;
    }
}

// The same settings, given as arrays and as field descriptors. The second list holds forms that the
// constructor converts (numeric strings, integers for flags, a name cut at NUL, an empty oneof, a map).
$lists = [
    'plain' => [
        1 => ['type' => Korvel::TYPE_INT64, 'name' => 'id', 'required' => false, 'optional' => true,
              'repeated' => false, 'packable' => false, 'default' => null, 'implicit_presence' => true,
              'json_name' => 'id'],
        2 => ['type' => Korvel::TYPE_STRING, 'name' => 'user_name', 'optional' => true, 'oneof' => 'who'],
        3 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'leaf', 'repeated' => true, 'message' => 'Leaf'],
        4 => ['type' => Korvel::TYPE_SINT32, 'name' => 'ticks', 'repeated' => true, 'packable' => true, 'unknown key' => 1],
        5 => ['type' => Korvel::TYPE_DOUBLE, 'name' => 'Price', 'default' => 1.5, 'json_name' => 'cost'],
    ],
    'converted' => [
        1 => ['type' => '3', 'name' => "id\0tail", 'required' => 0, 'optional' => 'yes', 'repeated' => null],
        2 => ['type' => 9.0, 'name' => 'user_name', 'oneof' => '', 'implicit_presence' => 1],
        3 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'pairs', 'map' => ['key' => 9, 'value' => 11, 'message' => 'Leaf']],
    ],
];
foreach ($lists as $label => $fields) {
    $a = new KorvelDescriptorBuilder();
    $a->setName($label);
    $a->addFields($fields);
    $o = new KorvelDescriptorBuilder();
    $o->setName($label);
    foreach ($fields as $number => $settings) {
        $o->addField($number, new KorvelFieldDescriptor($settings));
    }
    ob_start();
    $a->build()->dump();
    $fromArrays = ob_get_clean();
    ob_start();
    $o->build()->dump();
    $fromObjects = ob_get_clean();
    echo "$label: ", $fromArrays === $fromObjects ? "same descriptor" : "DIFFERENT\n$fromArrays\n$fromObjects", "\n";
    $descriptor = $a->build();
    echo "  getFields(): ", implode(', ', array_map(fn($f) => get_class($f) . ' ' . $f->getName(),
                                               $descriptor->getFields())), "\n";
}

function attempt(callable $f): void
{
    try {
        $f();
        echo "ok\n";
    } catch (Exception $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
echo "-- refused entries (those before a refused one stay added)\n";
$b = new KorvelDescriptorBuilder();
attempt(fn() => $b->addFields([7 => ['type' => 5, 'name' => 'a'], 0 => ['type' => 5, 'name' => 'b']]));
attempt(fn() => $b->addFields(['x' => ['type' => 5, 'name' => 'c']]));
attempt(fn() => $b->addFields([536870912 => ['type' => 5, 'name' => 'c']]));
attempt(fn() => $b->addFields([8 => new KorvelFieldDescriptor(['type' => 5, 'name' => 'c'])]));
attempt(fn() => $b->addFields([7 => ['type' => 5, 'name' => 'again']]));
$b->addField(9, new KorvelFieldDescriptor(['type' => 5, 'name' => 'nine']));
attempt(fn() => $b->addFields([9 => ['type' => 5, 'name' => 'again']]));
var_dump(array_keys($b->fields));
echo "-- settings the constructor refuses are refused when build() reads them\n";
$b = new KorvelDescriptorBuilder();
$b->addFields([1 => ['type' => 99, 'name' => 'bad']]);
attempt(fn() => $b->build());
$b = new KorvelDescriptorBuilder();
$b->addFields([1 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'm', 'message' => 'NoSuchClass']]);
attempt(fn() => $b->build());
echo "-- a message built from them\n";
class Item extends KorvelMessage
{
    protected $id;
    protected $tags = [];
    protected $leaf;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->addFields([
                1 => ['type' => Korvel::TYPE_INT32, 'name' => 'id', 'optional' => true],
                2 => ['type' => Korvel::TYPE_INT32, 'name' => 'tags', 'repeated' => true, 'packable' => true],
                3 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'leaf', 'optional' => true, 'message' => 'Leaf'],
            ]);
            $d = $b->build();
        }
        return $d;
    }
}
$bytes = Korvel::encode(new Item(['id' => 150, 'tags' => [1, 2, 300], 'leaf' => new Leaf(['x' => 7])]));
echo bin2hex($bytes), "\n";
$back = Korvel::decode('Item', $bytes);
echo $back->get('id'), ' ', implode(',', $back->get('tags')), ' ', $back->get('leaf')->get('x'), "\n";
?>
--EXPECT--
plain: same descriptor
  getFields(): KorvelFieldDescriptor id, KorvelFieldDescriptor user_name, KorvelFieldDescriptor leaf, KorvelFieldDescriptor ticks, KorvelFieldDescriptor price
converted: same descriptor
  getFields(): KorvelFieldDescriptor id, KorvelFieldDescriptor user_name, KorvelFieldDescriptor pairs
-- refused entries (those before a refused one stay added)
InvalidArgumentException: index should be in 1 - 536870911
InvalidArgumentException: index should be in 1 - 536870911
InvalidArgumentException: index should be in 1 - 536870911
InvalidArgumentException: field 8 expects an array of KorvelFieldDescriptor settings
RuntimeException: tag number `7` has already registered.
RuntimeException: tag number `9` has already registered.
array(2) {
  [0]=>
  int(7)
  [1]=>
  int(9)
}
-- settings the constructor refuses are refused when build() reads them
InvalidArgumentException: KorvelFieldDescriptor: type shoud be in 1 - 18
RuntimeException: the class NoSuchClass does not find.
-- a message built from them
08960112040102ac021a020807
150 1,2,300 7
