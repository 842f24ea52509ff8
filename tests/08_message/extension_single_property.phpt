--TEST--
Message extensions: in the single-property layout the value lives in the single array under its name
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
KorvelExtensionRegistry::getInstance()->add('Packed', 100, korvel_test_field('ext', Korvel::TYPE_INT32));
$p = new Packed();
var_dump($p->hasExtension('ext'), $p->getExtension('ext'));
$p->setExtension('ext', 7);
var_dump($p->hasExtension('ext'), $p->getExtension('ext'), $p->raw());
$p->clearExtension('ext');
var_dump($p->raw());
echo "without the single property:\n";
$p->forget();
var_dump($p->hasExtension('ext'), $p->getExtension('ext'), $p->setExtension('ext', 1), $p->clearExtension('ext'));
korvel_test_expect_throw(fn() => $p->hasExtension('other'));
?>
--EXPECT--
bool(false)
NULL
bool(true)
int(7)
array(1) {
  ["ext"]=>
  int(7)
}
array(1) {
  ["ext"]=>
  NULL
}
without the single property:
NULL
NULL
NULL
NULL
InvalidArgumentException: extension other does not find
