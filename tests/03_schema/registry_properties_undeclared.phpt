--TEST--
Registry: a field the class does not declare is written as the engine writes an undeclared property
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    protected $id;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 1]));
        $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'extra', 'default' => 'e']));
        return $b->build();
    }
}
var_dump(new Foo());

#[AllowDynamicProperties]
class Open extends Foo {}
var_dump(new Open());

class Magic extends Foo
{
    public function __set($name, $value)
    {
        echo "__set $name = ", var_export($value, true), "\n";
    }
}
var_dump(new Magic());
?>
--EXPECTF--
Deprecated: Creation of dynamic property Foo::$extra is deprecated in %s on line %d
object(Foo)#%d (2) {
  ["id":protected]=>
  int(1)
  ["extra"]=>
  string(1) "e"
}
object(Open)#%d (2) {
  ["id":protected]=>
  int(1)
  ["extra"]=>
  string(1) "e"
}
__set extra = 'e'
object(Magic)#%d (1) {
  ["id":protected]=>
  int(1)
}
