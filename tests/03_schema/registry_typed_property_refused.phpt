--TEST--
Registry: a default that a typed property refuses raises TypeError at construction
--EXTENSIONS--
korvel
--FILE--
<?php
class Strict extends KorvelMessage
{
    protected int $id;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 'not a number']));
        return $b->build();
    }
}
for ($i = 0; $i < 2; $i++) {
    try {
        new Strict();
        echo "constructed\n";
    } catch (TypeError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}

class Repeated extends KorvelMessage
{
    protected string $items = '';
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 9, 'name' => 'items', 'repeated' => true]));
        return $b->build();
    }
}
try {
    new Repeated();
} catch (TypeError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
?>
--EXPECT--
TypeError: Cannot assign string to property Strict::$id of type int
TypeError: Cannot assign string to property Strict::$id of type int
TypeError: Cannot assign array to property Repeated::$items of type string
