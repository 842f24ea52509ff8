--TEST--
DescriptorBuilder: build() of a message field needs the nested class; a failing field makes build() return null
--EXTENSIONS--
korvel
--FILE--
<?php
function attempt(array $fields)
{
    $b = new KorvelDescriptorBuilder();
    foreach ($fields as $tag => $params) {
        $b->addField($tag, new KorvelFieldDescriptor($params));
    }
    $snapshot = serialize($b);
    try {
        $d = $b->build();
        echo $d === null ? "null\n" : "built " . count($d->getFields()) . " fields\n";
    } catch (Exception $e) {
        echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
    echo serialize($b) === $snapshot ? "builder unchanged\n" : "builder CHANGED\n";
}
attempt([1 => ['type' => 11, 'name' => 'child']]);
attempt([1 => ['type' => 11, 'name' => 'child', 'message' => 'Missing\Thing']]);
attempt([1 => ['type' => 5, 'name' => 'id'], 2 => ['type' => 9, 'name' => 's', 'default' => 'x'],
         3 => ['type' => 11, 'name' => 'child', 'message' => 'NoSuchClass']]);
attempt([1 => ['type' => 14, 'name' => 'kind']]);

echo "-- an autoloader can provide the nested class\n";
spl_autoload_register(function ($class) {
    echo "autoload $class\n";
    if ($class === 'Loaded') {
        eval('class Loaded extends KorvelMessage { public static function getDescriptor() { return null; } }');
    }
});
attempt([1 => ['type' => 11, 'name' => 'child', 'message' => 'Loaded']]);
attempt([1 => ['type' => 11, 'name' => 'child', 'message' => 'Unloadable']]);

echo "-- an exception thrown by the autoloader stays pending\n";
spl_autoload_register(function ($class) {
    throw new LogicException("cannot load $class");
}, true, true);
attempt([1 => ['type' => 11, 'name' => 'child', 'message' => 'Throwing']]);
?>
--EXPECT--
RuntimeException (0): message wiretype set. we need message parameter for referencing class entry.
builder unchanged
RuntimeException (0): the class Missing\Thing does not find.
builder unchanged
RuntimeException (0): the class NoSuchClass does not find.
builder unchanged
built 1 fields
builder unchanged
-- an autoloader can provide the nested class
autoload Loaded
built 1 fields
builder unchanged
autoload Unloadable
RuntimeException (0): the class Unloadable does not find.
builder unchanged
-- an exception thrown by the autoloader stays pending
LogicException (0): cannot load Throwing
builder unchanged
