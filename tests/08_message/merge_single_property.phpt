--TEST--
Message mergeFrom: the single-property layout merges its array entries
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$a = (new Packed())->prepare(['id' => 1, 'name' => 'a', 'flags' => [1], 'next' => new Sub(['id' => 5, 'flags' => [7]])]);
$b = (new Packed())->prepare(['id' => 2, 'flags' => [2], 'next' => new Sub(['name' => 'n', 'flags' => [8]])]);
$a->mergeFrom($b);
var_dump($a->getId(), $a->getName(), $a->getFlags(), $a->getNext()->getId(), $a->getNext()->getName(), $a->getNext()->getFlags());
// A message whose single array is missing takes nothing and gives nothing.
$c = new Packed();
$c->forget();
$c->mergeFrom($b);
$b->mergeFrom($c);
var_dump($b->getId());
// Entries the receiver's array lacks are added.
$d = new Packed();
$d->mergeFrom($b);
var_dump($d->getId(), $d->getNext() === $b->getNext());
?>
--EXPECT--
int(2)
string(1) "a"
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
int(5)
string(1) "n"
array(2) {
  [0]=>
  int(7)
  [1]=>
  int(8)
}
int(2)
int(2)
bool(true)
