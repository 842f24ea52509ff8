--TEST--
Message core: message fields take objects of exactly their class, and build new ones from arrays through the constructor
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// Its constructor shows what it is given and what the object holds before the parent constructor runs.
class Logged extends KorvelMessage
{
    protected $id = 'php default';
    protected $tags;

    public function __construct($params = [], ...$more)
    {
        echo '  Logged::__construct(', json_encode($params), ', ', count($more), ' more) sees id ',
            json_encode($this->id), "\n";
        if (!isset($params['skip parent'])) {
            parent::__construct($params);
        }
    }

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Logged', [
            1 => core_field('id', Korvel::TYPE_INT32, ['default' => 1]),
            2 => core_field('tags', Korvel::TYPE_STRING, ['repeated' => true]),
        ]);
    }
}

class Holder extends KorvelMessage
{
    protected $one;
    protected $many = [];

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Holder', [
            1 => core_field('one', Korvel::TYPE_MESSAGE, ['message' => 'Logged']),
            2 => core_field('many', Korvel::TYPE_MESSAGE, ['message' => 'Logged', 'repeated' => true]),
        ]);
    }
}

echo "an array becomes a new message: initialised first, then constructed with a copy of the array\n";
$h = new Holder();
$params = ['id' => 5];
$h->setOne($params);
$params['id'] = 6;
var_dump($h->getOne()->getId(), $h->getOne()->containerOf() === $h);
echo "a constructor that does not call its parent keeps the starting values\n";
$h->setOne(['skip parent' => 1, 'id' => 7]);
var_dump($h->getOne()->getId(), $h->getOne()->getTags());

echo "an object of the class is stored itself, not a copy\n";
$own = new Logged(['id' => 2]);
$h->setOne($own);
$own->setId(3);
var_dump($h->getOne() === $own, $h->getOne()->getId(), $own->containerOf() === $h);

echo "a repeated field: arrays become messages, objects stay, nulls are skipped\n";
$list = [['id' => 10], null, $own, 'key' => ['id' => 11], null];
$h->setMany($list);
foreach ($h->getMany() as $k => $item) {
    echo "  $k: id ", $item->getId(), ', held by h: ', json_encode($item->containerOf() === $h), "\n";
}
var_dump($h->getMany(1) === $own, count($list), $list[0]);

echo "an empty array, or one of nulls, leaves the field empty\n";
$h->setMany([]);
var_dump($h->getMany());
$h->setMany([null, null]);
var_dump($h->getMany());

echo "the back-reference follows the latest holder\n";
$other = new Holder();
$other->appendMany($own);
$h->setOne($own);
var_dump($own->containerOf() === $h);
$other->setMany([$own]);
var_dump($own->containerOf() === $other, $h->getOne() === $own);
?>
--EXPECT--
an array becomes a new message: initialised first, then constructed with a copy of the array
  Logged::__construct({"id":5}, 0 more) sees id 1
int(5)
bool(true)
a constructor that does not call its parent keeps the starting values
  Logged::__construct({"skip parent":1,"id":7}, 0 more) sees id 1
int(1)
array(0) {
}
an object of the class is stored itself, not a copy
  Logged::__construct({"id":2}, 0 more) sees id "php default"
bool(true)
int(3)
bool(true)
a repeated field: arrays become messages, objects stay, nulls are skipped
  Logged::__construct({"id":10}, 0 more) sees id 1
  Logged::__construct({"id":11}, 0 more) sees id 1
  0: id 10, held by h: true
  1: id 3, held by h: true
  2: id 11, held by h: true
bool(true)
int(5)
array(1) {
  ["id"]=>
  int(10)
}
an empty array, or one of nulls, leaves the field empty
array(0) {
}
array(0) {
}
the back-reference follows the latest holder
bool(true)
bool(true)
bool(true)
