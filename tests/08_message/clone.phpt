--TEST--
Message clone: a clone is a message of its own with copies of the values
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$holder = new M();
$m = $holder->mutableSub();
$m->setId(1);
$m->setFlags([1, 2]);
$m->mutableNext()->setId(9);
foreach ($m as $k => $v) { break; }
$m->next();

$c = clone $m;
var_dump(get_class($c), $c->containerOf(), $m->containerOf() === $holder);
// Iteration state starts over.
var_dump($c->valid(), $c->key());
// Scalars and arrays are copies; nested messages are shared objects.
$c->setId(2);
$c->appendFlags(3);
var_dump($m->getId(), $m->getFlags(), $c->getFlags());
var_dump($c->getNext() === $m->getNext());
// The clone works with every message method.
$c->mergeFrom($m);
var_dump($c->getId(), $c->getFlags());
foreach ($c as $k => $v) { echo "$k "; }
echo "\n";
?>
--EXPECT--
string(3) "Sub"
NULL
bool(true)
bool(false)
NULL
int(1)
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
bool(true)
int(1)
array(5) {
  [0]=>
  int(1)
  [1]=>
  int(2)
  [2]=>
  int(3)
  [3]=>
  int(1)
  [4]=>
  int(2)
}
id name flags next 
