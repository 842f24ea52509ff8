--TEST--
Registry: getDescriptor() results other than a KorvelDescriptor throw, and a failure is not cached
--EXTENSIONS--
korvel
--FILE--
<?php
class SubDescriptor extends KorvelDescriptor
{
    public function __construct() {}
}
class Foo extends KorvelMessage
{
    protected $id;
    public static $result;
    public static $calls = 0;
    public static function getDescriptor()
    {
        self::$calls++;
        return self::$result;
    }
}
$results = [
    'subclass' => new SubDescriptor(),
    'null' => null,
    'false' => false,
    'true' => true,
    'integer' => 1,
    'double' => 1.5,
    'string' => 'KorvelDescriptor',
    'stdClass' => new stdClass,
    'field descriptor' => new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']),
    'builder' => new KorvelDescriptorBuilder(),
];
foreach ($results as $label => $result) {
    Foo::$result = $result;
    try {
        new Foo();
        echo "$label: no exception\n";
    } catch (Exception $e) {
        echo "$label: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}
var_dump(Foo::$calls);

echo "-- the first good descriptor is kept\n";
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 3]));
Foo::$result = $b->build();
var_dump(new Foo());
Foo::$result = null;
var_dump(new Foo());
var_dump(Foo::$calls);
?>
--EXPECTF--
subclass: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
null: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
false: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
true: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
integer: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
double: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
string: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
stdClass: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
field descriptor: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
builder: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
int(10)
-- the first good descriptor is kept
object(Foo)#%d (1) {
  ["id":protected]=>
  int(3)
}
object(Foo)#%d (1) {
  ["id":protected]=>
  int(3)
}
int(11)
