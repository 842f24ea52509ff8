--TEST--
ExtensionRegistry: add() refuses unknown classes, taken numbers and taken names
--EXTENSIONS--
korvel
--FILE--
<?php
class Msg extends KorvelMessage
{
    protected $id;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
        return $b->build();
    }
}
function attempt($class, $number, array $params)
{
    try {
        KorvelExtensionRegistry::getInstance()->add($class, $number, new KorvelFieldDescriptor($params));
        echo "$class $number: added\n";
    } catch (Exception $e) {
        echo "$class $number: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}
function properties()
{
    $m = new Msg();
    echo 'properties: ', str_replace("\0*\0", '', implode(' ', array_keys((array)$m))), "\n";
}
attempt('NoSuchClass', 100, ['type' => 5, 'name' => 'x']);
attempt('\\\\NoSuchClass', 100, ['type' => 5, 'name' => 'x']);
attempt('Msg', 100, ['type' => 5, 'name' => 'first']);
attempt('Msg', 100, ['type' => 5, 'name' => 'second']);
attempt('Msg', 101, ['type' => 5, 'name' => 'first']);
echo "-- number 101 stays recorded although its registration failed\n";
attempt('Msg', 101, ['type' => 5, 'name' => 'third']);
attempt('Msg', 102, ['type' => 5, 'name' => 'third']);
echo "-- a descriptor without a name is refused before anything is recorded\n";
attempt('Msg', 103, ['type' => 5]);
attempt('Msg', 103, ['type' => 5, 'name' => 'fourth']);
echo "-- a message extension whose class is missing leaves the container as it was\n";
attempt('Msg', 104, ['type' => 11, 'name' => 'child', 'message' => 'Missing']);
attempt('Msg', 105, ['type' => 11, 'name' => 'other']);
attempt('Msg', 104, ['type' => 5, 'name' => 'child']);
properties();

echo "-- numbers are not checked against limits or existing tags\n";
attempt('Msg', 1, ['type' => 5, 'name' => 'dup']);
attempt('Msg', 0, ['type' => 5, 'name' => 'zero']);
properties();

echo "-- argument parsing\n";
try {
    KorvelExtensionRegistry::getInstance()->add('Msg', 300, new stdClass);
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
try {
    KorvelExtensionRegistry::getInstance()->add('Msg', 300);
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
NoSuchClass 100: RuntimeException (0): NoSuchClass class does not find
\\NoSuchClass 100: RuntimeException (0): \NoSuchClass class does not find
Msg 100: added
Msg 100: RuntimeException (0): can't override specified extension number: already exists
Msg 101: RuntimeException (0): can't override specified extension number: already exists
-- number 101 stays recorded although its registration failed
Msg 101: RuntimeException (0): can't override specified extension number: already exists
Msg 102: added
-- a descriptor without a name is refused before anything is recorded
Msg 103: InvalidArgumentException (0): name does not have values
Msg 103: added
-- a message extension whose class is missing leaves the container as it was
Msg 104: RuntimeException (0): the class Missing does not find.
Msg 105: RuntimeException (0): message wiretype set. we need message parameter for referencing class entry.
Msg 104: RuntimeException (0): can't override specified extension number: already exists
properties: id first third fourth
-- numbers are not checked against limits or existing tags
Msg 1: added
Msg 0: added
properties: id zero dup first third fourth
-- argument parsing
KorvelExtensionRegistry::add(): Argument #3 ($descriptor) must be of type KorvelFieldDescriptor, stdClass given
KorvelExtensionRegistry::add() expects exactly 3 arguments, 2 given
