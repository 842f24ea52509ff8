--TEST--
Hostile usage: a nested class's first getDescriptor() throws, re-enters korvel or changes the message being worked on
--DESCRIPTION--
The registry asks a class for its descriptor on its first use in a request, which can be in the middle
of a decode, an encode, a conversion or a merge of another message.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
// Each Leaf<i> class runs $GLOBALS['on_describe'] in its (first and only) getDescriptor().
$GLOBALS['on_describe'] = null;
$holder_fields = [];
for ($i = 1; $i <= 9; $i++) {
    hostile_message("Leaf$i", [1 => hf(Korvel::TYPE_INT32, 'v')], [], '
        public static function getDescriptor() {
            static $d;
            if (!$d) {
                if ($f = $GLOBALS["on_describe"]) { $f(static::class); }
                $d = hostile_descriptor(static::class);
            }
            return $d;
        }');
}
function holder_class(string $name, string $leaf): void
{
    hostile_message($name, [
        1 => hf(Korvel::TYPE_INT32, 'a'),
        2 => hf(Korvel::TYPE_MESSAGE, 'leaf', ['message' => $leaf]),
        3 => hf_repeated(Korvel::TYPE_STRING, 'names'),
    ]);
}
$leaf = wkey(1, 0) . varint(5);
$bytes = wkey(1, 0) . varint(1) . ld(2, $leaf) . ld(3, 'n');

echo "-- decode\n";
// The holder's own descriptor is built before the message exists: the leaf's is the first nested one.
// (A getDescriptor() that throws ends the request: tests/03_schema/registry_get_descriptor_throws.phpt.)
holder_class('D1', 'Leaf1');
holder_class('D2', 'Leaf2');
$GLOBALS['on_describe'] = function ($class) use ($bytes) {
    $GLOBALS['on_describe'] = null;
    echo "  inner decode: ", show(Korvel::decode('D1', $bytes)), "\n";
    echo "  inner encode: ", bin2hex(Korvel::encode(new D1(['a' => 9]))), "\n";
};
attempt('decodes and encodes other messages', fn() => show(Korvel::decode('D2', $bytes)));

echo "-- encode, toArray, mergeFrom\n";
$n = 3;
foreach (['encode' => fn($m) => bin2hex(Korvel::encode($m)), 'toArray' => fn($m) => json_encode($m->toArray()),
          'mergeFrom' => function ($m) { $t = new ($m::class)(); $t->mergeFrom($m); return show($t); }] as $op => $run) {
    foreach (['empties the message and drops its leaf' => function ($class) {
                  $GLOBALS['m']->clearAll();
                  $GLOBALS['m']->raw('names', ['x', 'y']);
                  unset($GLOBALS['leaf']);
              },
              'encodes, converts and merges the message' => function ($class) {
                  // Once: an unbounded re-entry is tests/10_hostile/get_descriptor_unbounded_reentry.phpt.
                  static $busy = false;
                  if ($busy) {
                      return;
                  }
                  $busy = true;
                  $m = $GLOBALS['m'];
                  echo "  inside: ", bin2hex((string)Korvel::encode($m)), ' ', json_encode($m->toArray()), "\n";
                  $m->mergeFrom(new ($m::class)(['a' => 2, 'names' => ['merged']]));
                  $busy = false;
              }] as $label => $f) {
        $holder = "H$n";
        $leaf_class = "Leaf$n";
        holder_class($holder, $leaf_class);
        $n++;
        // The leaf object exists before its class is described: it was made without its constructor.
        $leaf_object = (new ReflectionClass($leaf_class))->newInstanceWithoutConstructor();
        $GLOBALS['m'] = new $holder(['a' => 1, 'names' => ['n']]);
        $GLOBALS['m']->raw('leaf', $leaf_object);
        $GLOBALS['leaf'] = $leaf_object;
        unset($leaf_object);
        $GLOBALS['on_describe'] = $f;
        attempt("$op, $label", fn() => $run($GLOBALS['m']));
        $GLOBALS['on_describe'] = null;
        echo "  afterwards: ", show($GLOBALS['m']), "\n";
        unset($GLOBALS['m'], $GLOBALS['leaf']);
    }
}
echo "done\n";
?>
--EXPECT--
-- decode
  inner decode: {"a":1,"leaf":{"v":5},"names":["n"]} 0801120208051a016e
  inner encode: 0809
decodes and encodes other messages: {"a":1,"leaf":{"v":5},"names":["n"]} 0801120208051a016e
-- encode, toArray, mergeFrom
encode, empties the message and drops its leaf: 080112001a01781a0179
  afterwards: {"names":["x","y"]} 1a01781a0179
  inside: 080112001a016e {"a":1,"leaf":[],"names":["n"]}
encode, encodes, converts and merges the message: 080112001a016e1a066d6572676564
  afterwards: {"a":2,"leaf":[],"names":["n","merged"]} 080212001a016e1a066d6572676564
toArray, empties the message and drops its leaf: {"a":1,"leaf":[],"names":["x","y"]}
  afterwards: {"names":["x","y"]} 1a01781a0179
  inside: 080112001a016e {"a":1,"leaf":[],"names":["n"]}
toArray, encodes, converts and merges the message: {"a":1,"leaf":[],"names":["n","merged"]}
  afterwards: {"a":2,"leaf":[],"names":["n","merged"]} 080212001a016e1a066d6572676564
mergeFrom, empties the message and drops its leaf: {"a":1,"leaf":[],"names":["n"]} 080112001a016e
  afterwards: {"names":["x","y"]} 1a01781a0179
  inside: 080112001a016e {"a":1,"leaf":[],"names":["n"]}
mergeFrom, encodes, converts and merges the message: {"a":1,"leaf":[],"names":["n"]} 080112001a016e
  afterwards: {"a":2,"leaf":[],"names":["n","merged"]} 080212001a016e1a066d6572676564
done
