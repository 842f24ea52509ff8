--TEST--
Message accessors: dynamic forms without a value are refused; writes return null
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['id' => 1]);
korvel_test_expect_throw(fn() => $m->setId());
korvel_test_expect_throw(fn() => $m->appendItems());
korvel_test_expect_throw(fn() => $m->__call('setId', 5));
korvel_test_expect_throw(fn() => $m->__call('appendItems', 'x'));
var_dump($m->getId(), $m->getItems());

echo "arguments beyond the first are ignored:\n";
$m->setId(2, 3);
$m->appendItems(4, 5);
var_dump($m->getId(), $m->getItems());

echo "__call called directly:\n";
var_dump($m->__call('getId', []), $m->__call('getItems', [0]), $m->__call('getId', 'not an array'));

echo "results:\n";
var_dump($m->set('id', 7), $m->setId(8), $m->append('items', 1), $m->appendItems(2), $m->clear('id'), $m->clearItems());
var_dump($m->clearAll(), $m->setFrom(['id' => 9]));
?>
--EXPECT--
ArgumentCountError: M::setId() expects exactly 1 argument, 0 given
ArgumentCountError: M::appendItems() expects exactly 1 argument, 0 given
TypeError: KorvelMessage::__call(): Argument #2 ($args) must be of type array, int given
TypeError: KorvelMessage::__call(): Argument #2 ($args) must be of type array, string given
int(1)
array(0) {
}
arguments beyond the first are ignored:
int(2)
array(1) {
  [0]=>
  int(4)
}
__call called directly:
int(2)
int(4)
int(2)
results:
NULL
NULL
NULL
NULL
NULL
NULL
NULL
NULL
