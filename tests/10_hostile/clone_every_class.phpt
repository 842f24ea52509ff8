--TEST--
Hostile usage: clones of every korvel class are independent enough to outlive and outwork their originals
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';

function try_clone(string $label, object $o): ?object
{
    try {
        $c = clone $o;
        echo "$label: cloned ", get_class($c), "\n";
        return $c;
    } catch (Throwable $e) {
        echo "$label: ", get_class($e), ': ', $e->getMessage(), "\n";
        return null;
    }
}

try_clone('Korvel', new Korvel());
try_clone('KorvelHelper', new KorvelHelper());
foreach ([new KorvelInvalidProtocolBufferException('x'), new KorvelInvalidByteSequenceException('x'),
          new KorvelUninitializedMessageException('x')] as $e) {
    try_clone(get_class($e), $e);
}
try_clone('KorvelExtensionRegistry', KorvelExtensionRegistry::getInstance());

echo "-- schema classes\n";
$f = new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id']);
$fc = try_clone('KorvelFieldDescriptor', $f);
$fc->__construct(['name' => 'other', 'type' => Korvel::TYPE_STRING]);
var_dump($f->getName(), $fc->getName(), $fc->getType());

$b = new KorvelDescriptorBuilder();
$b->setName('A');
$b->addField(1, $f);
$bc = try_clone('KorvelDescriptorBuilder', $b);
$bc->addField(2, $fc);
$bc->setName('B');
$oc = try_clone('KorvelMessageOptions', $b->getOptions());
$pc = try_clone('KorvelPHPMessageOptions', $b->getOptions()->getExtension('php'));
$pc->setUseSingleProperty(true);
$d1 = $b->build();
$d2 = $bc->build();
unset($b, $bc, $f, $fc, $oc, $pc);
try_clone('KorvelDescriptor', $d1);
var_dump($d1->getName(), count($d1->getFields()), $d2->getName(), count($d2->getFields()));
class A extends KorvelMessage
{
    protected $id;
    public static function getDescriptor() { return $GLOBALS['d1']; }
}
class B extends KorvelMessage
{
    protected $id, $other;
    public static function getDescriptor() { return $GLOBALS['d2']; }
}
echo bin2hex(Korvel::encode(new A(['id' => 1]))), ' ', bin2hex(Korvel::encode(new B(['id' => 1, 'other' => 'o']))), "\n";

$v = new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => 1]);
$vc = try_clone('KorvelEnumValueDescriptor', $v);
$eb = new KorvelEnumDescriptorBuilder();
$eb->addValue($v);
$ebc = try_clone('KorvelEnumDescriptorBuilder', $eb);
$ebc->addValue(new KorvelEnumValueDescriptor(['name' => 'GREEN', 'value' => 2]));
$ed = $eb->build();
$edc = try_clone('KorvelEnumDescriptor', $ed);
unset($eb, $ed, $v);
var_dump(count((array)$edc), serialize($ebc->build()) !== serialize($edc));

echo "-- unknown fields\n";
hostile_message('K', [1 => hf(Korvel::TYPE_INT32, 'id')], ['unknown' => true]);
$k = Korvel::decode('K', wkey(1, 0) . varint(1) . wkey(5, 0) . varint(7) . wkey(5, 0) . varint(8) . ld(6, 'six'));
$set = $k->getUnknownFieldSet();
$field = $set->getField(5);
$fieldc = try_clone('KorvelUnknownField', $field);
$setc = try_clone('KorvelUnknownFieldSet', $set);
$setc->addField(clone $fieldc);
$emptyc = try_clone('KorvelUnknownField (new)', new KorvelUnknownField());
$k->discardUnknownFields();
unset($k, $set, $field);
var_dump($fieldc->getNumber(), $fieldc->getAsVarintList(), $setc->count(), $emptyc->getAsVarintList());
foreach ($setc as $i => $u) {
    echo "  entry $i: number ", $u->getNumber(), ", type ", $u->getType(), "\n";
}

echo "-- messages\n";
hostile_message('M', [
    1 => hf(Korvel::TYPE_INT32, 'id'),
    2 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'M']),
    3 => hf_repeated(Korvel::TYPE_STRING, 'names'),
], ['unknown' => true], '
    public static $on_clone = null;
    public function __clone() { if ($f = self::$on_clone) { $f($this); } }
    public function drop($name) { unset($this->$name); }', 'protected $id, $child, $names, $_unknown;');
