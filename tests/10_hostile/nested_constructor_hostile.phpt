--TEST--
Hostile usage: constructors of nested messages built from arrays that throw, re-enter or change the holder
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['on_construct'] = null;
hostile_message('Inner', [
    1 => hf(Korvel::TYPE_INT32, 'v'),
    2 => hf(Korvel::TYPE_MESSAGE, 'deeper', ['message' => 'Inner']),
], [], '
    public function __construct($params = []) {
        if ($f = $GLOBALS["on_construct"]) {
            $f($this, $params);
        }
        parent::__construct($params);
    }');
hostile_message('Outer', [
    1 => hf(Korvel::TYPE_INT32, 'n'),
    2 => hf(Korvel::TYPE_MESSAGE, 'inner', ['message' => 'Inner']),
    3 => hf_repeated(Korvel::TYPE_MESSAGE, 'inners', ['message' => 'Inner']),
]);

$cases = [
    'throws' => function ($self, $params) {
        throw new DomainException('construct v=' . ($params['v'] ?? '-'));
    },
    'throws for the second element only' => function ($self, $params) {
        if (($params['v'] ?? 0) === 2) {
            throw new DomainException('construct v=2');
        }
    },
    'sets the field being written, and clears the holder' => function ($self, $params) {
        static $busy = false;
        if (!$busy) {
            $busy = true;
            $GLOBALS['outer']->setInner(new Inner(['v' => 99]));
            $GLOBALS['outer']->setInners([['v' => 98]]);
            $GLOBALS['outer']->clearAll();
            $busy = false;
        }
    },
    'merges into and encodes the holder' => function ($self, $params) {
        static $busy = false;
        if (!$busy) {
            $busy = true;
            $GLOBALS['outer']->mergeFrom(new Outer(['n' => 5, 'inners' => [['v' => 50]]]));
            echo "    holder inside: ", bin2hex((string)Korvel::encode($GLOBALS['outer'])), "\n";
            $busy = false;
        }
    },
    'drops the last outside reference to the holder' => function ($self, $params) {
        unset($GLOBALS['outer']);
    },
    'does not call the parent constructor' => null,
];
foreach ($cases as $label => $f) {
    echo "$label:\n";
    $GLOBALS['on_construct'] = $f;
    $GLOBALS['outer'] = $o = new Outer(['n' => 1]);
    attempt('  set', fn() => $o->set('inner', ['v' => 1, 'deeper' => ['v' => 11]]));
    echo '    holder: ', show($o), "\n";
    attempt('  set list', fn() => $o->set('inners', [['v' => 1], null, ['v' => 2], ['v' => 3]]));
    echo '    holder: ', show($o), "\n";
    // The holder seen by the constructors is still $o.
    attempt('  new with params', fn() => show(new Outer(['inner' => ['v' => 7], 'inners' => [['v' => 8]], 'n' => 2])));
    $GLOBALS['on_construct'] = null;
    unset($o, $GLOBALS['outer']);
}

echo "a params array nested deeper than the limit:\n";
$params = ['v' => 1];
for ($i = 0; $i < 150; $i++) {
    $params = ['v' => 1, 'deeper' => $params];
}
attempt('  new', function () use ($params) {
    $m = new Inner($params);
    $depth = 0;
    for ($x = $m; $x->hasDeeper(); $x = $x->getDeeper()) {
        $depth++;
    }
    return $depth;
});
echo "a constructor that builds itself again from an array:\n";
$GLOBALS['on_construct'] = function ($self, $params) {
    $self->setDeeper(['v' => 1]);
};
attempt('  new', fn() => new Inner(['v' => 1]));
$GLOBALS['on_construct'] = null;
gc_collect_cycles();
echo "done\n";
?>
--EXPECT--
throws:
  set: DomainException: construct v=1
    holder: {"n":1,"inner":[]} 08011200
  set list: DomainException: construct v=3 <- DomainException: construct v=2 <- DomainException: construct v=1
    holder: {"n":1,"inner":[],"inners":[[],[],[]]} 080112001a001a001a00
  new with params: DomainException: construct v=8 <- DomainException: construct v=7
throws for the second element only:
  set: NULL
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}}} 0801120608011202080b
  set list: DomainException: construct v=2
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}},"inners":[{"v":1},[],{"v":3}]} 0801120608011202080b1a0208011a001a020803
  new with params: {"n":2,"inner":{"v":7},"inners":[{"v":8}]} 0802120208071a020808
sets the field being written, and clears the holder:
  set: NULL
    holder: {"inner":{"v":1,"deeper":{"v":11}}} 120608011202080b
  set list: NULL
    holder: {"inners":[{"v":1},{"v":2},{"v":3}]} 1a0208011a0208021a020803
  new with params: {"n":2,"inner":{"v":7},"inners":[{"v":8}]} 0802120208071a020808
merges into and encodes the holder:
    holder inside: 08051a020832
    holder inside: 08051a0208321a020832
  set: NULL
    holder: {"n":5,"inner":{"v":1,"deeper":{"v":11}},"inners":[{"v":50},{"v":50}]} 0805120608011202080b1a0208321a020832
    holder inside: 0805120608011202080b1a0208321a0208321a020832
    holder inside: 0805120608011202080b1a0208321a0208321a0208321a020832
    holder inside: 0805120608011202080b1a0208321a0208321a0208321a0208321a020832
  set list: NULL
    holder: {"n":5,"inner":{"v":1,"deeper":{"v":11}},"inners":[{"v":1},{"v":2},{"v":3}]} 0805120608011202080b1a0208011a0208021a020803
    holder inside: 0805120608011202080b1a0208011a0208021a0208031a020832
    holder inside: 0805120608011202080b1a0208011a0208021a0208031a0208321a020832
  new with params: {"n":2,"inner":{"v":7},"inners":[{"v":8}]} 0802120208071a020808
drops the last outside reference to the holder:
  set: NULL
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}}} 0801120608011202080b
  set list: NULL
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}},"inners":[{"v":1},{"v":2},{"v":3}]} 0801120608011202080b1a0208011a0208021a020803
  new with params: {"n":2,"inner":{"v":7},"inners":[{"v":8}]} 0802120208071a020808
does not call the parent constructor:
  set: NULL
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}}} 0801120608011202080b
  set list: NULL
    holder: {"n":1,"inner":{"v":1,"deeper":{"v":11}},"inners":[{"v":1},{"v":2},{"v":3}]} 0801120608011202080b1a0208011a0208021a020803
  new with params: {"n":2,"inner":{"v":7},"inners":[{"v":8}]} 0802120208071a020808
a params array nested deeper than the limit:
  new: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
a constructor that builds itself again from an array:
  new: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
done
