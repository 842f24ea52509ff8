--TEST--
Message core: the single-property layout keeps the fields in one array, keyed by lower-cased names
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// The array property under another name, holding a mixed-case field and a nested message.
class Bag extends KorvelMessage
{
    protected $bag;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Bag', [
            1 => core_field('UserId', Korvel::TYPE_INT32, ['default' => 9]),
            2 => core_field('tags', Korvel::TYPE_STRING, ['repeated' => true]),
            3 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Bag']),
            4 => core_field('on', Korvel::TYPE_BOOL),
        ], function ($php) {
            $php->setUseSingleProperty(true);
            $php->setSinglePropertyName('bag');
        });
    }

    public function raw()
    {
        return $this->bag;
    }

    public function put($value): void
    {
        $this->bag = $value;
    }

    public function &ref()
    {
        return $this->bag;
    }

    public function drop(): void
    {
        unset($this->bag);
    }
}

echo "a new message starts with an empty array; writes add their entries:\n";
$b = new Bag();
var_dump($b->raw());
$b->set('USERID', '5');
$b->setTags([1, 'x']);
$b->setKid(['userId' => 2]);
$b->clear('on');
print_r($b->raw());
var_dump($b->getKid()->containerOf() === $b);

echo "constructor params and setFrom:\n";
$b = new Bag(['UserId' => 3.7, 'on' => 'yes']);
$b->setFrom(['tags' => ['t']]);
var_dump($b->raw());

echo "an array another variable holds is not changed:\n";
$copy = $b->raw();
$b->setUserId(4);
var_dump($copy['userid'], $b->raw()['userid']);

echo "a reference to the array is written through:\n";
$r = &$b->ref();
$b->setOn(0);
var_dump($r['on']);
unset($r);

echo "without an array there is nowhere to write, and no message:\n";
foreach (['a string' => fn($b) => $b->put('text'), 'null' => fn($b) => $b->put(null),
        'removed' => fn($b) => $b->drop()] as $label => $change) {
    $b = new Bag(['UserId' => 1]);
    $change($b);
    $b->setUserId(2);
    $b->clear('tags');
    $b->setFrom(['on' => true]);
    $b->clearAll();
    echo "$label: ", core_show((fn() => $this->bag ?? null)->call($b)), "\n";
}
?>
--EXPECT--
a new message starts with an empty array; writes add their entries:
array(0) {
}
Array
(
    [userid] => 5
    [tags] => Array
        (
            [0] => 1
            [1] => x
        )

    [kid] => Bag Object
        (
            [bag:protected] => Array
                (
                    [userid] => 2
                )

        )

)
bool(true)
constructor params and setFrom:
array(3) {
  ["userid"]=>
  int(3)
  ["on"]=>
  bool(true)
  ["tags"]=>
  array(1) {
    [0]=>
    string(1) "t"
  }
}
an array another variable holds is not changed:
int(3)
int(4)
a reference to the array is written through:
bool(false)
without an array there is nowhere to write, and no message:
a string: string('text')
null: null(NULL)
removed: null(NULL)
