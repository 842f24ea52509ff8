--TEST--
DescriptorBuilder: the array a first addFields() call keeps stays the caller's own and the builder's own
--EXTENSIONS--
korvel
--FILE--
<?php
function names(KorvelDescriptorBuilder $b): string
{
    $d = $b->build();
    return implode(',', array_map(fn($f) => $f->getName(), $d->getFields()));
}
// A mutable array: changing it afterwards changes neither the builder nor its descriptor.
$fields = [2 => ['type' => Korvel::TYPE_INT32, 'name' => 'two'], 1 => ['type' => Korvel::TYPE_STRING, 'name' => 'one']];
$b = new KorvelDescriptorBuilder();
$b->addFields($fields);
$fields[3] = ['type' => Korvel::TYPE_BOOL, 'name' => 'three'];
$fields[2]['name'] = 'changed';
echo names($b), "\n";
// Later additions go to the builder only; the caller's array is untouched.
$b->addField(4, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT64, 'name' => 'four']));
$b->addFields([5 => ['type' => Korvel::TYPE_DOUBLE, 'name' => 'five']]);
echo names($b), "\n";
echo implode(',', array_keys($fields)), ' ', $fields[2]['name'], "\n";
var_dump(array_keys($b->fields));
// An entry held through a reference is stored as its value, as every later call stores it.
$settings = ['type' => Korvel::TYPE_INT32, 'name' => 'ref'];
$list = [1 => &$settings];
$r = new KorvelDescriptorBuilder();
$r->addFields($list);
$settings['name'] = 'after';
echo names($r), ' ', $r->fields[1]['name'], "\n";
// A refused first call keeps the entries before the refused one, as before.
$e = new KorvelDescriptorBuilder();
try {
    $e->addFields([1 => ['type' => Korvel::TYPE_INT32, 'name' => 'kept'], 2 => 'no']);
} catch (InvalidArgumentException $x) {
    echo $x->getMessage(), "\n";
}
echo names($e), "\n";
?>
--EXPECT--
two,one
two,one,four,five
2,1,3 changed
array(4) {
  [0]=>
  int(2)
  [1]=>
  int(1)
  [2]=>
  int(4)
  [3]=>
  int(5)
}
ref ref
field 2 expects an array of KorvelFieldDescriptor settings
kept
