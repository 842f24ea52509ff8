--TEST--
UnknownFieldSet: a decoded message without unknown fields shows its empty set wherever it is looked at
--DESCRIPTION--
The set of a decoded message is made when it is first needed; every way of looking at the message sees
one, as if it had been there from the start: the accessor, var_dump, get_object_vars, array casts,
serialize, comparisons, clones, merges, discards and the garbage collector.
--EXTENSIONS--
korvel
--FILE--
<?php
class Kept extends KorvelMessage {
    protected $id;
    protected $kid;
    protected $_unknown = null;
    public static function getDescriptor() {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Kept');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id', 'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $b->addField(2, new KorvelFieldDescriptor(['type' => Korvel::TYPE_MESSAGE, 'name' => 'kid', 'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null, 'message' => 'Kept']));
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setProcessUnknownFields(true);
            $d = $b->build();
        }
        return $d;
    }
    public function unknownProperty() { return $this->_unknown; }
}
// Undeclared "_unknown": the set lives in the dynamic properties.
class Loose extends KorvelMessage {
    protected $id;
    public static function getDescriptor() {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Loose');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id', 'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setProcessUnknownFields(true);
            $d = $b->build();
        }
        return $d;
    }
}
$is_set = fn($v) => $v instanceof KorvelUnknownFieldSet ? 'set(' . count(iterator_to_array($v)) . ')' : var_export($v, true);
$plain = hex2bin('0801' . '12020802');   // id=1, kid{id=2}

echo "accessor:\n";
$m = Korvel::decode('Kept', $plain);
echo '  ', $is_set($m->getUnknownFieldSet()), ' ', $is_set($m->getKid()->getUnknownFieldSet()), "\n";
var_dump($m->getUnknownFieldSet() === $m->getUnknownFieldSet());

echo "var_dump:\n";
var_dump(Korvel::decode('Kept', hex2bin('0801')));
var_dump(Korvel::decode('Loose', hex2bin('0801')));

echo "property views:\n";
foreach (['Kept', 'Loose'] as $class) {
    $m = Korvel::decode($class, hex2bin('0801'));
    if ($class === 'Kept') {
        $vars = (fn() => get_object_vars($this))->call($m);
        echo "  $class get_object_vars: ", implode(',', array_keys($vars)), ' ', $is_set($vars['_unknown']), "\n";
    }
    $cast = (array)Korvel::decode($class, hex2bin('0801'));
    echo "  $class (array): ", $is_set($cast["\0*\0_unknown"]), "\n";
    $back = @unserialize(serialize(Korvel::decode($class, hex2bin('0801'))));
    echo "  $class serialize: ", $is_set($back->getUnknownFieldSet()), "\n";
}

echo "the property read from inside, after the set was asked for:\n";
$m = Korvel::decode('Kept', hex2bin('0801'));
$m->getUnknownFieldSet();
echo '  ', $is_set($m->unknownProperty()), "\n";

echo "comparisons:\n";
$a = Korvel::decode('Kept', $plain);
$b = Korvel::decode('Kept', $plain);
var_dump($a == $b);
$b->getUnknownFieldSet();
var_dump($a == $b, $a == Korvel::decode('Kept', hex2bin('0801')));

echo "clone:\n";
$m = Korvel::decode('Kept', hex2bin('0801'));
$c = clone $m;
echo '  ', $is_set($c->getUnknownFieldSet()), ' ', $is_set($m->getUnknownFieldSet()), "\n";
var_dump($c->getUnknownFieldSet() !== $m->getUnknownFieldSet());

echo "discard, then an unknown field merged in:\n";
$m = Korvel::decode('Kept', hex2bin('0801'));
$m->discardUnknownFields();
$m->mergeFromString(hex2bin('2807'));
echo '  ', bin2hex($m->serializeToString()), ' ', $is_set($m->getUnknownFieldSet()), "\n";

echo "mergeFrom:\n";
$to = Korvel::decode('Kept', hex2bin('0801'));
$to->mergeFrom(Korvel::decode('Kept', hex2bin('0803')));
echo '  ', bin2hex($to->serializeToString()), ' ', $is_set($to->getUnknownFieldSet()), "\n";
$to = Korvel::decode('Kept', hex2bin('0801'));
$to->mergeFrom(Korvel::decode('Kept', hex2bin('2807')));
echo '  ', bin2hex($to->serializeToString()), ' ', $is_set($to->getUnknownFieldSet()), "\n";

echo "a new message:\n";
echo '  ', $is_set((new Kept())->getUnknownFieldSet()), "\n";
$n = new Kept();
$n->mergeFromString(hex2bin('0801'));
echo '  after mergeFromString: ', $is_set($n->getUnknownFieldSet()), "\n";

echo "unset in between:\n";
$m = Korvel::decode('Kept', hex2bin('0801'));
(function () { unset($this->_unknown); })->call($m);
try {
    $m->getUnknownFieldSet();
} catch (RuntimeException $e) {
    echo '  ', $e->getMessage(), "\n";
}

echo "garbage collector:\n";
$m = Korvel::decode('Kept', $plain);
$k = $m->getKid();
$k->setKid($m);   // a cycle through owed messages
unset($m, $k);
var_dump(gc_collect_cycles() >= 2);
?>
--EXPECTF--
accessor:
  set(0) set(0)
bool(true)
var_dump:
object(Kept)#%d (3) {
  ["id":protected]=>
  string(1) "1"
  ["kid":protected]=>
  NULL
  ["_unknown":protected]=>
  object(KorvelUnknownFieldSet)#%d (1) {
    ["fields":protected]=>
    array(0) {
    }
  }
}
object(Loose)#%d (2) {
  ["id":protected]=>
  string(1) "1"
  ["_unknown":protected]=>
  object(KorvelUnknownFieldSet)#%d (1) {
    ["fields":protected]=>
    array(0) {
    }
  }
}
property views:
  Kept get_object_vars: id,kid,_unknown set(0)
  Kept (array): set(0)
  Kept serialize: set(0)
  Loose (array): set(0)
  Loose serialize: set(0)
the property read from inside, after the set was asked for:
  set(0)
comparisons:
bool(true)
bool(true)
bool(false)
clone:
  set(0) set(0)
bool(true)
discard, then an unknown field merged in:
  08012807 set(1)
mergeFrom:
  0803 set(0)
  08012807 set(1)
a new message:
  NULL
  after mergeFromString: set(0)
unset in between:
  unknown field property does not find
garbage collector:
bool(true)
