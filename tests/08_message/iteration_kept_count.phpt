--TEST--
Message iteration: the field count is taken at the first rewind and kept
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$old = new Other(['id' => 1]);
foreach ($old as $k => $v) { echo "$k "; }
echo "\n";
KorvelExtensionRegistry::getInstance()->add('Other', 100, korvel_test_field('ext', Korvel::TYPE_INT32));
$new = new Other(['id' => 2]);
$new->setExtension('ext', 5);
foreach ($new as $k => $v) { echo "$k=", json_encode($v), " "; }
echo "\n";
// The object walked before the registration keeps its count.
foreach ($old as $k => $v) { echo "$k "; }
echo "\n";
?>
--EXPECT--
id 
id=2 ext=5 
id 
