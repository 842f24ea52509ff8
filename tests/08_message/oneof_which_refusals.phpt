--TEST--
Message oneofs: whichOneof names the member by its declared name, refuses names that are no oneof of the type
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/oneof.inc';
// The member's name as the descriptor gave it ("BigCount"), also where the accessors lower-case it.
$m = new Choice(['bigcount' => 5]);
var_dump($m->whichOneof('pick'), $m->whichOneof('other'));
$m->set('number', 1);
var_dump($m->whichOneof('pick'));
foreach (['Pick', 'pick ', '', "pick\0"] as $name) {
    korvel_test_expect_throw(fn() => $m->whichOneof($name));
}
korvel_test_expect_throw(fn() => (new Sub())->whichOneof('pick'));
korvel_test_expect_throw(fn() => $m->whichOneof([]));
korvel_test_expect_throw(fn() => $m->whichOneof());
$r = new ReflectionMethod('KorvelMessage', 'whichOneof');
echo $r->getNumberOfRequiredParameters(), ' ', $r->getParameters()[0]->getType(), ' $', $r->getParameters()[0]->getName(),
    ' : ', $r->getReturnType(), "\n";
echo "descriptor:\n";
$d = Choice::getDescriptor();
foreach ([2, 9, 10] as $tag) {
    $f = $d->getField($tag);
    var_dump($f->getName(), $f->getOneof());
}
echo "a repeated member is refused:\n";
korvel_test_expect_throw(fn() => korvel_test_descriptor('Bad', [
    1 => korvel_test_field('list', Korvel::TYPE_INT32, ['repeated' => true, 'oneof' => 'o'])]));
?>
--EXPECT--
string(0) ""
string(8) "BigCount"
string(6) "number"
InvalidArgumentException: oneof Pick does not find
InvalidArgumentException: oneof pick  does not find
InvalidArgumentException: oneof  does not find
InvalidArgumentException: oneof pick does not find
InvalidArgumentException: oneof pick does not find
TypeError: KorvelMessage::whichOneof(): Argument #1 ($name) must be of type string, array given
ArgumentCountError: KorvelMessage::whichOneof() expects exactly 1 argument, 0 given
1 string $name : string
descriptor:
string(6) "number"
string(4) "pick"
string(3) "imp"
string(5) "other"
string(4) "tail"
NULL
a repeated member is refused:
InvalidArgumentException: field 1: a oneof member can not be repeated or a map
