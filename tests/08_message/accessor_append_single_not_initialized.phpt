--TEST--
Message accessors: append in the single-property layout to a field the array lacks throws
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$p = (new Packed())->prepare();
$p->appendFlags(1);
var_dump($p->getFlags());
$q = new Packed();
try {
    $q->appendFlags(1);
} catch (InvalidArgumentException $e) {
    echo get_class($e), ': ', $e->getMessage(), "\n";
}
var_dump($q->getFlags());
?>
--EXPECT--
array(1) {
  [0]=>
  int(1)
}
InvalidArgumentException: not initialized
NULL
