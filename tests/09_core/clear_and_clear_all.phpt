--TEST--
Message core: clear and clearAll give fields null or an empty array, zero values in the single-property layout
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class Kept extends KorvelMessage
{
    protected $id;
    protected $_unknown;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Kept', [1 => core_field('id', Korvel::TYPE_INT32, ['default' => 5])],
            function ($php) {
                $php->setProcessUnknownFields(true);
            });
    }
}
class KeptBag extends KorvelMessage
{
    protected $_properties;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('KeptBag', [1 => core_field('id', Korvel::TYPE_INT32)], function ($php) {
            $php->setProcessUnknownFields(true);
            $php->setUseSingleProperty(true);
        });
    }
}
// Keeps no unknown fields, but has a property of that name.
class NotKept extends KorvelMessage
{
    protected $id;
    protected $_unknown = 'left alone';

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('NotKept', [1 => core_field('id', Korvel::TYPE_INT32)]);
    }

    public function unknown()
    {
        return $this->_unknown;
    }
}

echo "per-field layout: null or an empty array, whatever the type or the default\n";
$values = ['double' => 1.5, 'int32' => 3, 'bool' => true, 'string' => 's', 'bytes' => 'b', 'enum' => 2,
    'r_int32' => [1], 'r_string' => ['a']];
$m = new Scalars($values);
foreach (array_keys($values) as $name) {
    $m->clear($name);
    echo "  $name: ", core_show($m->raw($name)), "\n";
}
$k = new Kept(['id' => 9]);
$k->clear('id');
var_dump($k->getId());

echo "single-property layout: the type's zero value for the scalar types\n";
$s = (new ScalarsSingle())->prepare();
foreach (array_keys(CORE_TYPES) as $name) {
    $s->set($name, 1);
}
$s->setRInt32([1]);
$s->clearAll();
echo '  ', core_show($s->raw()), "\n";

echo "clearAll goes on past extension fields and chains their refusals\n";
$registry = KorvelExtensionRegistry::getInstance();
$registry->add('Node', 100, core_field('ext_a', Korvel::TYPE_INT32));
$registry->add('Node', 101, core_field('ext_b', Korvel::TYPE_STRING));
$n = new Node(['id' => 1, 'child' => ['id' => 2], 'children' => [['id' => 3]], 'label' => 'x']);
$n->setExtension('ext_a', 7);
core_expect_throw(fn() => $n->clearAll());
var_dump($n->toArray(), $n->getExtension('ext_a'));

echo "the unknown-field set is emptied unless the flag is false\n";
$payload = hex2bin('0801' . '1002' . '1a0178');  // id = 1, then fields 2 and 3, which no scheme names
foreach (['Kept', 'KeptBag'] as $class) {
    foreach ([[], [true], [false], [0], ['']] as $args) {
        $m = Korvel::decode($class, $payload);
        $m->clearAll(...$args);
        echo "  $class clearAll(", implode(', ', array_map('json_encode', $args)), '): id ',
            json_encode($m->getId()), ', ', $m->getUnknownFieldSet()->count(), " unknown fields\n";
    }
}
$m = new NotKept(['id' => 1]);
$m->clearAll();
var_dump($m->getId(), $m->unknown());
?>
--EXPECT--
per-field layout: null or an empty array, whatever the type or the default
  double: null(NULL)
  int32: null(NULL)
  bool: null(NULL)
  string: null(NULL)
  bytes: null(NULL)
  enum: null(NULL)
  r_int32: []
  r_string: []
NULL
single-property layout: the type's zero value for the scalar types
  [double => float(0.0), float => float(0.0), int64 => int(0), uint64 => int(0), int32 => int(0), fixed64 => null(NULL), fixed32 => null(NULL), bool => bool(false), string => string(''), bytes => null(NULL), uint32 => int(0), enum => null(NULL), sfixed32 => null(NULL), sfixed64 => null(NULL), sint32 => int(0), sint64 => int(0), r_int32 => [], r_string => []]
clearAll goes on past extension fields and chains their refusals
InvalidArgumentException: clear method can't use for extension value
InvalidArgumentException: clear method can't use for extension value
array(1) {
  ["ext_a"]=>
  int(7)
}
int(7)
the unknown-field set is emptied unless the flag is false
  Kept clearAll(): id null, 0 unknown fields
  Kept clearAll(true): id null, 0 unknown fields
  Kept clearAll(false): id null, 2 unknown fields
  Kept clearAll(0): id null, 2 unknown fields
  Kept clearAll(""): id null, 2 unknown fields
  KeptBag clearAll(): id 0, 0 unknown fields
  KeptBag clearAll(true): id 0, 0 unknown fields
  KeptBag clearAll(false): id 0, 2 unknown fields
  KeptBag clearAll(0): id 0, 2 unknown fields
  KeptBag clearAll(""): id 0, 2 unknown fields
NULL
string(10) "left alone"
