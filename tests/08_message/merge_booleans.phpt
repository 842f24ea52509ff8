--TEST--
Message mergeFrom: booleans are carried over like numbers
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// [receiver's flag, argument's flag] => receiver's flag afterwards
foreach ([[true, false], [false, true], [null, false], [null, true], [true, null]] as [$to, $from]) {
    $a = new M(['id' => 1]);
    $b = new M(['id' => 2]);
    if ($to !== null) { $a->setFlag($to); }
    if ($from !== null) { $b->setFlag($from); }
    $a->mergeFrom($b);
    printf("%-5s <- %-5s = %s (id %d)\n", json_encode($to), json_encode($from), json_encode($a->getFlag()), $a->getId());
}
// The single-property layout too.
$p = (new Packed())->prepare(['on' => false]);
$q = (new Packed())->prepare(['on' => true]);
$p->mergeFrom($q);
var_dump($p->getOn());
?>
--EXPECT--
true  <- false = false (id 2)
false <- true  = true (id 2)
null  <- false = false (id 2)
null  <- true  = true (id 2)
true  <- null  = true (id 2)
bool(true)
