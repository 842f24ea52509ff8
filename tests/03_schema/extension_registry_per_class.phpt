--TEST--
ExtensionRegistry: an extension belongs to its class only, and a class spelt otherwise still reaches its container, whose numbers it shares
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
try {
    $r->add('Beta', 10, new KorvelFieldDescriptor(['type' => 5, 'name' => 'upper_beta']));
} catch (RuntimeException $e) {
    echo $e->getMessage(), "\n";
}
$r->add('Beta', 11, new KorvelFieldDescriptor(['type' => 5, 'name' => 'upper_beta']));
echo fields('Alpha'), fields('Beta');
?>
--EXPECT--
Alpha: id only_alpha
Beta: id
can't override specified extension number: already exists
Alpha: id only_alpha
Beta: id lower_beta upper_beta
