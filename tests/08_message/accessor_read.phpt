--TEST--
Message accessors: the read returns copies, elements by index, and a new message for an unset message field
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['items' => [10, 20, 30], 'id' => 5]);

echo "index form:\n";
var_dump($m->getItems(1), $m->get('items', 2), $m->getItems(7), $m->getItems(-1));
$index = '1';
var_dump($m->getItems($index), $index);
var_dump($m->getItems(1.9), $m->getItems(null));
// An index given for a singular field is ignored.
var_dump($m->getId(3));

echo "the whole array is a copy:\n";
$copy = $m->getItems();
$copy[] = 40;
var_dump($m->getItems());

echo "a repeated field written with a scalar has no elements:\n";
$m->setItems(9);
var_dump($m->getItems(0), $m->getItems());

echo "message fields:\n";
$sub = new Sub(['id' => 1]);
$m->setSub($sub);
var_dump($m->getSub() === $sub);
$m->getSub()->setId(2);
var_dump($sub->getId());

$n = new M();
$fresh = $n->getSub();
var_dump(get_class($fresh), $fresh->getId(), $fresh->containerOf());
$fresh->setId(3);
var_dump($n->raw('sub'), $n->getSub() === $fresh, $n->getSub()->getId());
?>
--EXPECT--
index form:
int(20)
int(30)
NULL
NULL
int(20)
string(1) "1"
int(20)
array(3) {
  [0]=>
  int(10)
  [1]=>
  int(20)
  [2]=>
  int(30)
}
int(5)
the whole array is a copy:
array(3) {
  [0]=>
  int(10)
  [1]=>
  int(20)
  [2]=>
  int(30)
}
a repeated field written with a scalar has no elements:
NULL
int(9)
message fields:
bool(true)
int(2)
string(3) "Sub"
NULL
NULL
NULL
bool(false)
NULL
