--TEST--
Message containerOf: a released holder is never returned nor touched
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$holder = new M();
$sub = new Sub(['id' => 1]);
$holder->setSub($sub);
unset($holder);
var_dump($sub->containerOf());

// A new object that reuses the released holder's slot in the object store is not mistaken for it.
$holder = new M();
$sub2 = new Sub();
$holder->appendSubs($sub2);
unset($holder);
$reuse = new M();
$other = new Other();
var_dump($sub2->containerOf());

// Released and replaced by an object of another class.
$holder = new M();
$sub3 = new Sub();
$holder->setSub($sub3);
unset($holder);
$stranger = new ArrayObject([]);
var_dump($sub3->containerOf());
?>
--EXPECT--
NULL
NULL
NULL
