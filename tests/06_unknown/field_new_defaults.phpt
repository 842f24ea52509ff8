--TEST--
UnknownField: an object made with new reports number 0, wire type 0 and no values
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([new KorvelUnknownField(), new Korvel\UnknownField()] as $f) {
    var_dump(get_class($f));
    var_dump($f->getNumber(), $f->getType());
    var_dump($f->isVarint(), $f->isFixed64(), $f->isLengthDelimited(), $f->isFixed32());
    var_dump($f->getAsVarintList());
}
?>
--EXPECT--
string(18) "KorvelUnknownField"
int(0)
int(0)
bool(true)
bool(false)
bool(false)
bool(false)
array(0) {
}
string(18) "KorvelUnknownField"
int(0)
int(0)
bool(true)
bool(false)
bool(false)
bool(false)
array(0) {
}
