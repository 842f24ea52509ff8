--TEST--
Message mergeFrom: messages only the argument holds end up shared by both messages
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$to = new M(['subs' => [['id' => 1]]]);
$from = new M(['sub' => ['id' => 5], 'subs' => [['id' => 2]]]);
$to->mergeFrom($from);
var_dump($to->getSub() === $from->getSub());
$from->getSub()->setId(6);
var_dump($to->getSub()->getId());
$subs = $to->getSubs();
var_dump(count($subs), $subs[0]->getId(), $subs[1] === $from->getSubs(0));
// The argument's array itself is not changed by later appends to the receiver.
$to->appendSubs(new Sub());
var_dump(count($from->getSubs()), count($to->getSubs()));
?>
--EXPECT--
bool(true)
int(6)
int(2)
int(1)
bool(true)
int(1)
int(3)
