--TEST--
FieldDescriptor: a type outside 1 - 18, or the group type, is refused and the other settings still apply
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([0, 19, -1, 10, '10', 100, 1, 18, '9', 9.7, true] as $type) {
    $fd = null;
    try {
        $fd = new KorvelFieldDescriptor(['type' => $type, 'name' => 'f']);
        echo var_export($type, true), ": stored ", var_export($fd->getType(), true), "\n";
    } catch (Exception $e) {
        echo var_export($type, true), ": ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}

echo "-- settings before and after the type are applied, type is not stored\n";
class Probe extends KorvelFieldDescriptor
{
    public function __construct($params)
    {
        try {
            parent::__construct($params);
        } catch (InvalidArgumentException $e) {
            echo $e->getMessage(), "\n";
        }
    }
}
$fd = new Probe(['name' => 'a', 'type' => 10, 'repeated' => true]);
var_dump($fd);
try {
    $fd->getType();
} catch (InvalidArgumentException $e) {
    echo $e->getMessage(), "\n";
}

echo "-- a later valid type replaces nothing when refused\n";
$fd = new Probe(['type' => 5]);
$fd->__construct(['type' => 0]);
var_dump($fd->getType());
?>
--EXPECT--
0: InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18
19: InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18
-1: InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18
10: InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18. group type does not supported
'10': InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18. group type does not supported
100: InvalidArgumentException (0): KorvelFieldDescriptor: type shoud be in 1 - 18
1: stored 1
18: stored 18
'9': stored 9
9.7: stored 9
true: stored 1
-- settings before and after the type are applied, type is not stored
KorvelFieldDescriptor: type shoud be in 1 - 18. group type does not supported
object(Probe)#2 (2) {
  ["name":protected]=>
  string(1) "a"
  ["repeated":protected]=>
  bool(true)
}
type does not have values
-- a later valid type replaces nothing when refused
KorvelFieldDescriptor: type shoud be in 1 - 18
int(5)
