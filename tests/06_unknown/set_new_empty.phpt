--TEST--
UnknownFieldSet: a set made with new holds null fields and behaves as an empty list
--EXTENSIONS--
korvel
--FILE--
<?php
$s = new Korvel\UnknownFieldSet();
var_dump(get_class($s), $s instanceof Iterator, $s instanceof Countable);
var_dump($s->count(), $s->valid(), $s->current(), $s->key(), $s->getField(0), $s->getField(5));
foreach ($s as $k => $v) {
    echo "unexpected entry\n";
}
var_dump($s);
?>
--EXPECT--
string(21) "KorvelUnknownFieldSet"
bool(true)
bool(false)
int(0)
bool(false)
NULL
int(0)
NULL
NULL
object(KorvelUnknownFieldSet)#1 (1) {
  ["fields":protected]=>
  NULL
}
