--TEST--
UnknownFieldSet: a clone has its own list and its own iteration position
--EXTENSIONS--
korvel
--FILE--
<?php
$a = new KorvelUnknownField();
$b = new KorvelUnknownField();
$s = new KorvelUnknownFieldSet();
$s->addField($a);
$s->addField($b);
$s->next();
$s->next();

$c = clone $s;
var_dump($c !== $s, get_class($c));
// The clone starts at the first position; the original keeps its own.
var_dump($c->key(), $c->valid(), $c->current() === $a, $s->key(), $s->valid());
// The entries are the same objects; the lists change independently.
var_dump($c->count(), $c->getField(0) === $a);
$c->addField(new KorvelUnknownField());
var_dump($c->count(), $s->count());
$s->addField(new KorvelUnknownField());
$s->addField(new KorvelUnknownField());
var_dump($c->count(), $s->count());
unset($s);
$keys = [];
foreach ($c as $k => $v) {
    $keys[] = $k;
}
echo implode(',', $keys), "\n";

// A set made with new clones with null fields.
$e = clone new KorvelUnknownFieldSet();
var_dump($e->count());
$e->addField($a);
var_dump($e->count());
?>
--EXPECT--
bool(true)
string(21) "KorvelUnknownFieldSet"
int(0)
bool(true)
bool(true)
int(2)
bool(false)
int(2)
bool(true)
int(3)
int(2)
int(3)
int(4)
0,1,2
int(0)
int(1)
