--TEST--
Message containerOf: the holder of a message stored by set, append, mutable or a params array
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$sub = new Sub();
var_dump($sub->containerOf());

$a = new M();
$a->setSub($sub);
var_dump($sub->containerOf() === $a);

// A later store into another message moves the back-reference.
$b = new M();
$b->appendSubs($sub);
var_dump($sub->containerOf() === $b);

$c = new M(['sub' => ['id' => 1], 'subs' => [['id' => 2]]]);
var_dump($c->getSub()->containerOf() === $c, $c->getSubs(0)->containerOf() === $c);
var_dump($c->mutableSub()->mutableNext()->containerOf() === $c->getSub());

// The back-reference adds no reference to the holder.
$d = new M();
$d->setSub(new Sub());
$held = $d->getSub();
$weak = WeakReference::create($d);
unset($d);
var_dump($weak->get(), $held->containerOf());
?>
--EXPECT--
NULL
bool(true)
bool(true)
bool(true)
bool(true)
bool(true)
NULL
NULL
