--TEST--
Message core: constructors of nested messages that throw, catch, or change the message being written
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// Throws for the id 13 and 14 after its fields are written; runs Hooked::$hook, when set, before that.
class Hooked extends KorvelMessage
{
    protected $id;
    protected $kid;
    protected $kids = [];
    public static $hook;

    public function __construct($params = [])
    {
        try {
            parent::__construct($params);
        } catch (Exception $e) {
            echo '  Hooked(', json_encode($params), ') caught: ', $e->getMessage(), "\n";
        }
        if (self::$hook) {
            (self::$hook)($this, $params);
        }
        if (in_array($this->id, [13, 14], true)) {
            throw new RuntimeException("bad {$this->id}");
        }
    }

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Hooked', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Hooked']),
            3 => core_field('kids', Korvel::TYPE_MESSAGE, ['message' => 'Hooked', 'repeated' => true]),
        ]);
    }

    public function ids(): string
    {
        $ids = array_map(fn($k) => $k->id, $this->kids);
        return json_encode(['id' => $this->id, 'kid' => $this->kid ? $this->kid->id : null, 'kids' => $ids]);
    }

    public function drop(string $property): void
    {
        unset($this->$property);
    }
}

echo "a throwing constructor does not stop the write: the built message is stored\n";
$h = new Hooked();
core_expect_throw(fn() => $h->setKid(['id' => 13]));
echo '  ', $h->ids(), ' held: ', json_encode($h->getKid()->containerOf() === $h), "\n";

echo "every element's constructor runs; their exceptions chain\n";
core_expect_throw(fn() => $h->setKids([['id' => 13], ['id' => 2], ['id' => 14], ['id' => 3]]));
echo '  ', $h->ids(), "\n";
core_expect_throw(fn() => $h->setFrom(['kid' => ['id' => 14], 'nope' => 1, 'id' => 1]));
echo '  ', $h->ids(), "\n";

echo "a nested constructor sees only its own failures, not those of its holder's earlier params\n";
$h = new Hooked(['nope' => 1, 'kid' => ['id' => 5], 'kids' => [['id' => 6, 'gone' => 1]]]);
echo '  ', $h->ids(), "\n";

echo "a nested constructor that writes the field being written: the outer write wins\n";
$outer = new Hooked();
Hooked::$hook = function ($self, $params) use ($outer) {
    if (($params['id'] ?? 0) === 20) {
        $outer->setKid(['id' => 21]);
        $outer->setKids([['id' => 22]]);
        $outer->clearAll();
        $outer->setId(23);
    }
};
$outer->setFrom(['kid' => ['id' => 20], 'kids' => [['id' => 24]]]);
echo '  ', $outer->ids(), "\n";

echo "a nested constructor that removes the property being written: nothing is stored\n";
$outer = new Hooked(['id' => 1]);
Hooked::$hook = function ($self, $params) use ($outer) {
    if (($params['id'] ?? 0) === 30) {
        $outer->drop('kid');
        $outer->drop('kids');
    }
};
$outer->setKid(['id' => 30]);
$outer->setKids([['id' => 30]]);
var_dump($outer->hasKid(), $outer->hasKids(), $outer->getId());

echo "a nested constructor that registers extensions for the holder's class\n";
$registered = false;
Hooked::$hook = function ($self, $params) use (&$registered) {
    if (!$registered) {
        $registered = true;
        for ($tag = 100; $tag < 110; $tag++) {
            KorvelExtensionRegistry::getInstance()->add('Hooked', $tag, core_field("ext$tag", Korvel::TYPE_INT32));
        }
    }
};
$h = new Hooked(['kid' => ['id' => 40], 'id' => 41, 'kids' => [['id' => 42]]]);
echo '  ', $h->ids(), "\n";

echo "a nested constructor that changes the caller's list through a reference\n";
$list = [['id' => 50], ['id' => 51], ['id' => 52]];
Hooked::$hook = function ($self, $params) use (&$list) {
    if (($params['id'] ?? 0) === 50) {
        $list = null;
        for ($i = 0; $i < 64; $i++) {
            $list[] = ['id' => 60];
        }
    }
};
$h = new Hooked(['kids' => &$list]);
echo '  ', $h->ids(), ' ', count($list), "\n";
Hooked::$hook = null;
?>
--EXPECT--
a throwing constructor does not stop the write: the built message is stored
RuntimeException: bad 13
  {"id":null,"kid":13,"kids":[]} held: true
every element's constructor runs; their exceptions chain
RuntimeException: bad 14
RuntimeException: bad 13
  {"id":null,"kid":13,"kids":[13,2,14,3]}
InvalidArgumentException: nope does not find
InvalidArgumentException: Hooked has no field named "nope"; its fields: id, kid, kids
RuntimeException: bad 14
  {"id":1,"kid":14,"kids":[13,2,14,3]}
a nested constructor sees only its own failures, not those of its holder's earlier params
  Hooked({"id":6,"gone":1}) caught: gone does not find
  Hooked({"nope":1,"kid":{"id":5},"kids":[{"id":6,"gone":1}]}) caught: nope does not find
  {"id":null,"kid":5,"kids":[6]}
a nested constructor that writes the field being written: the outer write wins
  {"id":23,"kid":20,"kids":[24]}
a nested constructor that removes the property being written: nothing is stored
NULL
NULL
int(1)
a nested constructor that registers extensions for the holder's class
  {"id":41,"kid":40,"kids":[42]}
a nested constructor that changes the caller's list through a reference
  {"id":null,"kid":null,"kids":[50,51,52]} 64
