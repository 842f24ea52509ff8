--TEST--
Message core: typed, readonly, by-reference and unset properties take writes as the engine allows them
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class Typed extends KorvelMessage
{
    protected ?int $id = null;
    protected int $count;
    protected ?string $name = null;
    protected bool $on = false;
    protected ?float $ratio = null;
    protected array $list = [];
    protected ?Typed $kid = null;
    protected ?array $kids = null;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Typed', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('count', Korvel::TYPE_INT32),
            3 => core_field('name', Korvel::TYPE_STRING),
            4 => core_field('on', Korvel::TYPE_BOOL, ['default' => true]),
            5 => core_field('ratio', Korvel::TYPE_DOUBLE),
            6 => core_field('list', Korvel::TYPE_INT32, ['repeated' => true]),
            7 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Typed']),
            8 => core_field('kids', Korvel::TYPE_MESSAGE, ['message' => 'Typed', 'repeated' => true]),
        ]);
    }

    public function show(string $property): string
    {
        return isset($this->$property) || (new ReflectionProperty($this, $property))->isInitialized($this)
            ? core_show($this->$property) : 'uninitialized';
    }

    public function &ref(string $property)
    {
        return $this->$property;
    }

    public function drop(string $property): void
    {
        unset($this->$property);
    }
}

echo "typed properties coerce or refuse as a non-strict assignment does:\n";
$t = new Typed();
$writes = [['id', '12'], ['id', 'abc'], ['id', 2.0], ['id', '9223372036854775808'], ['count', 3], ['name', 5],
    ['on', 'yes'], ['ratio', '1.5'], ['ratio', 'x'], ['list', ['1', 2.5]], ['list', 5], ['kid', ['id' => 4]],
    ['kid', ['id' => 'x']], ['kids', [['id' => 5]]]];
foreach ($writes as [$name, $value]) {
    echo "  $name <- ", core_show($value), ': ';
    try {
        $t->set($name, $value);
        echo $t->show($name), "\n";
    } catch (Throwable $e) {
        echo get_class($e), ': ', $e->getMessage(), ' (kept ', $t->show($name), ")\n";
    }
}
echo "  the nested message whose constructor failed is stored: id ", $t->getKid()->show('id'), "\n";
echo "  a cleared non-nullable property refuses null: ";
core_expect_throw(fn() => $t->clear('on'));
echo "  clearAll goes on past it: ";
core_expect_throw(fn() => $t->clearAll());
foreach (['id', 'count', 'on', 'list', 'kid', 'kids'] as $name) {
    echo "  $name: ", $t->show($name), "\n";
}

echo "readonly properties take their starting value once, also in nested messages built from arrays:\n";
class Frozen extends KorvelMessage
{
    protected readonly ?int $id;
    protected readonly ?Frozen $kid;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Frozen', [
            1 => core_field('id', Korvel::TYPE_INT32, ['default' => 1]),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Frozen']),
        ]);
    }
}
core_expect_throw(fn() => new Frozen(['id' => 2]));
class Thawed extends KorvelMessage
{
    protected $kid;
    protected $kids = [];

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Thawed', [
            1 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Frozen']),
            2 => core_field('kids', Korvel::TYPE_MESSAGE, ['message' => 'Frozen', 'repeated' => true]),
        ]);
    }
}
$h = new Thawed(['kid' => [], 'kids' => [[], []]]);
var_dump($h->getKid()->getId(), count($h->getKids()));

echo "a property held by reference is written through the reference:\n";
$t = new Typed(['id' => 1]);
$r = &$t->ref('id');
$t->setId('7');
var_dump($r);
core_expect_throw(fn() => $t->setId('x'));
$r = 8;
var_dump($t->getId());
$t->clear('id');
var_dump($r);
unset($r);
$plain = new Node();
$list = &$plain->ref('children');
$plain->setChildren([['id' => 1]]);
var_dump(get_class($list[0]));
unset($list);

echo "an unset property is not stored: writes and clears leave it unset:\n";
$t = new Typed(['id' => 1]);
$t->drop('id');
$t->drop('list');
$t->setId(2);
$t->setList([1]);
$t->clear('id');
$t->clear('list');
echo '  ', $t->show('id'), ' ', $t->show('list'), "\n";
?>
--EXPECT--
typed properties coerce or refuse as a non-strict assignment does:
  id <- string('12'): int(12)
  id <- string('abc'): TypeError: Cannot assign string to property Typed::$id of type ?int (kept int(12))
  id <- float(2.0): int(2)
  id <- string('9223372036854775808'): TypeError: Cannot assign string to property Typed::$id of type ?int (kept int(2))
  count <- int(3): uninitialized
  name <- int(5): string('5')
  on <- string('yes'): bool(true)
  ratio <- string('1.5'): float(1.5)
  ratio <- string('x'): TypeError: Cannot assign string to property Typed::$ratio of type ?float (kept float(1.5))
  list <- [0 => string('1'), 1 => float(2.5)]: [0 => string('1'), 1 => int(2)]
  list <- int(5): TypeError: Cannot assign int to property Typed::$list of type array (kept [0 => string('1'), 1 => int(2)])
  kid <- [id => int(4)]: object(Typed)
  kid <- [id => string('x')]: TypeError: Cannot assign string to property Typed::$id of type ?int (kept object(Typed))
  kids <- [0 => [id => int(5)]]: [0 => object(Typed)]
  the nested message whose constructor failed is stored: id null(NULL)
  a cleared non-nullable property refuses null: TypeError: Cannot assign null to property Typed::$on of type bool
  clearAll goes on past it: TypeError: Cannot assign null to property Typed::$on of type bool
  id: null(NULL)
  count: uninitialized
  on: bool(true)
  list: []
  kid: null(NULL)
  kids: []
readonly properties take their starting value once, also in nested messages built from arrays:
Error: Cannot modify readonly property Frozen::$id
int(1)
int(2)
a property held by reference is written through the reference:
int(7)
TypeError: Cannot assign string to reference held by property Typed::$id of type ?int
int(8)
NULL
string(4) "Node"
an unset property is not stored: writes and clears leave it unset:
  uninitialized uninitialized
