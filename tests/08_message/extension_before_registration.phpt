--TEST--
Message extensions: before any registration every extension accessor refuses the name
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M();
korvel_test_expect_throw(fn() => $m->hasExtension('ext'));
korvel_test_expect_throw(fn() => $m->getExtension('ext'));
korvel_test_expect_throw(fn() => $m->setExtension('ext', 1));
korvel_test_expect_throw(fn() => $m->clearExtension('ext'));
// The calls created the request's registry; registering for another class changes nothing for M.
var_dump(KorvelExtensionRegistry::getInstance() === KorvelExtensionRegistry::getInstance());
KorvelExtensionRegistry::getInstance()->add('Sub', 100, korvel_test_field('ext', Korvel::TYPE_INT32));
korvel_test_expect_throw(fn() => $m->hasExtension('ext'));
var_dump((new Sub())->hasExtension('ext'));
?>
--EXPECT--
InvalidArgumentException: extension ext does not find
InvalidArgumentException: extension ext does not find
InvalidArgumentException: extension ext does not find
InvalidArgumentException: extension ext does not find
bool(true)
InvalidArgumentException: extension ext does not find
bool(false)
