--TEST--
UnknownFieldSet: iteration yields positions and entries in insertion order and stops at the end
--EXTENSIONS--
korvel
--FILE--
<?php
$s = new KorvelUnknownFieldSet();
$a = new KorvelUnknownField();
$b = new KorvelUnknownField();
$s->addField($a);
$s->addField($b);
foreach ($s as $k => $v) {
    var_dump($k, $v === ($k === 0 ? $a : $b));
}
var_dump($s->valid(), $s->key(), $s->current());
// Past the end, current stays null and key keeps counting.
$s->next();
var_dump($s->valid(), $s->key(), $s->current());
$s->rewind();
var_dump($s->valid(), $s->key(), $s->current() === $a);
$s->next();
var_dump($s->valid(), $s->key(), $s->current() === $b);
// The position belongs to the object: a second loop over it restarts it, a broken loop leaves it.
foreach ($s as $k => $v) {
    break;
}
var_dump($s->key());
foreach ($s as $k => $v) {
    if ($k === 1) break;
}
var_dump($s->key());
?>
--EXPECT--
int(0)
bool(true)
int(1)
bool(true)
bool(false)
int(2)
NULL
bool(false)
int(3)
NULL
bool(true)
int(0)
bool(true)
bool(true)
int(1)
bool(true)
int(0)
int(1)
