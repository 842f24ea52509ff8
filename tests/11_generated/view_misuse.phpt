--TEST--
Generated getters: a view made without its constructor, serialized, cloned, iterated by reference or given a bad key throws
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';
$doc = new Doc(['ids' => [1, 2]]);
foreach ([
    'made without its constructor' => fn() => (new ReflectionClass('KorvelRepeatedField'))->newInstanceWithoutConstructor(),
    'unserialize' => fn() => unserialize('O:19:"KorvelRepeatedField":0:{}'),
    'serialize' => fn() => serialize($doc->getIds()),
    'clone' => fn() => clone $doc->getIds(),
    'foreach by reference' => function () use ($doc) { foreach ($doc->getIds() as &$id) {} },
    '[] in a compound assignment' => function () use ($doc) { $v = $doc->getIds(); $v[] .= 'x'; },
    'a map key of an array' => function () use ($doc) {
        $map = new KorvelMapField($doc, 1, Korvel::TYPE_STRING, Korvel::TYPE_INT32);
        $map[[1]] = 1;
    },
] as $what => $call) {
    try {
        $call();
        echo "$what: no error\n";
    } catch (Throwable $e) {
        echo "$what: ", get_class($e), ': ', $e->getMessage(), "\n";
    }
}
var_dump($doc->getIds());
echo "the message is unchanged: ", json_encode($doc->get('ids')), "\n";
?>
--EXPECTF--
made without its constructor: ReflectionException: Class KorvelRepeatedField is an internal class marked as final that cannot be instantiated without invoking its constructor
unserialize: Exception: Unserialization of 'KorvelRepeatedField' is not allowed
serialize: Exception: Serialization of 'KorvelRepeatedField' is not allowed
clone: Error: Trying to clone an uncloneable object of class KorvelRepeatedField
foreach by reference: Error: An iterator cannot be used with foreach by reference
[] in a compound assignment: Error: Cannot use [] for reading
a map key of an array: InvalidArgumentException: Doc.lines: expects a string, got array
object(KorvelRepeatedField)#%d (2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
the message is unchanged: [1,2]
