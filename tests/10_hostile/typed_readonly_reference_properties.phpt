--TEST--
Hostile usage: typed, readonly and referenced properties under decode, the field write, clear and mergeFrom
--DESCRIPTION--
A write that the engine would refuse for a typed or readonly property fails the operation with the
engine's error (a decode fails with it as the previous exception); references are written through, with
their type constraints.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$fields = [
    1 => hf(Korvel::TYPE_INT32, 'id'),
    2 => hf(Korvel::TYPE_UINT64, 'big'),
    3 => hf(Korvel::TYPE_STRING, 'name'),
    4 => hf_repeated(Korvel::TYPE_STRING, 'tags'),
    5 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'T']),
    6 => hf(Korvel::TYPE_INT32, 'frozen'),
    7 => hf(Korvel::TYPE_DOUBLE, 'ratio'),
    8 => hf(Korvel::TYPE_BOOL, 'flag'),
];
hostile_message('T', $fields, [], '
    public function &ref($name) { return $this->$name; }
    public function state() {
        $out = [];
        foreach (["id", "big", "name", "tags", "child", "frozen", "ratio", "flag"] as $p) {
            $out[$p] = !isset($this->$p) ? (is_null($this->$p ?? null) ? "null/unset" : "?") : (is_object($this->$p) ? get_class($this->$p) : $this->$p);
        }
        return json_encode($out);
    }', '
    protected ?int $id = null;
    protected int $big = 0;
    protected ?string $name = null;
    protected array $tags = [];
    protected ?T $child = null;
    protected readonly ?int $frozen;
    protected float $ratio = 0.0;
    protected bool $flag = false;');

echo "decode:\n";
$ok = wkey(1, 0) . varint(150) . wkey(2, 0) . varint(7) . ld(3, 'n') . ld(4, 'a') . ld(4, 'b')
    . ld(5, wkey(1, 0) . varint(2)) . wkey(7, 1) . pack('e', 0.5) . wkey(8, 0) . varint(1);
attempt('  values that fit', fn() => Korvel::decode('T', $ok)->state());
attempt('  uint64 beyond int', fn() => Korvel::decode('T', wkey(2, 0) . varint(-1)));
attempt('  readonly field', fn() => Korvel::decode('T', wkey(1, 0) . varint(1) . wkey(6, 0) . varint(5)));
attempt('  nested readonly field', fn() => Korvel::decode('T', ld(5, wkey(6, 0) . varint(5))));

echo "field write, clear, append and merge:\n";
$t = Korvel::decode('T', $ok);
attempt('  set id "abc"', fn() => $t->setId('abc'));
attempt('  set id "12"', fn() => $t->setId('12'));
attempt('  set big 2^64-1 as text', fn() => $t->setBig('18446744073709551615'));
attempt('  set frozen', fn() => $t->setFrozen(5));
attempt('  set tags "x"', fn() => $t->setTags('x'));
attempt('  set child of the wrong class', fn() => $t->setChild(new stdClass));
attempt('  clear big', fn() => $t->clearBig());
attempt('  clear id', fn() => $t->clearId());
attempt('  clear frozen', fn() => $t->clearFrozen());
attempt('  append tags', fn() => $t->appendTags('c'));
attempt('  mergeFrom', fn() => $t->mergeFrom(Korvel::decode('T', $ok)));
echo '  state: ', $t->state(), "\n";
attempt('  clearAll', fn() => $t->clearAll());
echo '  state: ', $t->state(), "\n";

echo "a typed property held through a reference:\n";
$t = new T();
$r = &$t->ref('id');
attempt('  reference takes a string', function () use (&$r) { $r = 'str'; });
$t->setId(7);
var_dump($r);
attempt('  set through the reference', fn() => $t->setId('nope'));
var_dump($r, $t->getId(), bin2hex(Korvel::encode($t)));
unset($r);

echo "untyped fields bound to outside variables:\n";
hostile_message('U', [1 => hf_repeated(Korvel::TYPE_INT32, 'items'), 2 => hf(Korvel::TYPE_STRING, 's')], [], '
    public function bind($name, &$var) { $this->$name = &$var; }');
$items = [1];
$s = 'x';
$u = new U();
$u->bind('items', $items);
$u->bind('s', $s);
$u->appendItems(2);
$u->mergeFrom(new U(['items' => [3], 's' => 'merged']));
var_dump($items, $s, bin2hex(Korvel::encode($u)));
$u->clearItems();
$u->setS('set');
var_dump($items, $s);
echo "a single array whose entry is a reference to a typed property:\n";
hostile_message('TS', [1 => hf(Korvel::TYPE_INT32, 'id')], ['single' => true], '
    public int $n = 0;
    public function link() { $this->_properties["id"] = &$this->n; }');
$m = new TS();
$m->link();
attempt('  set id "abc"', fn() => $m->setId('abc'));
attempt('  set id 5', fn() => $m->setId(5));
var_dump($m->n, bin2hex(Korvel::encode($m)));
?>
--EXPECT--
decode:
  values that fit: {"id":150,"big":7,"name":"n","tags":["a","b"],"child":"T","frozen":"null\/unset","ratio":0.5,"flag":true}
  uint64 beyond int: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign string to property T::$big of type int
  readonly field: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property T::$frozen
  nested readonly field: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property T::$frozen
field write, clear, append and merge:
  set id "abc": TypeError: Cannot assign string to property T::$id of type ?int
  set id "12": NULL
  set big 2^64-1 as text: TypeError: Cannot assign string to property T::$big of type int
  set frozen: Error: Cannot modify readonly property T::$frozen
  set tags "x": TypeError: Cannot assign string to property T::$tags of type array
  set child of the wrong class: InvalidArgumentException: expected T class. given stdClass class
  clear big: TypeError: Cannot assign null to property T::$big of type int
  clear id: NULL
  clear frozen: Error: Cannot modify readonly property T::$frozen
  append tags: NULL
  mergeFrom: NULL
  state: {"id":150,"big":7,"name":"n","tags":["a","b","c","a","b"],"child":"T","frozen":"null\/unset","ratio":0.5,"flag":true}
  clearAll: TypeError: Cannot assign null to property T::$flag of type bool <- TypeError: Cannot assign null to property T::$ratio of type float <- Error: Cannot modify readonly property T::$frozen <- TypeError: Cannot assign null to property T::$big of type int
  state: {"id":"null\/unset","big":7,"name":"null\/unset","tags":[],"child":"null\/unset","frozen":"null\/unset","ratio":0.5,"flag":true}
a typed property held through a reference:
  reference takes a string: TypeError: Cannot assign string to reference held by property T::$id of type ?int
int(7)
  set through the reference: TypeError: Cannot assign string to reference held by property T::$id of type ?int
int(7)
int(7)
string(30) "080710003900000000000000004000"
untyped fields bound to outside variables:
array(3) {
  [0]=>
  int(1)
  [1]=>
  int(2)
  [2]=>
  int(3)
}
string(6) "merged"
string(28) "08010802080312066d6572676564"
array(0) {
}
string(3) "set"
a single array whose entry is a reference to a typed property:
  set id "abc": TypeError: Cannot assign string to reference held by property TS::$n of type int
  set id 5: NULL
int(5)
string(4) "0805"
