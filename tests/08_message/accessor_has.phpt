--TEST--
Message accessors: the presence test by stored value
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// field => value written, then what has() answers
$cases = [
    ['url', '', true],
    ['id', 0, true],
    ['flag', false, true],
    ['flag', true, true],
    ['ratio', -0.0, true],
    ['words', [], false],
    ['words', ['a'], true],
    ['sub', new Sub(), true],
];
foreach ($cases as [$field, $value, $expected]) {
    $m = new M();
    $m->set($field, $value);
    $got = $m->has($field);
    printf("%-5s %-20s %s\n", $field, is_object($value) ? get_class($value) : json_encode($value), $got === $expected ? 'ok' : 'got ' . var_export($got, true));
}

echo "unset fields:\n";
$m = new M();
var_dump($m->has('id'), $m->hasId(), $m->has('items'), $m->hasSub());
$m->setId(0);
$m->clearId();
var_dump($m->hasId());
?>
--EXPECT--
url   ""                   ok
id    0                    ok
flag  false                ok
flag  true                 ok
ratio -0                   ok
words []                   ok
words ["a"]                ok
sub   Sub                  ok
unset fields:
bool(false)
bool(false)
bool(false)
bool(false)
bool(false)
