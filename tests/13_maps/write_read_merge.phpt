--TEST--
Maps: writes, reads by key, toArray, iteration, encode order, mergeFrom and mergeFromString key by key, clear
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
require __DIR__ . '/inc/maps.inc';

$m = new Maps([
    'names' => ['b' => '2', 'a' => 1.9, '7' => true],
    'items' => ['k' => ['a' => 5], 'j' => new MapsItem(['b' => 'jay'])],
    'u64' => [3 => 1, 1 => '2.5'],
    'f64' => [-1 => 'x'],
]);
echo 'names: ', describe_map($m->get('names')), "\n";
echo 'items: ', describe_map($m->get('items')), "\n";
echo 'holder: ', $m->get('items')['k']->containerOf() === $m ? 'the map holder' : 'none', "\n";
echo 'by key: ', describe_value($m->get('names', 'b')), ' ', describe_value($m->get('names', '7')), ' ',
    describe_value($m->get('names', 7)), ' ', describe_value($m->get('items', 'j')), ' ',
    var_export($m->get('names', 'zz'), true), "\n";
echo 'getter: ', describe_map($m->getU64()), "\n";
echo 'has: ', var_export([$m->has('names'), $m->has('i32')], true) === var_export([true, false], true) ? 'names yes, i32 no' : 'wrong', "\n";
try {
    $m->append('names', 1);
} catch (InvalidArgumentException $e) {
    echo 'append: ', $e->getMessage(), "\n";
}
try {
    $m->set('items', ['k' => 5]);
} catch (InvalidArgumentException $e) {
    echo 'wrong value: ', $e->getMessage(), "\n";
}

// One entry per element, in array order (not key order).
echo 'bytes: ', bin2hex($m->serializeToString()), "\n";
echo 'toArray: ', json_encode($m->toArray()), "\n";
$seen = [];
foreach ($m as $k => $v) {
    if ($v) {
        $seen[] = $k . ':' . count($v);
    }
}
echo 'foreach: ', implode(' ', $seen), "\n";
$back = Maps::parseFromString($m->serializeToString());
echo 'read back: ', describe_map($back->get('names')), ' ', describe_map($back->get('items')), "\n";

// mergeFrom: the argument's entries replace the receiver's of the same key, the others stay.
$into = new Maps(['names' => ['a' => 1, 'b' => 2], 'items' => ['k' => ['a' => 1, 'b' => 'keep?']]]);
$from = new Maps(['names' => ['b' => 20, 'c' => 30], 'items' => ['k' => ['a' => 9]]]);
$into->mergeFrom($from);
echo 'mergeFrom: ', describe_map($into->get('names')), ' ', describe_map($into->get('items')), "\n";
echo '  shared: ', $into->get('items')['k'] === $from->get('items')['k'] ? 'yes' : 'no', "\n";
$into->mergeFromString(hex2bin(ld_hex(9, '0a016110e807') . ld_hex(9, '0a017a1001')));
echo 'mergeFromString: ', describe_map($into->get('names')), "\n";

$into->clear('names');
echo 'clear: ', describe_map($into->get('names')), ' ', count($into->get('items')), "\n";
$into->clear();
echo 'clear all: ', describe_map($into->get('items')), ' ', $into->byteSize(), "\n";
?>
--EXPECT--
names: ['b' => "2", 'a' => 1, 7 => 1]
items: ['k' => Item{a: 5, b: NULL}, 'j' => Item{a: NULL, b: 'jay'}]
holder: the map holder
by key: "2" 1 1 Item{a: NULL, b: 'jay'} NULL
getter: [3 => float(1.0), 1 => "2.5"]
has: names yes, i32 no
append: append method can't use for map value
wrong value: expected MapsItem class. given int value
bytes: 1a0b080311000000000000f03f1a0b08011100000000000004402a070a016b120208052a0a0a016a120512036a61793a0c09ffffffffffffffff1201784a050a016210024a050a016110014a050a01371001
toArray: {"u64":{"3":1,"1":2.5},"items":{"k":{"a":5},"j":{"b":"jay"}},"f64":{"-1":"x"},"names":{"b":2,"a":1,"7":1}}
foreach: u64:2 items:2 f64:1 names:3
read back: ['b' => 2, 'a' => 1, 7 => 1] ['k' => Item{a: 5, b: NULL}, 'j' => Item{a: NULL, b: 'jay'}]
mergeFrom: ['a' => 1, 'b' => 20, 'c' => 30] ['k' => Item{a: 9, b: NULL}]
  shared: yes
mergeFromString: ['a' => 1000, 'b' => 20, 'c' => 30, 'z' => 1]
clear: [] 1
clear all: [] 0
