--TEST--
Generated getters: a view nobody holds any more is reused, never one that is still held, watched or changed
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';

// A message that says when it goes, with getters made as generated ones are.
class LoudDoc extends Doc
{
    public $label = '';
    public function getIds() { return KorvelRepeatedField::of($this, 0); }
    public function getLines() { return KorvelRepeatedField::of($this, 1); }
    public function getPairs() { return KorvelMapField::of($this, 0, Korvel::TYPE_INT32, Korvel::TYPE_INT64); }
    public function __destruct()
    {
        // A view made and released while the message goes.
        echo "  {$this->label} goes, holding ", count($this->getIds()), " ids\n";
    }
}
function doc(string $label, array $ids): LoudDoc
{
    $d = new LoudDoc(['ids' => $ids]);
    $d->label = $label;
    return $d;
}

echo "a view releases its message when it goes:\n";
$a = doc('a', [1, 2]);
$a->getIds()[] = 3;
echo "  a read: ", implode(',', $a->getIds()->toArray()), "\n";
unset($a);
echo "  after unset(a)\n";
(function () {
    $v = doc('b', [4])->getIds();
    echo "  view of b: ", count($v), "\n";
    unset($v);
    echo "  after the view of b\n";
})();

echo "a message held only by a loop over its view goes before the loop body runs; the loop keeps its list:\n";
foreach (doc('c', [5, 6])->getIds() as $id) {
    echo "  element $id\n";
}

echo "views that are held stay apart:\n";
$d = doc('d', [7]);
$e = doc('e', [8, 9]);
$held = [];
foreach ([$d, $e, $d, $e] as $m) {
    $held[] = $m->getIds();
}
foreach ($held as $i => $v) {
    echo "  $i: ", json_encode($v->toArray()), " ", spl_object_id($v) === spl_object_id($held[($i + 2) % 4]) ? 'same' : 'own', "\n";
}
$held[0][] = 70;
echo "  d after a write through a held view: ", json_encode($d->get('ids')), ", e: ", json_encode($e->get('ids')), "\n";
unset($held);

echo "a repeated view and a map view taken in turns each read their own kind:\n";
for ($i = 0; $i < 3; $i++) {
    $r = $d->getIds();
    echo "  ", get_class($r), " ", count($r), "; ";
    unset($r);
    $p = $d->getPairs();
    echo get_class($p), " ", count($p), "\n";
    unset($p);
}

echo "a weakly referenced view is freed, not kept:\n";
$w = WeakReference::create($d->getIds());
var_dump($w->get());
$d->getIds();
var_dump($w->get());

echo "a view given a property is freed, not kept:\n";
$v = $d->getIds();
@$v->note = 'mine';
unset($v);
for ($i = 0; $i < 3; $i++) {
    var_dump(get_object_vars($d->getIds()));
}

echo "views made in the destructor of a message whose last view releases it:\n";
$n = count(doc('f', [1, 2, 3])->getIds());
echo "  $n read\n";

echo "of() checks what it is given as the constructor does:\n";
foreach ([
    fn() => KorvelRepeatedField::of(new stdClass(), 0),
    fn() => KorvelRepeatedField::of($d, 'x'),
    fn() => KorvelMapField::of($d, 0, Korvel::TYPE_INT32),
    fn() => KorvelRepeatedField::of($d, -1),
    fn() => count(KorvelRepeatedField::of($d, 9)),
] as $call) {
    try {
        $call();
        echo "  no error\n";
    } catch (Throwable $t) {
        echo "  ", get_class($t), ": ", $t->getMessage(), "\n";
    }
}
echo "end\n";
?>
--EXPECT--
a view releases its message when it goes:
  a read: 1,2,3
  a goes, holding 3 ids
  after unset(a)
  view of b: 1
  b goes, holding 1 ids
  after the view of b
a message held only by a loop over its view goes before the loop body runs; the loop keeps its list:
  c goes, holding 2 ids
  element 5
  element 6
views that are held stay apart:
  0: [7] own
  1: [8,9] own
  2: [7] own
  3: [8,9] own
  d after a write through a held view: [7,70], e: [8,9]
a repeated view and a map view taken in turns each read their own kind:
  KorvelRepeatedField 2; KorvelMapField 2
  KorvelRepeatedField 2; KorvelMapField 2
  KorvelRepeatedField 2; KorvelMapField 2
a weakly referenced view is freed, not kept:
NULL
NULL
a view given a property is freed, not kept:
array(0) {
}
array(0) {
}
array(0) {
}
views made in the destructor of a message whose last view releases it:
  f goes, holding 3 ids
  3 read
of() checks what it is given as the constructor does:
  TypeError: KorvelRepeatedField::of(): Argument #1 ($message) must be of type KorvelMessage, stdClass given
  TypeError: KorvelRepeatedField::of(): Argument #2 ($index) must be of type int, string given
  ArgumentCountError: KorvelMapField::of() expects at least 4 arguments, 3 given
  OutOfRangeException: LoudDoc has no repeated field at index -1
  OutOfRangeException: LoudDoc has no repeated field at index 9
end
  d goes, holding 2 ids
  e goes, holding 2 ids
