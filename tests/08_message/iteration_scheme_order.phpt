--TEST--
Message iteration: foreach walks the fields in scheme order with lower-cased names
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Three extends KorvelMessage
{
    protected $last;
    protected $UserId;
    protected $list = [];
    protected $first;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $d = korvel_test_descriptor('Three', [
                1 => korvel_test_field('first', Korvel::TYPE_INT32),
                2 => korvel_test_field('list', Korvel::TYPE_INT32, ['repeated' => true]),
                3 => korvel_test_field('last', Korvel::TYPE_STRING),
                4 => korvel_test_field('UserId', Korvel::TYPE_INT32),
            ]);
        }
        return $d;
    }
}
$m = new Three(['first' => 1, 'UserId' => 4]);
foreach ($m as $key => $value) {
    echo $key, ' => ', json_encode($value), "\n";
}
var_dump($m->valid(), $m->key(), $m->current());
// A value read during iteration is a copy.
foreach ($m as $key => $value) {
    if ($key === 'list') {
        $value[] = 5;
    }
}
var_dump($m->getList());
?>
--EXPECT--
first => 1
list => []
last => null
userid => 4
bool(false)
NULL
NULL
array(0) {
}
