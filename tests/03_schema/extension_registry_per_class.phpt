--TEST--
ExtensionRegistry: an extension belongs to its class only, and a class spelt otherwise still reaches its container
--EXTENSIONS--
korvel
--FILE--
<?php
abstract class Base extends KorvelMessage
{
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->setName(static::class);
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
        return $b->build();
    }
}
class Alpha extends Base { protected $id; }
class Beta extends Base { protected $id; }
function fields(string $class): string
{
    $m = new $class();
    return "$class: " . str_replace("\0*\0", '', implode(' ', array_keys((array)$m))) . "\n";
}
$r = KorvelExtensionRegistry::getInstance();
$r->add('Alpha', 10, new KorvelFieldDescriptor(['type' => 5, 'name' => 'only_alpha']));
echo fields('Alpha'), fields('Beta');
$r->add('beta', 10, new KorvelFieldDescriptor(['type' => 5, 'name' => 'lower_beta']));
$r->add('Beta', 10, new KorvelFieldDescriptor(['type' => 5, 'name' => 'upper_beta']));
echo fields('Alpha'), fields('Beta');
?>
--EXPECT--
Alpha: id only_alpha
Beta: id
Alpha: id only_alpha
Beta: id lower_beta upper_beta
