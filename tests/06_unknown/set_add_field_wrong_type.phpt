--TEST--
UnknownFieldSet: addField and getField refuse arguments of the wrong type and leave the set unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
$s = new KorvelUnknownFieldSet();
foreach ([new stdClass(), 'field', 5, null, new KorvelUnknownFieldSet()] as $arg) {
    try {
        $s->addField($arg);
        echo "accepted\n";
    } catch (TypeError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
try {
    $s->addField();
} catch (ArgumentCountError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($s->count());
var_dump($s);

$s->addField(new KorvelUnknownField());
try {
    $s->addField(new ArrayObject());
} catch (TypeError $e) {
    echo get_class($e), "\n";
}
try {
    $s->getField('five');
} catch (TypeError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($s->count());
?>
--EXPECTF--
TypeError: KorvelUnknownFieldSet::addField(): Argument #1 ($unknown_field) must be of type KorvelUnknownField, stdClass given
TypeError: KorvelUnknownFieldSet::addField(): Argument #1 ($unknown_field) must be of type KorvelUnknownField, string given
TypeError: KorvelUnknownFieldSet::addField(): Argument #1 ($unknown_field) must be of type KorvelUnknownField, int given
TypeError: KorvelUnknownFieldSet::addField(): Argument #1 ($unknown_field) must be of type KorvelUnknownField, null given
TypeError: KorvelUnknownFieldSet::addField(): Argument #1 ($unknown_field) must be of type KorvelUnknownField, KorvelUnknownFieldSet given
ArgumentCountError: KorvelUnknownFieldSet::addField() expects exactly 1 argument, 0 given
int(0)
object(KorvelUnknownFieldSet)#%d (1) {
  ["fields":protected]=>
  NULL
}
TypeError
TypeError: KorvelUnknownFieldSet::getField(): Argument #1 ($index) must be of type int, string given
int(1)
