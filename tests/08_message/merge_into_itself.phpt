--TEST--
Message mergeFrom: merging a message into itself or into a clone keeps every array intact
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['id' => 1, 'items' => [1, 2], 'words' => ['a']]);
$m->mergeFrom($m);
echo json_encode($m->getItems()), ' ', json_encode($m->getWords()), ' ', $m->getId(), "\n";

// A clone shares the arrays until one of them is written.
$c = clone $m;
$held = $m->getItems();
$c->mergeFrom($m);
echo json_encode($m->getItems()), ' ', json_encode($c->getItems()), ' ', json_encode($held), "\n";

$p = (new Packed())->prepare(['flags' => [1], 'id' => 4]);
$p->mergeFrom($p);
echo json_encode($p->raw()), "\n";
$q = clone $p;
$q->mergeFrom($p);
echo json_encode($p->getFlags()), ' ', json_encode($q->getFlags()), "\n";
?>
--EXPECT--
[1,2,1,2] ["a","a"] 1
[1,2,1,2] [1,2,1,2,1,2,1,2] [1,2,1,2]
{"flags":[1,1],"id":4,"name":null,"next":null,"on":null}
[1,1] [1,1,1,1]
