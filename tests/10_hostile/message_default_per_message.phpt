--TEST--
Hostile usage: a message default is copied for each new message, which holds its copy
--DESCRIPTION--
With 'default' => new Leaf(...), every new message (constructor, decode, nested construction) starts with a
copy of its own: a change through one message shows in no other and not in the descriptor's default, and
containerOf() of the copy is its message. A throwing __clone fails the construction with its exception.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Leaf', [1 => hf(Korvel::TYPE_INT32, 'id')], [], '
    public static $refuse = false;
    public function __clone() { if (self::$refuse) { throw new LogicException("no copies"); } }');
$default = new Leaf(['id' => 3]);
hostile_message('Box', [1 => hf(Korvel::TYPE_MESSAGE, 'leaf', ['message' => 'Leaf', 'default' => $default]),
    2 => hf(Korvel::TYPE_INT32, 'n')]);
hostile_message('Crate', [1 => hf(Korvel::TYPE_MESSAGE, 'box', ['message' => 'Box'])]);
$made = [
    'constructor' => fn() => new Box(),
    'decode' => fn() => Korvel::decode('Box', wkey(2, 0) . varint(1)),
    'nested construction' => fn() => (new Crate(['box' => ['n' => 1]]))->getBox(),
];
foreach ($made as $label => $make) {
    $a = $make();
    $b = $make();
    $a->getLeaf()->setId(9);
    printf("%s: a %d, b %d, default %d, own holder %s %s, distinct %s\n", $label, $a->getLeaf()->getId(),
        $b->getLeaf()->getId(), $default->getId(), var_export($a->getLeaf()->containerOf() === $a, true),
        var_export($b->getLeaf()->containerOf() === $b, true), var_export($a->getLeaf() !== $b->getLeaf(), true));
}
echo show(new Box()), "\n";
Leaf::$refuse = true;
attempt('throwing __clone', fn() => new Box());
attempt('throwing __clone, decode', fn() => Korvel::decode('Box', wkey(2, 0) . varint(1)));
?>
--EXPECT--
constructor: a 9, b 3, default 3, own holder true true, distinct true
decode: a 9, b 3, default 3, own holder true true, distinct true
nested construction: a 9, b 3, default 3, own holder true true, distinct true
{"leaf":{"id":3}} 0a020803
throwing __clone: LogicException: no copies
throwing __clone, decode: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- LogicException: no copies