hostile_message('MS', [1 => hf(Korvel::TYPE_INT32, 'id'), 2 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'MS'])],
    ['single' => true, 'unknown' => true]);
$m = Korvel::decode('M', wkey(1, 0) . varint(1) . ld(2, wkey(1, 0) . varint(2)) . ld(3, 'a') . wkey(9, 0) . varint(9));
foreach ($m as $name => $value) {
    break;
}
$c = try_clone('a decoded message in mid-iteration', $m);
var_dump($c->key(), $c->containerOf(), $c->getChild()->containerOf() === $m);
$child = $m->getChild();
$cc = try_clone('a nested message', $child);
var_dump($cc->containerOf());
unset($m);
var_dump($child->containerOf(), show($c), show($cc));
$m = Korvel::decode('M', wkey(1, 0) . varint(1));
$m->drop('names');
$c = try_clone('a message with an unset property', $m);
var_dump(show($c));
$c->setNames(['x']);
var_dump(show($c), show($m));
$ms = Korvel::decode('MS', wkey(1, 0) . varint(3) . ld(2, wkey(1, 0) . varint(4)) . wkey(9, 0) . varint(9));
$msc = try_clone('a single-property message', $ms);
$msc->setId(5);
$msc->discardUnknownFields();
var_dump(show($ms), show($msc));

M::$on_clone = function ($copy) {
    throw new LogicException('no clones');
};
var_dump(try_clone('__clone throws', $m));
M::$on_clone = function ($copy) use ($m) {
    $copy->setId(42);
    $copy->mergeFrom($m);
    echo "  inside __clone: ", show($copy), "\n";
};
$c = try_clone('__clone uses the copy', $m);
var_dump(show($c));
M::$on_clone = null;
echo "done\n";
?>
--EXPECT--
Korvel: cloned Korvel
KorvelHelper: cloned KorvelHelper
KorvelInvalidProtocolBufferException: Error: Trying to clone an uncloneable object of class KorvelInvalidProtocolBufferException
KorvelInvalidByteSequenceException: Error: Trying to clone an uncloneable object of class KorvelInvalidByteSequenceException
KorvelUninitializedMessageException: Error: Trying to clone an uncloneable object of class KorvelUninitializedMessageException
KorvelExtensionRegistry: Error: Trying to clone an uncloneable object of class KorvelExtensionRegistry
-- schema classes
KorvelFieldDescriptor: cloned KorvelFieldDescriptor
string(2) "id"
string(5) "other"
int(9)
KorvelDescriptorBuilder: cloned KorvelDescriptorBuilder
KorvelMessageOptions: cloned KorvelMessageOptions
KorvelPHPMessageOptions: cloned KorvelPHPMessageOptions
KorvelDescriptor: Error: Trying to clone an uncloneable object of class KorvelDescriptor
string(1) "A"
int(1)
string(1) "B"
int(2)
0801 080112016f
KorvelEnumValueDescriptor: cloned KorvelEnumValueDescriptor
KorvelEnumDescriptorBuilder: cloned KorvelEnumDescriptorBuilder
KorvelEnumDescriptor: cloned KorvelEnumDescriptor
int(1)
bool(true)
-- unknown fields
KorvelUnknownField: cloned KorvelUnknownField
KorvelUnknownFieldSet: cloned KorvelUnknownFieldSet
KorvelUnknownField (new): cloned KorvelUnknownField
int(5)
array(2) {
  [0]=>
  string(1) "7"
  [1]=>
  string(1) "8"
}
int(3)
array(0) {
}
  entry 0: number 5, type 0
  entry 1: number 6, type 2
  entry 2: number 5, type 0
-- messages
a decoded message in mid-iteration: cloned M
NULL
NULL
bool(true)
a nested message: cloned M
NULL
NULL
string(62) "{"id":1,"child":{"id":2},"names":["a"]} 0801120208021a01614809"
string(13) "{"id":2} 0802"
a message with an unset property: cloned M
string(13) "{"id":1} 0801"
string(13) "{"id":1} 0801"
string(13) "{"id":1} 0801"
a single-property message: cloned MS
string(42) "{"id":3,"child":{"id":4}} 0803120208044809"
string(38) "{"id":5,"child":{"id":4}} 080512020804"
__clone throws: LogicException: no clones
NULL
  inside __clone: {"id":1} 0801
__clone uses the copy: cloned M
string(13) "{"id":1} 0801"
done
