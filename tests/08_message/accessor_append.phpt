--TEST--
Message accessors: append adds a copy of the value to the field's own array
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M();
$m->appendItems(5);
$m->append('items', '7');
var_dump($m->getItems());

echo "an array another variable holds stays unchanged:\n";
$held = $m->getItems();
$clone = clone $m;
$m->appendItems(8);
var_dump(count($held), count($clone->getItems()), count($m->getItems()));
$list = [1, 2];
$n = new M();
$n->setItems($list);
$n->appendItems(3);
var_dump($list, $n->getItems());

echo "a scalar in a repeated field is replaced by an array:\n";
$m->setItems(9);
$m->appendItems(1);
var_dump($m->getItems());

echo "message elements are the very objects appended:\n";
$a = new Sub(['id' => 1]);
$b = new Sub(['id' => 2]);
$m->appendSubs($a);
$m->append('subs', $b);
$subs = $m->getSubs();
var_dump($subs[0] === $a, $subs[1] === $b, $a->containerOf() === $m, $b->containerOf() === $m);
$a->setId(10);
var_dump($m->getSubs(0)->getId());
?>
--EXPECT--
array(2) {
  [0]=>
  int(5)
  [1]=>
  string(1) "7"
}
an array another variable holds stays unchanged:
int(2)
int(2)
int(3)
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
array(3) {
  [0]=>
  int(1)
  [1]=>
  int(2)
  [2]=>
  int(3)
}
a scalar in a repeated field is replaced by an array:
array(1) {
  [0]=>
  int(1)
}
message elements are the very objects appended:
bool(true)
bool(true)
bool(true)
bool(true)
int(10)
