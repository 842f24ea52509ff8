--TEST--
Registry: a class that cannot be found or described reaches every caller as an exception it can catch
--DESCRIPTION--
Missing class, no getDescriptor(), an array descriptor, a getDescriptor() that throws, and a builder that
throws inside getDescriptor(): through the constructor, decode, encode, toArray, an accessor, the extension
registry, and a nested message field. The script goes on after each.
--EXTENSIONS--
korvel
--FILE--
<?php
spl_autoload_register(function ($class) {
    echo "  (autoload $class)\n";
});
class Plain {}
class ArrayDescribed extends KorvelMessage
{
    public static function getDescriptor() { return [1 => ['type' => 5, 'name' => 'id']]; }
}
class Throwing extends KorvelMessage
{
    public static function getDescriptor() { throw new LogicException('no descriptor today'); }
}
class BuildFails extends KorvelMessage
{
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 11, 'name' => 'child', 'message' => 'Gone']));
        return $b->build();
    }
}
function show(string $label, callable $f): void
{
    try {
        $f();
        echo "$label: no exception\n";
    } catch (Throwable $e) {
        echo "$label: ", get_class($e), ': ', $e->getMessage();
        for ($p = $e->getPrevious(); $p; $p = $p->getPrevious()) {
            echo ' <- ', get_class($p), ': ', $p->getMessage();
        }
        echo "\n";
    }
}
$field = new KorvelFieldDescriptor(['type' => 5, 'name' => 'ext']);
foreach (['NoSuchMessage', 'Plain', 'ArrayDescribed', 'Throwing', 'BuildFails'] as $class) {
    echo "$class\n";
    show('  decode', fn() => Korvel::decode($class, "\x08\x01"));
    if (class_exists($class, false)) {
        show('  new', fn() => new $class());
        $object = (new ReflectionClass($class))->newInstanceWithoutConstructor();
        show('  encode', fn() => Korvel::encode($object));
        if ($object instanceof KorvelMessage) {
            show('  toArray', fn() => $object->toArray());
            show('  get', fn() => $object->get('id'));
        }
    }
    show('  extension', fn() => KorvelExtensionRegistry::getInstance()->add($class, 100, $field));
}
echo "a nested message field whose class throws\n";
$b = new KorvelDescriptorBuilder();
$b->addField(1, new KorvelFieldDescriptor(['type' => 11, 'name' => 'child', 'message' => 'Throwing']));
$d = $b->build();
class Outer extends KorvelMessage
{
    protected $child;
    public static $d;
    public static function getDescriptor() { return self::$d; }
}
Outer::$d = $d;
show('  decode', fn() => Korvel::decode('Outer', "\x0a\x02\x08\x01"));
show('  new', fn() => new Outer(['child' => ['id' => 1]]));
echo "done\n";
?>
--EXPECT--
NoSuchMessage
  (autoload NoSuchMessage)
  decode: RuntimeException: class NoSuchMessage not found: check its name and namespace, and that an autoloader can load it
  (autoload NoSuchMessage)
  extension: RuntimeException: NoSuchMessage class does not find
Plain
  decode: RuntimeException: Plain is not a message class: it has no static getDescriptor(). A message class extends KorvelMessage and returns its KorvelDescriptor from getDescriptor()
  new: no exception
  encode: RuntimeException: Plain is not a message class: it has no static getDescriptor(). A message class extends KorvelMessage and returns its KorvelDescriptor from getDescriptor()
  extension: RuntimeException: Plain is not a message class: it has no static getDescriptor(). A message class extends KorvelMessage and returns its KorvelDescriptor from getDescriptor()
ArrayDescribed
  decode: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
  new: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
  encode: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
  toArray: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
  get: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
  extension: RuntimeException: ArrayDescribed::getDescriptor() returned an array: describe the type with a KorvelDescriptorBuilder and return $builder->build()
Throwing
  decode: LogicException: no descriptor today
  new: LogicException: no descriptor today
  encode: LogicException: no descriptor today
  toArray: LogicException: no descriptor today
  get: LogicException: no descriptor today
  extension: LogicException: no descriptor today
BuildFails
  (autoload Gone)
  decode: RuntimeException: the class Gone does not find.
  (autoload Gone)
  new: RuntimeException: the class Gone does not find.
  (autoload Gone)
  encode: RuntimeException: the class Gone does not find.
  (autoload Gone)
  toArray: RuntimeException: the class Gone does not find.
  (autoload Gone)
  get: RuntimeException: the class Gone does not find.
  (autoload Gone)
  extension: RuntimeException: the class Gone does not find.
a nested message field whose class throws
  decode: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- LogicException: no descriptor today
  new: LogicException: no descriptor today
done
