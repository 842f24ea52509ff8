--TEST--
Enum: a getEnumDescriptor that fails or returns something else makes isValid and getName throw
--EXTENSIONS--
korvel
--FILE--
<?php
class Flexible extends KorvelEnum
{
    public static $result;
    public static function getEnumDescriptor()
    {
        if (self::$result instanceof Throwable) {
            throw self::$result;
        }
        return self::$result;
    }
}
class SubDescriptor extends KorvelEnumDescriptor {}
$results = [
    'array' => ['RED' => 1],
    'descriptor' => (new KorvelDescriptorBuilder())->build(),
    'null' => null,
    'integer' => 1,
    'object' => new stdClass,
    'exception' => new LogicException('inner'),
];
foreach ($results as $label => $result) {
    Flexible::$result = $result;
    foreach (['isValid', 'getName'] as $method) {
        try {
            Flexible::$method(1);
            echo "$label $method: no exception\n";
        } catch (Exception $e) {
            echo "$label $method: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage();
            if ($e->getPrevious()) {
                echo " <- ", get_class($e->getPrevious()), ": ", $e->getPrevious()->getMessage();
            }
            echo "\n";
        }
    }
}

echo "-- calling the helpers on KorvelEnum itself meets the abstract method\n";
try {
    KorvelEnum::isValid(1);
} catch (Exception $e) {
    echo get_class($e), ": ", $e->getMessage(), " <- ", get_class($e->getPrevious()), ": ",
        $e->getPrevious()->getMessage(), "\n";
}
?>
--EXPECT--
array isValid: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
array getName: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
descriptor isValid: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
descriptor getName: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
null isValid: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
null getName: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
integer isValid: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
integer getName: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
object isValid: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
object getName: RuntimeException (0): KorvelEnum::getEnumDescriptor returns unexpected value.
exception isValid: RuntimeException (0): cannot call KorvelEnum::getEnumDescriptor. <- LogicException: inner
exception getName: RuntimeException (0): cannot call KorvelEnum::getEnumDescriptor. <- LogicException: inner
-- calling the helpers on KorvelEnum itself meets the abstract method
RuntimeException: cannot call KorvelEnum::getEnumDescriptor. <- Error: Cannot call abstract method KorvelEnumDescribable::getEnumDescriptor()
