--TEST--
Message accessors: a field whose property was removed reads as null and takes no writes
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['id' => 1, 'items' => [1]]);
$m->drop('id');
$m->drop('items');
$m->drop('sub');
var_dump($m->getId(), $m->hasId(), $m->getItems(0), $m->hasItems(), $m->getSub());
// Writes, appends and clears do nothing, without a message.
$m->setId(5);
$m->appendItems(2);
$m->clearId();
$m->set('sub', new Sub());
var_dump($m->getId(), $m->getItems());
// The other fields still work.
$m->setUrl('u');
var_dump($m->getUrl());
?>
--EXPECT--
NULL
NULL
NULL
NULL
NULL
NULL
NULL
string(1) "u"
