--TEST--
Message core: refused writes throw InvalidArgumentException and leave the message as it was, in both layouts
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class NodeBag extends KorvelMessage
{
    protected $_properties;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('NodeBag', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('child', Korvel::TYPE_MESSAGE, ['message' => 'Node']),
            3 => core_field('children', Korvel::TYPE_MESSAGE, ['message' => 'Node', 'repeated' => true]),
            4 => core_field('label', Korvel::TYPE_STRING),
        ], function ($php) {
            $php->setUseSingleProperty(true);
        });
    }
}
KorvelExtensionRegistry::getInstance()->add('Node', 100, core_field('ext', Korvel::TYPE_INT32));
KorvelExtensionRegistry::getInstance()->add('NodeBag', 100, core_field('ext', Korvel::TYPE_INT32));

$cases = [
    ['nope', 1],
    ['ext', 1],
    ['id', null],
    ['child', null],
    ['child', new Stranger()],
    ['child', new NodeChild()],
    ['child', 5],
    ['child', 'text'],
    ['child', true],
    ['children', new Node()],
    ['children', 5],
    ['children', 'text'],
    ['children', [['id' => 1], new Stranger()]],
    ['children', [['id' => 1], 7]],
    ['children', [new Node(), [1 => 2], 'x']],
];
foreach (['Node', 'NodeBag'] as $class) {
    echo "$class:\n";
    $m = new $class(['id' => 1, 'child' => ['id' => 2], 'children' => [['id' => 3]], 'label' => 'l']);
    $before = print_r($m, true);
    foreach ($cases as [$name, $value]) {
        echo "  $name <- ", core_show($value), ': ';
        core_expect_throw(fn() => $m->set($name, $value));
    }
    echo '  clear ext: ';
    core_expect_throw(fn() => $m->clear('ext'));
    echo '  unchanged: ', json_encode(print_r($m, true) === $before), "\n";
}
?>
--EXPECT--
Node:
  nope <- int(1): InvalidArgumentException: nope does not find
InvalidArgumentException: Node has no field named "nope"; its fields: id, child, children, label
  ext <- int(1): InvalidArgumentException: set method can't use for extension value
  id <- null(NULL): InvalidArgumentException: set method can't pass null value
  child <- null(NULL): InvalidArgumentException: set method can't pass null value
  child <- object(Stranger): InvalidArgumentException: expected Node class. given Stranger class
  child <- object(NodeChild): InvalidArgumentException: expected Node class. given NodeChild class
  child <- int(5): InvalidArgumentException: expected Node class. given int value
  child <- string('text'): InvalidArgumentException: expected Node class. given string value
  child <- bool(true): InvalidArgumentException: expected Node class. given bool value
  children <- object(Node): InvalidArgumentException: expected array of Node class. given Node class
  children <- int(5): InvalidArgumentException: expected array of Node class. given int value
  children <- string('text'): InvalidArgumentException: expected array of Node class. given string value
  children <- [0 => [id => int(1)], 1 => object(Stranger)]: InvalidArgumentException: expected Node class. given Stranger class
  children <- [0 => [id => int(1)], 1 => int(7)]: InvalidArgumentException: expected Node class. given int value
  children <- [0 => object(Node), 1 => [1 => int(2)], 2 => string('x')]: InvalidArgumentException: expected Node class. given string value
  clear ext: InvalidArgumentException: clear method can't use for extension value
  unchanged: true
NodeBag:
  nope <- int(1): InvalidArgumentException: nope does not find
InvalidArgumentException: NodeBag has no field named "nope"; its fields: id, child, children, label
  ext <- int(1): InvalidArgumentException: set method can't use for extension value
  id <- null(NULL): InvalidArgumentException: set method can't pass null value
  child <- null(NULL): InvalidArgumentException: set method can't pass null value
  child <- object(Stranger): InvalidArgumentException: expected Node class. given Stranger class
  child <- object(NodeChild): InvalidArgumentException: expected Node class. given NodeChild class
  child <- int(5): InvalidArgumentException: expected Node class. given int value
  child <- string('text'): InvalidArgumentException: expected Node class. given string value
  child <- bool(true): InvalidArgumentException: expected Node class. given bool value
  children <- object(Node): InvalidArgumentException: expected array of Node class. given Node class
  children <- int(5): InvalidArgumentException: expected array of Node class. given int value
  children <- string('text'): InvalidArgumentException: expected array of Node class. given string value
  children <- [0 => [id => int(1)], 1 => object(Stranger)]: InvalidArgumentException: expected Node class. given Stranger class
  children <- [0 => [id => int(1)], 1 => int(7)]: InvalidArgumentException: expected Node class. given int value
  children <- [0 => object(Node), 1 => [1 => int(2)], 2 => string('x')]: InvalidArgumentException: expected Node class. given string value
  clear ext: InvalidArgumentException: clear method can't use for extension value
  unchanged: true
