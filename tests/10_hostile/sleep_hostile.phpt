--TEST--
Hostile usage: __sleep that throws, re-enters the encoder, frees or changes what is being encoded
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['on_sleep'] = null;
hostile_message('S', [
    1 => hf(Korvel::TYPE_INT32, 'a'),
    2 => hf(Korvel::TYPE_STRING, 'b'),
    3 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'S']),
    4 => hf_repeated(Korvel::TYPE_MESSAGE, 'list', ['message' => 'S']),
], ['sleep' => true], '
    public $names = ["a", "b", "child", "list"];
    public function __sleep() { $f = $GLOBALS["on_sleep"]; return $f ? $f($this) : $this->names; }
    public function drop($name) { unset($this->$name); }');

function tree(): S
{
    $m = new S(['a' => 1, 'b' => 'top']);
    $m->setChild(new S(['a' => 2, 'b' => 'child']));
    $m->appendList(new S(['a' => 3]));
    $m->appendList(new S(['a' => 4]));
    return $m;
}
class Name
{
    public function __construct(public string $n, public $action = null) {}
    public function __toString(): string
    {
        if ($this->action) {
            ($this->action)();
        }
        return $this->n;
    }
}

$cases = [
    'plain' => null,
    'throws' => function ($m) {
        throw new LogicException('no sleep for ' . $m->getA());
    },
    'throws in a nested message' => function ($m) {
        if ($m->getA() === 3) {
            throw new LogicException('nested');
        }
        return $m->names;
    },
    'names of no field, twice, in other cases, and not strings' => fn($m) => ['A', 'a', 'a', 7, null, 1.5,
        new Name('b'), 'nothing', 'child'],
    'an element that is an array' => fn($m) => [['a'], 'a'],
    'a nested message chooses other fields' => fn($m) => $m->getA() === 1 ? ['a', 'child', 'b'] : ['b'],
    'unsets fields and empties the list' => function ($m) {
        $m->drop('b');
        $m->raw('list', []);
        return $m->names;
    },
    'frees the nested messages being encoded' => function ($m) {
        if ($m->getA() === 1) {
            $m->clearChild();
            $m->raw('list', [new S(['a' => 9])]);
        }
        return $m->names;
    },
    'a name whose __toString frees the nested message' => fn($m) => ['a', new Name('child',
        fn() => $m->clearChild()), 'list'],
    'encodes the same message again' => function ($m) {
        static $busy = 0;
        if ($busy++ < 2) {
            $inner = bin2hex((string)Korvel::encode($m));
            echo "    inner ($busy): $inner\n";
        }
        $busy--;
        return $m->names;
    },
    'converts and merges the message' => function ($m) {
        $m->toArray();
        $m->mergeFrom(new S(['b' => 'merged']));
        return $m->names;
    },
];
foreach ($cases as $label => $f) {
    echo "$label:\n";
    $GLOBALS['on_sleep'] = $f;
    $m = tree();
    attempt('  encode', fn() => bin2hex((string)Korvel::encode($m)));
    $GLOBALS['on_sleep'] = null;
    unset($m);
}
?>
--EXPECTF--
plain:
  encode: 08011203746f701a09080212056368696c642202080322020804
throws:
  encode: LogicException: no sleep for 1
throws in a nested message:
  encode: LogicException: nested
names of no field, twice, in other cases, and not strings:
  encode: 08011203746f701a09080212056368696c64
an element that is an array:

Warning: Array to string conversion in %s on line %d
  encode: 0801
a nested message chooses other fields:
  encode: 08011203746f701a0712056368696c64
unsets fields and empties the list:
  encode: 08011a020802
frees the nested messages being encoded:
  encode: 08011203746f7022020809
a name whose __toString frees the nested message:
  encode: 08012202080322020804
encodes the same message again:
    inner (2): 08011203746f701a09080212056368696c642202080322020804
    inner (2): 080212056368696c64
    inner (2): 0803
    inner (2): 0804
    inner (1): 08011203746f701a09080212056368696c642202080322020804
    inner (2): 080212056368696c64
    inner (1): 080212056368696c64
    inner (2): 0803
    inner (1): 0803
    inner (2): 0804
    inner (1): 0804
  encode: 08011203746f701a09080212056368696c642202080322020804
converts and merges the message:
  encode: 080112066d65726765641a0a080212066d6572676564220a080312066d6572676564220a080412066d6572676564
