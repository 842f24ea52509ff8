--TEST--
Hostile usage: fields whose properties were unset are skipped by encode, toArray, mergeFrom, iteration and clear
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('M', [
    1 => hf(Korvel::TYPE_INT32, 'a'),
    2 => hf_repeated(Korvel::TYPE_INT32, 'list'),
    3 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'M']),
    4 => hf(Korvel::TYPE_STRING, 's'),
], [], 'public function drop(...$names) { foreach ($names as $n) { unset($this->$n); } return $this; }');
hostile_message('R', [1 => hf(Korvel::TYPE_STRING, 's', ['required' => true, 'optional' => false])], [],
    'public function drop(...$names) { foreach ($names as $n) { unset($this->$n); } return $this; }');

$full = fn() => new M(['a' => 1, 'list' => [1, 2], 'child' => new M(['a' => 2, 's' => 'c']), 's' => 'x']);
$m = $full()->drop('a', 'list', 'child');
echo show($m), "\n";
foreach ($m as $name => $value) {
    echo "  $name: ", json_encode($value), "\n";
}
$m->clearAll();
echo show($m), "\n";

echo "-- merging into and from a message with unset fields\n";
$dst = $full()->drop('list', 'child');
$dst->mergeFrom($full());
echo show($dst), "\n";
$src = $full()->drop('a', 'child');
$dst = $full();
$dst->mergeFrom($src);
echo show($dst), "\n";

echo "-- an unset required field\n";
$m = (new R(['s' => 'x']))->drop('s');
attempt('encode', fn() => Korvel::encode($m));
attempt('toArray', fn() => $m->toArray());
attempt('jsonSerialize', fn() => json_encode($m->jsonSerialize()));

echo "-- a nested message with unset fields, and decoding into it\n";
$m = $full();
$m->getChild()->drop('a', 's');
echo bin2hex(Korvel::encode($m)), "\n";
$back = Korvel::decode('M', Korvel::encode($m) . wkey(3, 2) . varint(2) . wkey(1, 0) . varint(9));
echo show($back), "\n";
?>
--EXPECTF--
{"s":"x"} 220178
  a: null
  list: null
  child: null
  s: "x"
[] 
-- merging into and from a message with unset fields
{"a":1,"list":[1,2],"child":{"a":2,"s":"c"},"s":"x"} 0801100110021a050802220163220178
{"a":1,"list":[1,2,1,2],"child":{"a":2,"s":"c"},"s":"x"} 080110011002100110021a050802220163220178
-- an unset required field
encode: KorvelInvalidProtocolBufferException: the class does not declared required property `s`. probably you missed declaration

Warning: KorvelMessage::toArray(): the class does not declared required property `s`. probably you missed declaration in %s on line %d
toArray: NULL

Warning: KorvelMessage::jsonSerialize(): the class does not declared required property `s`. probably you missed declaration in %s on line %d
jsonSerialize: null
-- a nested message with unset fields, and decoding into it
0801100110021a00220178
{"a":1,"list":[1,2],"child":{"a":9},"s":"x"} 0801100110021a020809220178
