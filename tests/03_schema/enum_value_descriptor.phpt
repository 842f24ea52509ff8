--TEST--
Enum: a value descriptor needs both name and value, keeps them unconverted and ignores other keys
--EXTENSIONS--
korvel
--FILE--
<?php
var_dump(new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => 1, 'colour' => 'red', 0 => 'x']));
var_dump(new Korvel\EnumValueDescriptor(['value' => '2', 'name' => 2]));
foreach ([['name' => 'RED'], ['value' => 1], [], ['Name' => 'RED', 'Value' => 1], ['RED', 1]] as $params) {
    try {
        new KorvelEnumValueDescriptor($params);
    } catch (Exception $e) {
        echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}

echo "-- a refused construction leaves the declared defaults\n";
class Probe extends KorvelEnumValueDescriptor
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
var_dump(new Probe(['name' => 'ONLY']));

echo "-- argument parsing\n";
try {
    new KorvelEnumValueDescriptor();
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
try {
    new KorvelEnumValueDescriptor('RED');
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECTF--
object(KorvelEnumValueDescriptor)#%d (2) {
  ["name":protected]=>
  string(3) "RED"
  ["value":protected]=>
  int(1)
}
object(KorvelEnumValueDescriptor)#%d (2) {
  ["name":protected]=>
  int(2)
  ["value":protected]=>
  string(1) "2"
}
InvalidArgumentException (0): expects `name` and `value` key
InvalidArgumentException (0): expects `name` and `value` key
InvalidArgumentException (0): expects `name` and `value` key
InvalidArgumentException (0): expects `name` and `value` key
InvalidArgumentException (0): expects `name` and `value` key
-- a refused construction leaves the declared defaults
expects `name` and `value` key
object(Probe)#%d (2) {
  ["name":protected]=>
  string(0) ""
  ["value":protected]=>
  int(0)
}
-- argument parsing
KorvelEnumValueDescriptor::__construct() expects exactly 1 argument, 0 given
KorvelEnumValueDescriptor::__construct(): Argument #1 ($params) must be of type array, string given
