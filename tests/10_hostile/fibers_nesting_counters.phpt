--TEST--
Hostile usage: fibers suspended inside nested constructors or getDescriptor() leave other code's nesting alone
--DESCRIPTION--
Each fiber counts its own nested constructions and getDescriptor() calls: 100 fibers waiting inside a
nested message's constructor, or inside a getDescriptor(), change nothing for the main code or for other
fibers, the limit still holds within a fiber, and a resumed fiber goes on where it stopped.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Leaf', [1 => hf(Korvel::TYPE_INT32, 'id')]);
hostile_message('Box', [1 => hf(Korvel::TYPE_MESSAGE, 'leaf', ['message' => 'Leaf'])]);
hostile_message('Chain', [1 => hf(Korvel::TYPE_MESSAGE, 'next', ['message' => 'Chain']), 2 => hf(Korvel::TYPE_INT32, 'id')]);
hostile_message('WaitLeaf', [1 => hf(Korvel::TYPE_INT32, 'id')], [], '
    public function __construct($params = []) { Fiber::suspend("constructing"); parent::__construct($params); }');
hostile_message('WaitBox', [1 => hf(Korvel::TYPE_MESSAGE, 'leaf', ['message' => 'WaitLeaf'])]);
// Each class's getDescriptor() waits once before it answers.
for ($i = 0; $i < 100; $i++) {
    eval("class Slow$i extends KorvelMessage { protected \$id;
        public static function getDescriptor() { Fiber::suspend('describing'); return hostile_descriptor('Leaf'); } }");
}
function chain(int $levels): array
{
    return $levels === 0 ? ['id' => 1] : ['next' => chain($levels - 1)];
}
function check(string $when): void
{
    attempt("$when: new Box", fn() => show(new Box(['leaf' => ['id' => 1]])));
    attempt("$when: decode Box", fn() => show(Korvel::decode('Box', "\x0a\x02\x08\x01")));
    attempt("$when: 100 levels", fn() => strlen(Korvel::encode(new Chain(chain(100)))));
    attempt("$when: 101 levels", fn() => strlen(Korvel::encode(new Chain(chain(101)))));
}
$waiting = [];
$said = [];
for ($i = 0; $i < 100; $i++) {
    $f = new Fiber(fn() => new WaitBox(['leaf' => ['id' => 7]]));
    $said[$f->start()][] = $i;
    $waiting[] = $f;
    $g = new Fiber(fn($n) => new ("Slow$n")(['id' => $n]));
    $said[$g->start($i)][] = $i;
    $waiting[] = $g;
}
foreach ($said as $what => $who) {
    echo count($who), " fibers wait $what\n";
}
check('100 + 100 fibers waiting');
$inside = new Fiber(function () {
    check('inside another fiber');
    Fiber::suspend();
    check('the same fiber resumed');
});
$inside->start();
check('main again');
$inside->resume();
$results = [];
foreach ($waiting as $f) {
    $f->resume();
    $m = $f->getReturn();
    $results[get_class($m) === 'WaitBox' ? show($m) : 'Slow: ' . ((string)$m->getId() === substr(get_class($m), 4) ? 'own id' : 'other id')][] = 1;
}
foreach ($results as $what => $n) {
    echo count($n), " fibers finished: $what\n";
}
// Fibers destroyed while they wait leave nothing behind either.
$abandoned = [];
for ($i = 0; $i < 50; $i++) {
    $f = new Fiber(fn() => new WaitBox(['leaf' => ['id' => 7]]));
    $f->start();
    $abandoned[] = $f;
}
unset($abandoned, $f);
check('after abandoned fibers');
?>
--EXPECT--
100 fibers wait constructing
100 fibers wait describing
100 + 100 fibers waiting: new Box: {"leaf":{"id":1}} 0a020801
100 + 100 fibers waiting: decode Box: {"leaf":{"id":1}} 0a020801
100 + 100 fibers waiting: 100 levels: 239
100 + 100 fibers waiting: 101 levels: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
inside another fiber: new Box: {"leaf":{"id":1}} 0a020801
inside another fiber: decode Box: {"leaf":{"id":1}} 0a020801
inside another fiber: 100 levels: 239
inside another fiber: 101 levels: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
main again: new Box: {"leaf":{"id":1}} 0a020801
main again: decode Box: {"leaf":{"id":1}} 0a020801
main again: 100 levels: 239
main again: 101 levels: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
the same fiber resumed: new Box: {"leaf":{"id":1}} 0a020801
the same fiber resumed: decode Box: {"leaf":{"id":1}} 0a020801
the same fiber resumed: 100 levels: 239
the same fiber resumed: 101 levels: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
100 fibers finished: {"leaf":{"id":7}} 0a020807
100 fibers finished: Slow: own id
after abandoned fibers: new Box: {"leaf":{"id":1}} 0a020801
after abandoned fibers: decode Box: {"leaf":{"id":1}} 0a020801
after abandoned fibers: 100 levels: 239
after abandoned fibers: 101 levels: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
