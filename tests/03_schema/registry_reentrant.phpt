--TEST--
Registry: when getDescriptor() itself causes its class to be registered, the first registration stays
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    protected $label;
    public static $depth = 0;
    public static function getDescriptor()
    {
        $depth = ++self::$depth;
        echo "getDescriptor depth $depth\n";
        if ($depth === 1) {
            // Uses the class from inside its own getDescriptor(): the inner call registers first.
            var_dump(new Foo());
        }
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 9, 'name' => 'label',
            'default' => $depth === 1 ? 'outer' : 'inner']));
        return $b->build();
    }
}
var_dump(new Foo());
var_dump(new Foo());
var_dump(Foo::$depth);
?>
--EXPECT--
getDescriptor depth 1
getDescriptor depth 2
object(Foo)#2 (1) {
  ["label":protected]=>
  string(5) "inner"
}
object(Foo)#1 (1) {
  ["label":protected]=>
  string(5) "inner"
}
object(Foo)#1 (1) {
  ["label":protected]=>
  string(5) "inner"
}
int(2)
