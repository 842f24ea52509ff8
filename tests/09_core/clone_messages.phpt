--TEST--
Message core: a clone is a message of its own in both layouts, with copies of the values and nested messages shared
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class TypedClone extends KorvelMessage
{
    protected readonly ?int $id;
    protected int $count;
    protected ?Node $node = null;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('TypedClone', [
            1 => core_field('id', Korvel::TYPE_INT32, ['default' => 4]),
            2 => core_field('count', Korvel::TYPE_INT32),
            3 => core_field('node', Korvel::TYPE_MESSAGE, ['message' => 'Node']),
        ]);
    }
}
// Copies its nested message in __clone.
class DeepNode extends KorvelMessage
{
    protected $id;
    protected $kid;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('DeepNode', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'DeepNode']),
        ]);
    }

    public function __clone()
    {
        if ($this->kid) {
            $this->kid = clone $this->kid;
        }
    }
}

echo "per-field layout, with an extension value:\n";
KorvelExtensionRegistry::getInstance()->add('Node', 100, core_field('ext', Korvel::TYPE_INT32));
$holder = new Node();
$n = $holder->mutableChild();
$n->setFrom(['id' => 1, 'child' => ['id' => 2], 'label' => 'a']);
$n->setExtension('ext', 5);
$c = clone $n;
var_dump($c->containerOf(), $n->containerOf() === $holder, $c->getChild() === $n->getChild());
$c->setId(3);
$c->setExtension('ext', 6);
$c->appendChildren(new Node(['id' => 4]));
echo json_encode($n->toArray()), "\n", json_encode($c->toArray()), "\n";
var_dump($c->getChildren(0)->containerOf() === $c, Korvel::encode($c) !== Korvel::encode($n));

echo "single-property layout:\n";
$s = (new ScalarsSingle())->prepare();
$s->setFrom(['int32' => 1, 'r_string' => ['a']]);
$sc = clone $s;
$sc->setInt32(2);
$sc->setRString(['b', 'c']);
echo core_show($s->raw('int32')), ' ', core_show($s->raw('r_string')), ' / ', core_show($sc->raw('int32')), ' ',
    core_show($sc->raw('r_string')), "\n";

echo "typed and readonly properties are cloned as they are:\n";
$t = new TypedClone(['node' => ['id' => 7]]);
$tc = clone $t;
var_dump($tc);
var_dump($tc->getNode() === $t->getNode(), $tc->getNode()->containerOf() === $t);
core_expect_throw(fn() => $tc->setId(5));

echo "a class may copy its nested messages itself; the copies belong to no message:\n";
$d = new DeepNode(['id' => 1, 'kid' => ['id' => 2]]);
$dc = clone $d;
var_dump($dc->getKid() === $d->getKid(), $dc->getKid()->getId(), $dc->getKid()->containerOf(),
    $d->getKid()->containerOf() === $d);
?>
--EXPECTF--
per-field layout, with an extension value:
NULL
bool(true)
bool(true)
{"id":1,"child":{"id":2},"label":"a","ext":5}
{"id":3,"child":{"id":2},"children":[{"id":4}],"label":"a","ext":6}
bool(true)
bool(true)
single-property layout:
int(1) [0 => string('a')] / int(2) [0 => string('b'), 1 => string('c')]
typed and readonly properties are cloned as they are:
object(TypedClone)#%d (2) {
  ["id":protected]=>
  int(4)
  ["count":protected]=>
  uninitialized(int)
  ["node":protected]=>
  object(Node)#%d (5) {
    ["id":protected]=>
    int(7)
    ["child":protected]=>
    NULL
    ["children":protected]=>
    array(0) {
    }
    ["label":protected]=>
    NULL
    ["ext":protected]=>
    NULL
  }
}
bool(true)
bool(true)
Error: Cannot modify readonly property TypedClone::$id
a class may copy its nested messages itself; the copies belong to no message:
bool(false)
int(2)
NULL
bool(true)
