--TEST--
Message mergeFrom: nesting is bounded at 100 levels below the top message, as in encode and decode, so a cyclic merge ends in an exception
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// A chain of $levels messages (the top one included), each holding the next.
function chain(int $levels, int $id): Sub
{
    $top = new Sub(['id' => $id]);
    $m = $top;
    for ($i = 1; $i < $levels; $i++) {
        $m = $m->mutableNext();
        $m->setId($id);
    }
    return $top;
}
function deepest_id(Sub $m): int
{
    while ($m->hasNext()) {
        $m = $m->getNext();
    }
    return $m->getId();
}

$a = chain(101, 1);
$a->mergeFrom(chain(101, 2));
var_dump(deepest_id($a));

$a = chain(102, 1);
korvel_test_expect_throw(fn() => $a->mergeFrom(chain(102, 2)));

echo "a cycle:\n";
$x = new Sub(['id' => 1]);
$x->setNext($x);
$y = new Sub(['id' => 2]);
$y->setNext($y);
korvel_test_expect_throw(fn() => $x->mergeFrom($y));
var_dump($x->getId(), $x->getNext() === $x);
// Break the cycles so that the objects are released before the leak check.
$x->clearNext();
$y->clearNext();
?>
--EXPECT--
int(2)
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
a cycle:
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
int(2)
bool(true)
