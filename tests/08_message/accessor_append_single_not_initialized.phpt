--TEST--
Message accessors: append in the single-property layout to a field the array lacks is fatal
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$p = (new Packed())->prepare();
$p->appendFlags(1);
var_dump($p->getFlags());
$q = new Packed();
$q->appendFlags(1);
echo "not reached\n";
?>
--EXPECTF--
array(1) {
  [0]=>
  int(1)
}

Fatal error: not initialized in %s on line %d
