--TEST--
Message accessors: mutable stores and returns the nested message
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M();
$sub = $m->mutableSub();
var_dump(get_class($sub), $m->getSub() === $sub, $sub->containerOf() === $m);
$sub->setId(4);
var_dump($m->getSub()->getId());
// A second call returns the stored object.
var_dump($m->mutable('sub') === $sub);

echo "nested twice:\n";
$m->mutableSub()->mutableNext()->setName('deep');
var_dump($m->getSub()->getNext()->getName(), $m->getSub()->getNext()->containerOf() === $sub);

echo "scalar and repeated fields:\n";
$m->setId(3);
var_dump($m->mutableId());
$m->setItems(['1', 2.5]);
var_dump($m->mutableItems());
$m->setSubs([['id' => 1]]);
$subs = $m->getSubs();
var_dump($m->mutableSubs()[0] === $subs[0]);

echo "refusals:\n";
korvel_test_expect_throw(fn() => $m->mutableUrl());
var_dump($m->getUrl());
korvel_test_expect_throw(fn() => $m->mutable('nope'));
?>
--EXPECT--
string(3) "Sub"
bool(true)
bool(true)
int(4)
bool(true)
nested twice:
string(4) "deep"
bool(true)
scalar and repeated fields:
int(3)
array(2) {
  [0]=>
  string(1) "1"
  [1]=>
  int(2)
}
bool(true)
refusals:
InvalidArgumentException: set method can't pass null value
NULL
InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
