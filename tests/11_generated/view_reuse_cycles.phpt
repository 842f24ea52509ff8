--TEST--
Generated getters: views in reference cycles with their message are collected, with and without a destructor
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';
// A message that keeps one of its own views in a property: message and view form a cycle that only the
// collector frees; the view's release hook then sees more than one reference and leaves it to be freed.
class CycDoc extends Doc { public $keep; public function ids() { return KorvelRepeatedField::of($this, 0); } }
class LoudCycDoc extends CycDoc { public function __destruct() { echo "gone ", count($this->ids()), "\n"; } }
foreach (['CycDoc', 'LoudCycDoc'] as $cls) {
    for ($i = 0; $i < 3; $i++) {
        $d = new $cls(['ids' => [1, 2]]);
        $d->keep = $d->ids();
        $d->keep[] = 3;
        unset($d);
    }
    $n = gc_collect_cycles();
    echo "collected: $n\n";
    $e = new $cls(['ids' => [4]]);
    echo count($e->ids()), "\n";
    unset($e);
}
// A view kept by a cycle collected while other views are spare.
$d = new CycDoc(['ids' => [1]]);
$d->keep = [$d->ids(), $d->ids()];
$x = (new CycDoc(['ids' => [5, 6]]))->ids();
unset($d);
$n = gc_collect_cycles();
echo "collected: $n\n";
echo json_encode($x->toArray()), "\n";
?>
--EXPECT--
collected: 9
1
gone 3
gone 3
gone 3
collected: 9
1
gone 1
collected: 5
[5,6]
