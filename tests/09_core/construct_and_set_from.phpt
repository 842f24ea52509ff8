--TEST--
Message core: the constructor and setFrom write string-keyed params, go on past failures and chain them
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class Defaults extends KorvelMessage
{
    protected $id = 'php';
    protected $name;
    protected $list;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Defaults', [
            1 => core_field('id', Korvel::TYPE_INT32, ['default' => 5]),
            2 => core_field('name', Korvel::TYPE_STRING, ['default' => 'n']),
            3 => core_field('list', Korvel::TYPE_INT32, ['repeated' => true]),
        ]);
    }

    public function raw(): array
    {
        return get_object_vars($this);
    }
}
class NoParent extends Defaults
{
    public function __construct($params = [])
    {
    }
}

try {
    new KorvelMessage();
} catch (Error $e) {
    echo get_class($e), ': ', $e->getMessage(), "\n";
}
echo json_encode((new Defaults())->raw()), "\n";
echo json_encode((new NoParent(['id' => 1]))->raw()), "\n";

echo "integer keys are skipped, string keys written in order:\n";
$d = new Defaults([0 => 'zero', 'id' => '1', 7 => 'x', 'list' => ['2'], '8' => 'numeric string key']);
echo json_encode($d->raw()), "\n";

echo "failures do not stop the walk; each later exception has the earlier ones as previous:\n";
core_expect_throw(function () use (&$d) {
    $d = new Defaults(['nope' => 1, 'id' => 2, 'name' => null, 'list' => [3], 'gone' => 1]);
});
$d = new Defaults(['id' => 3]);
core_expect_throw(fn() => $d->setFrom(['name' => 'm', 'x' => 1, 'list' => [4]]));
echo json_encode($d->raw()), "\n";

echo "setFrom keeps what it is not given; a second constructor call starts over:\n";
$d->setFrom(['id' => 8]);
echo json_encode($d->raw()), "\n";
$d->__construct(['list' => [9]]);
echo json_encode($d->raw()), "\n";
$d->__construct();
echo json_encode($d->raw()), "\n";

echo "the argument must be an array:\n";
core_expect_throw(fn() => new Defaults('id'));
core_expect_throw(fn() => $d->setFrom(null));
core_expect_throw(fn() => $d->setFrom());
?>
--EXPECT--
Error: Cannot instantiate abstract class KorvelMessage
{"id":5,"name":"n","list":[]}
{"id":"php","name":null,"list":null}
integer keys are skipped, string keys written in order:
{"id":"1","name":"n","list":["2"]}
failures do not stop the walk; each later exception has the earlier ones as previous:
InvalidArgumentException: gone does not find
InvalidArgumentException: Defaults has no field named "gone"; its fields: id, name, list
InvalidArgumentException: set method can't pass null value
InvalidArgumentException: nope does not find
InvalidArgumentException: Defaults has no field named "nope"; its fields: id, name, list
InvalidArgumentException: x does not find
InvalidArgumentException: Defaults has no field named "x"; its fields: id, name, list
{"id":3,"name":"m","list":[4]}
setFrom keeps what it is not given; a second constructor call starts over:
{"id":8,"name":"m","list":[4]}
{"id":5,"name":"n","list":[9]}
{"id":5,"name":"n","list":[]}
the argument must be an array:
TypeError: KorvelMessage::__construct(): Argument #1 ($params) must be of type array, string given
TypeError: KorvelMessage::setFrom(): Argument #1 ($params) must be of type array, null given
ArgumentCountError: KorvelMessage::setFrom() expects exactly 1 argument, 0 given
