--TEST--
Encoder: user code that changes or frees parts of the message while it is encoded cannot break the encoding
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// Runs a callback when converted to a string.
class Hook
{
    function __construct(public string $text, public $action) {}
    function __toString(): string
    {
        ($this->action)();
        return $this->text;
    }
}
define_message('Inner', [1 => field(Korvel::TYPE_STRING, 's')]);
define_message('M', [1 => repeated(Korvel::TYPE_STRING, 'names'), 2 => field(Korvel::TYPE_INT32, 'after'),
    3 => field(Korvel::TYPE_MESSAGE, 'inner', ['message' => 'Inner']), 4 => repeated(Korvel::TYPE_FIXED64, 'nums')]);
define_message('Pair', [1 => field(Korvel::TYPE_STRING, 's'), 2 => field(Korvel::TYPE_INT32, 'n')]);
define_message('L', [1 => repeated(Korvel::TYPE_MESSAGE, 'items', false, ['message' => 'Pair']),
    2 => field(Korvel::TYPE_INT32, 'after')]);
define_message('Single', [1 => repeated(Korvel::TYPE_STRING, 'list'), 2 => field(Korvel::TYPE_INT32, 'n')],
    ['single' => true]);

echo "the list being written is emptied, a later field is set:\n";
$m = new M();
$m->raw('names', [new Hook('a', fn() => $m->raw('names', [])->raw('after', 7)), 'b']);
echo hex($m), "\n";

echo "the nested message being written loses its last outside reference:\n";
$m = new M();
$m->raw('inner', (new Inner())->raw('s', new Hook('x', function () use (&$m) { $m->raw('inner', null); })));
echo hex($m), "\n";
var_dump($m->toArray());

echo "the list of messages being written is dropped, with the last outside reference to its messages:\n";
$m = new L();
$m->raw('items', [(new Pair())->raw('s', new Hook('x', function () use (&$m) { $m->raw('items', null)->raw('after', 2); }))
    ->raw('n', 1), (new Pair())->raw('s', 'b')]);
echo hex($m), "\n";
var_dump($m->toArray());

echo "a message of a list is a PHP reference, and its variable is cleared while the message is written:\n";
$x = new Pair();
$x->raw('s', new Hook('x', function () use (&$x) { $x = null; }))->raw('n', 1);
$m = (new L())->raw('items', [&$x, (new Pair())->raw('s', 'b')]);
echo hex($m), "\n";
var_dump($x);

echo "an error handler empties the list during a warning:\n";
$m = new M();
$m->raw('nums', ['1', '99999999999999999999', '2']);
set_error_handler(function ($no, $text) use (&$m) {
    echo "handler: $text\n";
    $m->raw('nums', null);
    return true;
});
echo hex($m), "\n";
restore_error_handler();

echo "the single-property array is replaced:\n";
$s = new Single(['n' => 5]);
$s->raw('_properties', ['list' => [new Hook('x', fn() => $s->raw('_properties', ['n' => 6]))], 'n' => 5]);
echo hex($s), "\n", hex($s), "\n";

echo "the message encodes itself from inside its own encoding:\n";
$m = new M(['after' => 1]);
$depth = 0;
$m->raw('names', [new Hook('r', function () use (&$m, &$depth) {
    if ($depth++ === 0) {
        $inner = hex($m);
        echo "inner encoding: $inner\n";
    }
})]);
// The inner encoding prints its line while the outer one runs, before the outer line.
$outer = hex($m);
echo "outer encoding: $outer\n";
?>
--EXPECT--
the list being written is emptied, a later field is set:
0a01610a01621007
the nested message being written loses its last outside reference:
1a030a0178
array(0) {
}
the list of messages being written is dropped, with the last outside reference to its messages:
0a050a017810010a030a01621002
array(1) {
  ["after"]=>
  int(2)
}
a message of a list is a PHP reference, and its variable is cleared while the message is written:
0a050a017810010a030a0162
NULL
an error handler empties the list during a warning:
handler: a fixed64 value "99999999999999999999" is beyond 18446744073709551615: it is not written
210100000000000000210200000000000000
the single-property array is replaced:
0a01781005
1006
the message encodes itself from inside its own encoding:
inner encoding: 0a01721001
outer encoding: 0a01721001
