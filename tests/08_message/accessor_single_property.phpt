--TEST--
Message accessors: the single-property layout keeps fields in one array under lower-cased names
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$p = new Packed();
// A fresh object's array has no entries: reads are null, and a write adds the field's entry.
var_dump($p->raw(), $p->getId(), $p->hasId());
$p->setId(5);
var_dump($p->raw());

$p->prepare(['id' => 1, 'name' => 'n']);
var_dump($p->getId(), $p->hasName(), $p->hasFlags(), $p->hasOn());
$p->setId('12');
$p->setOn('0');
$p->appendFlags(3);
$p->append('flags', 4);
var_dump($p->getFlags(1), $p->getNext()->getId());
$p->mutableNext()->setId(6);
var_dump($p->getNext()->getId(), $p->getNext()->containerOf() === $p);
print_r($p->raw());

echo "clear gives scalars their zero values:\n";
foreach (['id', 'name', 'flags', 'next', 'on'] as $field) {
    $p->clear($field);
}
var_dump($p->raw());

echo "an array another variable holds stays unchanged:\n";
$p->prepare(['flags' => [1]]);
$copy = clone $p;
$p->appendFlags(2);
var_dump(count($copy->getFlags()), count($p->getFlags()));

echo "without the single property:\n";
$p->forget();
var_dump($p->getId(), $p->hasId());
$p->setId(1);
$p->clearId();
?>
--EXPECT--
array(0) {
}
NULL
NULL
array(1) {
  ["id"]=>
  int(5)
}
int(1)
bool(true)
bool(false)
bool(false)
int(4)
NULL
int(6)
bool(true)
Array
(
    [id] => 12
    [name] => n
    [flags] => Array
        (
            [0] => 3
            [1] => 4
        )

    [next] => Sub Object
        (
            [id:protected] => 6
            [name:protected] => 
            [flags:protected] => Array
                (
                )

            [next:protected] => 
        )

    [on] => 
)
clear gives scalars their zero values:
array(5) {
  ["id"]=>
  int(0)
  ["name"]=>
  string(0) ""
  ["flags"]=>
  array(0) {
  }
  ["next"]=>
  NULL
  ["on"]=>
  bool(false)
}
an array another variable holds stays unchanged:
int(1)
int(2)
without the single property:
NULL
NULL
