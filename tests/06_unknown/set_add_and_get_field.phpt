--TEST--
UnknownFieldSet: addField appends and getField finds the first entry by field number
--EXTENSIONS--
korvel
--FILE--
<?php
$s = new KorvelUnknownFieldSet();
$a = new KorvelUnknownField();
$b = new KorvelUnknownField();
var_dump($s->addField($a));
var_dump($s->count());
var_dump($s);
// Both have number 0: no merging, getField returns the first one, as the same object.
$s->addField($b);
var_dump($s->count(), $s->getField(0) === $a, $s->getField(0) === $b);
// The argument is a field number, not a position.
var_dump($s->getField(1), $s->getField(-1), $s->getField("0") === $a);
// The same object may be added twice.
$s->addField($a);
var_dump($s->count());
?>
--EXPECTF--
NULL
int(1)
object(KorvelUnknownFieldSet)#%d (1) {
  ["fields":protected]=>
  array(1) {
    [0]=>
    object(KorvelUnknownField)#%d (3) {
      ["number"]=>
      int(0)
      ["type"]=>
      int(0)
      ["count"]=>
      int(0)
    }
  }
}
int(2)
bool(true)
bool(false)
NULL
NULL
bool(true)
int(3)
