--TEST--
Message accessors: refusals of the methods by name and of their __call forms
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['id' => 1, 'sub' => ['id' => 2]]);
$before = print_r($m, true);
$cases = [
    'get nope' => fn() => $m->get('nope'),
    'has nope' => fn() => $m->has('nope'),
    'set nope' => fn() => $m->set('nope', 1),
    'clear nope' => fn() => $m->clear('nope'),
    'append nope' => fn() => $m->append('nope', 1),
    'getNope' => fn() => $m->getNope(),
    'hasNope' => fn() => $m->hasNope(),
    'setNope' => fn() => $m->setNope(1),
    'clearNope' => fn() => $m->clearNope(),
    'set id null' => fn() => $m->set('id', null),
    'setId null' => fn() => $m->setId(null),
    'set sub Other' => fn() => $m->set('sub', new Other()),
    'setSub SubChild' => fn() => $m->setSub(new SubChild()),
    'set sub 5' => fn() => $m->set('sub', 5),
    'set subs [Other]' => fn() => $m->set('subs', [new Other()]),
    'get empty name' => fn() => $m->get(''),
];
foreach ($cases as $label => $call) {
    echo "$label: ";
    korvel_test_expect_throw($call);
}
var_dump(print_r($m, true) === $before);
?>
--EXPECT--
get nope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
has nope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
set nope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
clear nope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
append nope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
getNope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
hasNope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
setNope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
clearNope: InvalidArgumentException: nope does not find
InvalidArgumentException: M has no field named "nope"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
set id null: InvalidArgumentException: set method can't pass null value
setId null: InvalidArgumentException: set method can't pass null value
set sub Other: InvalidArgumentException: expected Sub class. given Other class
setSub SubChild: InvalidArgumentException: expected Sub class. given SubChild class
set sub 5: InvalidArgumentException: expected Sub class. given int value
set subs [Other]: InvalidArgumentException: expected Sub class. given Other class
get empty name: InvalidArgumentException:  does not find
InvalidArgumentException: M has no field named ""; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words
bool(true)
