--TEST--
Enum: isValid and getName answer from the called class's getEnumDescriptor, afresh on every call
--EXTENSIONS--
korvel
--FILE--
<?php
class Color extends KorvelEnum
{
    const RED = 1;
    const GREEN = 2;
    public static $calls = 0;
    public static function getEnumDescriptor()
    {
        self::$calls++;
        $b = new KorvelEnumDescriptorBuilder();
        $b->addValue(new KorvelEnumValueDescriptor(['name' => 'RED', 'value' => self::RED]));
        $b->addValue(new KorvelEnumValueDescriptor(['name' => 'GREEN', 'value' => self::GREEN]));
        $b->addValue(new KorvelEnumValueDescriptor(['name' => 'CRIMSON', 'value' => self::RED]));
        $b->addValue(new KorvelEnumValueDescriptor(['name' => '42', 'value' => 42]));
        return $b->build();
    }
}
foreach ([1, 2, 3, 0, -1, 42, '2', 2.0, true] as $value) {
    echo var_export($value, true), ": ", var_export(Color::isValid($value), true), " ",
        var_export(Color::getName($value), true), "\n";
}
var_dump(Color::$calls);
var_dump(get_parent_class('Color'), get_class(Color::getEnumDescriptor()), (new ReflectionClass('Color'))->isSubclassOf('Korvel\EnumDescribable'));

echo "-- an enumeration of another class is asked through that class\n";
class Size extends Korvel\Enum
{
    public static function getEnumDescriptor()
    {
        $b = new KorvelEnumDescriptorBuilder();
        $b->addValue(new KorvelEnumValueDescriptor(['name' => 'SMALL', 'value' => 3]));
        return $b->build();
    }
}
var_dump(Size::isValid(3), Size::getName(3), Color::isValid(3));

echo "-- argument parsing\n";
try {
    Color::isValid('two');
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
try {
    Color::getName();
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
try {
    new Color();
} catch (Error $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
1: true 'RED'
2: true 'GREEN'
3: false false
0: false false
-1: false false
42: true '42'
'2': true 'GREEN'
2.0: true 'GREEN'
true: true 'RED'
int(18)
string(10) "KorvelEnum"
string(20) "KorvelEnumDescriptor"
bool(true)
-- an enumeration of another class is asked through that class
bool(true)
string(5) "SMALL"
bool(false)
-- argument parsing
KorvelEnum::isValid(): Argument #1 ($value) must be of type int, string given
KorvelEnum::getName() expects exactly 1 argument, 0 given
Call to private KorvelEnum::__construct() from global scope
