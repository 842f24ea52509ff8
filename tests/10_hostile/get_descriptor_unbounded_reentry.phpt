--TEST--
Hostile usage: a getDescriptor() that encodes a message needing its own descriptor ends in the nesting limit, not a crash
--DESCRIPTION--
Found while writing the hostile-usage tests: the class is only registered once its getDescriptor()
returns, so encoding a message that holds one of its objects from inside it asks for the descriptor
again, without end, until the stack overflowed (a segmentation fault). getDescriptor() calls now nest
at most 100 deep; the exception at the limit leaves the outermost getDescriptor() as any exception from
it does (a fatal uncaught-exception error, tests/03_schema/registry_get_descriptor_throws.phpt).
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['calls'] = 0;
hostile_message('Leaf', [1 => hf(Korvel::TYPE_INT32, 'v')], [], '
    public static function getDescriptor() {
        static $d;
        if (!$d) {
            $GLOBALS["calls"]++;
            Korvel::encode($GLOBALS["holder"]);
            $d = hostile_descriptor(static::class);
        }
        return $d;
    }');
hostile_message('Holder', [1 => hf(Korvel::TYPE_MESSAGE, 'leaf', ['message' => 'Leaf'])]);
register_shutdown_function(fn() => print("getDescriptor() calls: {$GLOBALS['calls']}\n"));
$GLOBALS['holder'] = new Holder();
$GLOBALS['holder']->raw('leaf', (new ReflectionClass('Leaf'))->newInstanceWithoutConstructor());
Korvel::encode($GLOBALS['holder']);
echo "not reached\n";
?>
--EXPECTF--
Fatal error: Uncaught KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels in %s
Stack trace:
%A
getDescriptor() calls: 100
