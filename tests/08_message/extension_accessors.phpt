--TEST--
Message extensions: has, get, set and clear of a registered extension
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$registry = KorvelExtensionRegistry::getInstance();
$registry->add('M', 100, korvel_test_field('ext', Korvel::TYPE_INT32));
$registry->add('M', 101, korvel_test_field('ext_sub', Korvel::TYPE_MESSAGE, ['message' => 'Sub']));
$registry->add('M', 102, korvel_test_field('ext_list', Korvel::TYPE_INT32, ['repeated' => true]));

$m = new M();
var_dump($m->hasExtension('ext'), $m->getExtension('ext'));
var_dump($m->setExtension('ext', 5));
var_dump($m->hasExtension('ext'), $m->getExtension('ext'));
var_dump($m->clearExtension('ext'));
var_dump($m->hasExtension('ext'), $m->getExtension('ext'));

echo "stored as given:\n";
$m->setExtension('ext', '12');
var_dump($m->getExtension('ext'));
$m->setExtension('ext', null);
var_dump($m->hasExtension('ext'));
$m->setExtension('ext_list', []);
var_dump($m->hasExtension('ext_list'));
$m->clearExtension('ext_list');
var_dump($m->getExtension('ext_list'));

echo "message-typed extension:\n";
$fresh = $m->getExtension('ext_sub');
var_dump(get_class($fresh), $fresh->containerOf(), $m->hasExtension('ext_sub'));
$sub = new Sub(['id' => 3]);
$m->setExtension('ext_sub', $sub);
var_dump($m->getExtension('ext_sub') === $sub, $sub->containerOf());
// No class check: any value is stored.
$m->setExtension('ext_sub', new Other());
var_dump(get_class($m->getExtension('ext_sub')));

echo "the value is a protected property:\n";
$n = new M();
$n->setExtension('ext', 9);
var_dump(array_key_exists("\0*\0ext", (array) $n), ((array) $n)["\0*\0ext"]);

echo "not found through a subclass or under another name:\n";
class MChild extends M {}
korvel_test_expect_throw(fn() => (new MChild())->hasExtension('ext'));
korvel_test_expect_throw(fn() => $m->getExtension('EXT'));
?>
--EXPECT--
bool(false)
NULL
NULL
bool(true)
int(5)
NULL
bool(false)
NULL
stored as given:
string(2) "12"
bool(false)
bool(true)
NULL
message-typed extension:
string(3) "Sub"
NULL
bool(false)
bool(true)
NULL
string(5) "Other"
the value is a protected property:
bool(true)
int(9)
not found through a subclass or under another name:
InvalidArgumentException: extension ext does not find
InvalidArgumentException: extension EXT does not find
