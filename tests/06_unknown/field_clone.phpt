--TEST--
UnknownField: a clone is a separate field with the same number and wire type
--EXTENSIONS--
korvel
--FILE--
<?php
class TaggedField extends KorvelUnknownField {
    public $label = 'original';
    public function __clone() { $this->label .= ' (cloned)'; }
}
$f = new KorvelUnknownField();
$c = clone $f;
var_dump($c !== $f, get_class($c), $c->getNumber(), $c->getType(), $c->getAsVarintList());
unset($f);
var_dump($c->isVarint());

$t = new TaggedField();
$t->label = 'changed';
$u = clone $t;
var_dump(get_class($u), $u->label, $t->label, $u->getType());
?>
--EXPECT--
bool(true)
string(18) "KorvelUnknownField"
int(0)
int(0)
array(0) {
}
bool(true)
string(11) "TaggedField"
string(16) "changed (cloned)"
string(7) "changed"
int(0)
