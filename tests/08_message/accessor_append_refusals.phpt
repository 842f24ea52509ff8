--TEST--
Message accessors: append refusals, checked in order, leave the message unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['items' => [1], 'subs' => [['id' => 1]], 'id' => 3]);
$before = print_r($m, true);
// [field, value]: each refusal is the first check that fails
$cases = [
    ['nope', null],
    ['id', null],
    ['id', 5],
    ['items', null],
    ['subs', null],
    ['subs', new Other()],
    ['subs', new SubChild()],
    ['subs', ['id' => 2]],
    ['subs', 5],
    ['subs', 'text'],
];
foreach ($cases as [$field, $value]) {
    korvel_test_expect_throw(fn() => $m->append($field, $value));
}
echo "through __call:\n";
korvel_test_expect_throw(fn() => $m->appendNope(1));
korvel_test_expect_throw(fn() => $m->appendUserId(1));
korvel_test_expect_throw(fn() => $m->appendItems(null));
var_dump(print_r($m, true) === $before);
?>
--EXPECT--
InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
InvalidArgumentException: append method can't use for non repeated value
InvalidArgumentException: append method can't use for non repeated value
InvalidArgumentException: append method can't pass null value
InvalidArgumentException: append method can't pass null value
InvalidArgumentException: expected Sub class. given Other class
InvalidArgumentException: expected Sub class. given SubChild class
InvalidArgumentException: expected Sub class. given array value
InvalidArgumentException: expected Sub class. given int value
InvalidArgumentException: expected Sub class. given string value
through __call:
InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
InvalidArgumentException: append method can't use for non repeated value
InvalidArgumentException: append method can't pass null value
bool(true)
