--TEST--
Message core: the per-field layout keeps each field in its own declared property, without magic methods
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// Whatever the visibility and the declared default, the descriptor gives the starting values.
class Partial extends KorvelMessage
{
    protected $id;
    public $tags = ['declared default'];
    private $Title = 'declared';
    protected $kid;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Partial', [
            1 => core_field('id', Korvel::TYPE_INT32, ['default' => 5]),
            2 => core_field('Title', Korvel::TYPE_STRING, ['default' => 'untitled']),
            3 => core_field('tags', Korvel::TYPE_STRING, ['repeated' => true]),
            4 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Partial']),
        ]);
    }

    public function drop(string $property): void
    {
        unset($this->$property);
    }
}

$m = new Partial();
var_dump($m);
$m->set('id', '7');
$m->set('title', 12);
$m->set('tags', ['a', 2]);
$m->set('kid', ['id' => 1]);
var_dump($m);
var_dump($m->getTitle(), $m->getKid()->getTitle(), $m->getKid()->containerOf() === $m);

echo "magic methods are never involved:\n";
class Magic extends KorvelMessage
{
    protected $id;
    protected $kid;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Magic', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Magic']),
        ]);
    }

    public function __get($name)
    {
        echo "__get($name)\n";
    }

    public function __set($name, $value)
    {
        echo "__set($name)\n";
    }

    public function __isset($name)
    {
        echo "__isset($name)\n";
        return false;
    }
}
$g = new Magic(['id' => 3, 'kid' => ['id' => 4]]);
$g->setId(5);
$g->clear('kid');
var_dump($g->getId(), $g->hasKid(), $g->toArray());

echo "a property removed with unset() is not stored: writes and clears leave it absent\n";
$m->drop('id');
$m->drop('Title');
$m->set('id', 1);
$m->set('Title', 'x');
$m->clear('id');
$m->clear('title');
var_dump($m->getId(), $m->getTitle());
echo implode(' ', (fn() => array_keys(get_object_vars($this)))->call($m)), "\n";

echo "a new constructor call gives every field its starting value again\n";
$m->__construct(['tags' => ['b']]);
var_dump($m);
?>
--EXPECT--
object(Partial)#1 (4) {
  ["id":protected]=>
  int(5)
  ["tags"]=>
  array(0) {
  }
  ["Title":"Partial":private]=>
  string(8) "untitled"
  ["kid":protected]=>
  NULL
}
object(Partial)#1 (4) {
  ["id":protected]=>
  string(1) "7"
  ["tags"]=>
  array(2) {
    [0]=>
    string(1) "a"
    [1]=>
    string(1) "2"
  }
  ["Title":"Partial":private]=>
  string(2) "12"
  ["kid":protected]=>
  object(Partial)#5 (4) {
    ["id":protected]=>
    int(1)
    ["tags"]=>
    array(0) {
    }
    ["Title":"Partial":private]=>
    string(8) "untitled"
    ["kid":protected]=>
    NULL
  }
}
string(2) "12"
string(8) "untitled"
bool(true)
magic methods are never involved:
int(5)
bool(false)
array(1) {
  ["id"]=>
  int(5)
}
a property removed with unset() is not stored: writes and clears leave it absent
NULL
NULL
tags kid
a new constructor call gives every field its starting value again
object(Partial)#1 (4) {
  ["id":protected]=>
  int(5)
  ["tags"]=>
  array(1) {
    [0]=>
    string(1) "b"
  }
  ["Title":"Partial":private]=>
  string(8) "untitled"
  ["kid":protected]=>
  NULL
}
