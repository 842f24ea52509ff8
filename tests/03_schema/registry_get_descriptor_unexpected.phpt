--TEST--
Registry: getDescriptor() results other than a KorvelDescriptor throw, explained by the previous exception, and a failure is not cached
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
        echo "  ", get_class($e->getPrevious()), ": ", $e->getPrevious()->getMessage(), "\n";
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
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned SubDescriptor; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
null: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned null; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
false: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned bool; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
true: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned bool; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
integer: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned int; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
double: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned float; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
string: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned string; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
stdClass: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned stdClass; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
field descriptor: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned KorvelFieldDescriptor; it must return the KorvelDescriptor that KorvelDescriptorBuilder::build() makes
builder: KorvelInvalidProtocolBufferException (0): getDescriptor returns unexpected class
  KorvelInvalidProtocolBufferException: Foo::getDescriptor() returned its KorvelDescriptorBuilder: return $builder->build()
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
