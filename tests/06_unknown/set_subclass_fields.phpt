--TEST--
UnknownFieldSet: a subclass that unsets or fills fields with other values does not break the set
--EXTENSIONS--
korvel
--FILE--
<?php
class OddSet extends KorvelUnknownFieldSet {
    public function drop() { unset($this->fields); }
    public function put($v) { $this->fields = $v; }
    public function &grab() { return $this->fields; }
}
$s = new OddSet();
$f = new KorvelUnknownField();

$s->drop();
var_dump($s->count(), $s->valid(), $s->current(), $s->getField(0));
$s->addField($f);
var_dump($s->count(), $s->getField(0) === $f);

// Entries that are not unknown fields are counted but never found by number.
$s->put(['junk', new stdClass(), $f]);
var_dump($s->count(), $s->getField(0) === $f);
$s->rewind();
var_dump($s->current());

// A scalar in fields is an empty list; adding replaces it by a list.
$s->put('text');
var_dump($s->count(), $s->getField(0));
$s->addField($f);
var_dump($s->count());

// fields held by reference: adding goes through the reference.
$s->put([]);
$ref = &$s->grab();
$s->addField($f);
var_dump(count($ref), $s->count());
$ref[] = 'more';
var_dump($s->count());

// A subclass default shared by all instances: adding to one instance leaves the others empty.
class PresetSet extends KorvelUnknownFieldSet {
    protected $fields = [];
}
$p = new PresetSet();
$q = new PresetSet();
$p->addField($f);
var_dump($p->count(), $q->count(), (new PresetSet())->count());
?>
--EXPECT--
int(0)
bool(false)
NULL
NULL
int(1)
bool(true)
int(3)
bool(true)
string(4) "junk"
int(0)
NULL
int(1)
int(1)
int(1)
int(2)
int(1)
int(0)
int(0)
