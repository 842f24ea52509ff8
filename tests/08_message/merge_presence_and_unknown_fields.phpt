--TEST--
Message merge: zero values of implicit-presence fields leave the receiver's values, kept unknown fields of the argument are added
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Plain3 extends KorvelMessage
{
    protected $i;
    protected $s;
    protected $d;
    protected $b;
    protected $f;
    protected $e;
    protected $x;

    public static function getDescriptor()
    {
        static $d;
        $imp = ['implicit_presence' => true];
        return $d ??= korvel_test_descriptor('Plain3', [
            1 => korvel_test_field('i', Korvel::TYPE_INT32, $imp), 2 => korvel_test_field('s', Korvel::TYPE_STRING, $imp),
            3 => korvel_test_field('d', Korvel::TYPE_DOUBLE, $imp), 4 => korvel_test_field('b', Korvel::TYPE_BOOL, $imp),
            5 => korvel_test_field('f', Korvel::TYPE_FIXED64, $imp), 6 => korvel_test_field('e', Korvel::TYPE_BYTES, $imp),
            7 => korvel_test_field('x', Korvel::TYPE_INT32),
        ]);
    }
}
$full = ['i' => 5, 's' => 'kept', 'd' => 2.5, 'b' => true, 'f' => '7', 'e' => 'xy', 'x' => 9];
$zeros = [
    'native zeros' => ['i' => 0, 's' => '', 'd' => 0.0, 'b' => false, 'f' => 0, 'e' => '', 'x' => 0],
    'zeros as texts' => ['i' => '0', 'd' => '0', 'f' => '0', 'x' => '0'],
    'decoded zeros' => Korvel::decode('Plain3', hex2bin('0800' . '1200' . '190000000000000000' . '2000' . '290000000000000000' . '3200' . '3800')),
    'a negative zero is a value' => ['d' => -0.0],
];
foreach ($zeros as $label => $other) {
    $m = new Plain3($full);
    $m->mergeFrom($other instanceof Plain3 ? $other : new Plain3($other));
    echo "$label: ", json_encode($m->toArray()), "\n";
}

echo "unknown fields:\n";
$unknown = fn(KorvelMessage $m) => implode(' ', array_map(
    fn($f) => $f->getNumber() . '/' . $f->getType() . ':' . implode(',', $f->isVarint() ? $f->getAsVarintList()
        : array_map('bin2hex', $f->getAsLengthDelimitedList())), iterator_to_array($m->getUnknownFieldSet(), false)));
$a = Keeper::parseFromString(hex2bin('0801' . '4801' . '52026869'));
$b = Keeper::parseFromString(hex2bin('0802' . '4802' . '5d01000000' . '4803'));
$a->mergeFrom($b);
echo "  merged:   ", $unknown($a), ' | ', bin2hex($a->serializeToString()), "\n";
echo "  argument: ", $unknown($b), "\n";
$b->discardUnknownFields();
echo "  after the argument discards its own: ", $unknown($a), "\n";
$fresh = new Keeper(['id' => 4]);
$fresh->mergeFrom(Keeper::parseFromString(hex2bin('4807')));
echo "  into a message without a set: ", $unknown($fresh), ' | ', bin2hex($fresh->serializeToString()), "\n";
$self = Keeper::parseFromString(hex2bin('4801' . '52026869'));
$self->mergeFrom($self);
echo "  into itself: ", $unknown($self), "\n";
?>
--EXPECT--
native zeros: {"i":5,"s":"kept","d":2.5,"b":true,"f":7,"e":"xy","x":0}
zeros as texts: {"i":5,"s":"kept","d":2.5,"b":true,"f":7,"e":"xy","x":0}
decoded zeros: {"i":5,"s":"kept","d":2.5,"b":true,"f":7,"e":"xy","x":0}
a negative zero is a value: {"i":5,"s":"kept","d":-0,"b":true,"f":7,"e":"xy","x":9}
unknown fields:
  merged:   9/0:1,2,3 10/2:6869 11/5:01000000 | 0802480148024803520268695d01000000
  argument: 9/0:2,3 11/5:01000000
  after the argument discards its own: 9/0:1,2,3 10/2:6869 11/5:01000000
  into a message without a set: 9/0:7 | 08044807
  into itself: 9/0:1,1 10/2:6869,6869
