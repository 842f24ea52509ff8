--TEST--
UnknownFieldSet: an added field stays usable by the set and by the caller after either side lets go
--EXTENSIONS--
korvel
--FILE--
<?php
function fill(KorvelUnknownFieldSet $s) {
    $f = new KorvelUnknownField();
    $s->addField($f);
    // $f goes out of scope here; the set keeps the object.
}
$s = new KorvelUnknownFieldSet();
fill($s);
$got = $s->getField(0);
var_dump($got instanceof KorvelUnknownField, $got->isVarint(), $s->count());
unset($got);
var_dump($s->current()->getNumber());

// The caller's object survives the set.
$mine = new KorvelUnknownField();
$t = new KorvelUnknownFieldSet();
$t->addField($mine);
unset($t);
var_dump($mine->getType(), $mine->getAsVarintList());
?>
--EXPECT--
bool(true)
bool(true)
int(1)
int(0)
int(0)
array(0) {
}
