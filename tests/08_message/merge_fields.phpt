--TEST--
Message mergeFrom: scalars replace, nulls keep, repeated fields concatenate, nested messages merge
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$to = new M([
    'id' => 1, 'user_id' => '9223372036854775807', 'url' => 'keep', 'ratio' => 1.5,
    'items' => [1, 2], 'words' => ['a'],
    'sub' => ['id' => 10, 'name' => 'to', 'flags' => [1]],
]);
$from = new M([
    'id' => 2, 'fooBar' => 'new', 'ratio' => 2.5,
    'items' => [3], 'words' => ['b', 'c'],
    'sub' => ['name' => 'from', 'flags' => [2, 3]],
]);
$fromBefore = print_r($from, true);
$sub = $to->getSub();
$to->mergeFrom($from);

var_dump($to->getId(), $to->getUserId(), $to->getFooBar(), $to->getUrl(), $to->getRatio());
echo 'items: ', json_encode($to->getItems()), "\n";
echo 'words: ', json_encode($to->getWords()), "\n";
// The receiver's nested message is kept and merged field by field.
var_dump($to->getSub() === $sub, $sub->getId(), $sub->getName());
echo 'sub flags: ', json_encode($sub->getFlags()), "\n";
// The argument is unchanged.
var_dump(print_r($from, true) === $fromBefore);

echo "merging into an empty message copies everything:\n";
$empty = new M();
$empty->mergeFrom($to);
var_dump($empty->getId(), $empty->getItems() === $to->getItems(), $empty->getSub() === $to->getSub());
?>
--EXPECT--
int(2)
string(19) "9223372036854775807"
string(3) "new"
string(4) "keep"
float(2.5)
items: [1,2,3]
words: ["a","b","c"]
bool(true)
int(10)
string(4) "from"
sub flags: [1,2,3]
bool(true)
merging into an empty message copies everything:
int(2)
bool(true)
bool(true)
