--TEST--
Registry: one descriptor handed out under two spellings of the class name is registered twice and released once
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    protected $id;
    protected $name;
    public static $calls = 0;
    public static $kept;
    public static function getDescriptor()
    {
        self::$calls++;
        if (!self::$kept) {
            $b = new KorvelDescriptorBuilder();
            $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 5]));
            $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'name', 'default' => 'x']));
            self::$kept = $b->build();
        }
        return self::$kept;
    }
}
var_dump(new Foo());
foreach (['foo', 'FOO', 'foo', 'Foo'] as $spelling) {
    try {
        Korvel::decode($spelling, "\x08\x01");
    } catch (Exception $e) {
        // Only the lookup matters here.
    }
}
var_dump(Foo::$calls);
echo "-- the kept descriptor is released before the end of the request\n";
$kept = Foo::$kept;
Foo::$kept = null;
unset($kept);
var_dump(new Foo());
var_dump(Foo::$calls);
?>
--EXPECTF--
object(Foo)#%d (2) {
  ["id":protected]=>
  int(5)
  ["name":protected]=>
  string(1) "x"
}
int(3)
-- the kept descriptor is released before the end of the request
object(Foo)#%d (2) {
  ["id":protected]=>
  int(5)
  ["name":protected]=>
  string(1) "x"
}
int(3)
