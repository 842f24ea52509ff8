--TEST--
Hostile usage: a nested __wakeup that changes, empties, re-enters or breaks the message being decoded
--DESCRIPTION--
A nested message's __wakeup runs while its holder is half decoded, and containerOf() hands the holder
to it. Whatever it does there, the decode goes on or fails cleanly, and nothing dangles.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['on_wakeup'] = null;
hostile_message('Kid', [1 => hf(Korvel::TYPE_INT32, 'v')], ['sleep' => true], '
    public function __wakeup() { if ($f = $GLOBALS["on_wakeup"]) { $f($this); } }
    public function __sleep() { return ["v"]; }');
$parent_fields = [
    1 => hf(Korvel::TYPE_INT32, 'a'),
    2 => hf(Korvel::TYPE_MESSAGE, 'kid', ['message' => 'Kid']),
    3 => hf_repeated(Korvel::TYPE_INT32, 'items'),
    4 => hf(Korvel::TYPE_STRING, 's'),
    5 => hf_repeated(Korvel::TYPE_MESSAGE, 'kids', ['message' => 'Kid']),
];
hostile_message('P', $parent_fields, ['unknown' => true], '
    public function drop($name) { unset($this->$name); }
    public function bind($name, &$var) { $this->$name = &$var; }',
    'protected $a, $kid, $items, $s, $kids, $_unknown;');
hostile_message('PS', $parent_fields, ['single' => true, 'unknown' => true], '
    public function drop($name) { unset($this->$name); }
    public function bind($name, &$var) { $this->_properties[$name] = &$var; }');

$kid = fn(int $v) => wkey(1, 0) . varint($v);
// a=1, kid{v=1}, items=[1,2], s="x", kids=[{v=2}], a=2, items=[3], kids=[{v=3}], unknown field 9, s="y"
$bytes = wkey(1, 0) . varint(1) . ld(2, $kid(1)) . wkey(3, 0) . varint(1) . wkey(3, 0) . varint(2) . ld(4, 'x')
    . ld(5, $kid(2)) . wkey(1, 0) . varint(2) . ld(3, varint(3)) . ld(5, $kid(3)) . wkey(9, 0) . varint(99)
    . ld(4, 'y');

$per_field = [
    'unset every field' => function ($k, $p) {
        foreach (['a', 'kid', 'items', 's', 'kids', '_unknown'] as $n) {
            $p->drop($n);
        }
    },
    'wrong kinds of values' => fn($k, $p) => $p->raw('items', 'text')->raw('kid', 42)->raw('kids', new stdClass)
        ->raw('s', [1])->raw('_unknown', 'set'),
    'append' => fn($k, $p) => $p->appendItems(8),
];
$single = [
    'empty array' => fn($k, $p) => $p->raw('_properties', []),
    'wrong kinds of values' => fn($k, $p) => $p->raw('_properties', ['items' => 'text', 'kid' => 42,
        'kids' => new stdClass, 's' => [1], '_unknown' => 'set']),
];
$common = [
    'nothing' => fn($k, $p) => null,
    'clearAll' => fn($k, $p) => $p->clearAll(),
    'fields bound to outside variables' => function ($k, $p) {
        $GLOBALS['outside'] = [7];
        $GLOBALS['outside_s'] = 'o';
        $p->bind('items', $GLOBALS['outside']);
        $p->bind('s', $GLOBALS['outside_s']);
    },
    'set and merge' => function ($k, $p) {
        $p->setA(5);
        $p->mergeFrom(new ($p::class)(['s' => 'merged', 'items' => [9]]));
    },
    'decode, encode, convert and iterate the holder' => function ($k, $p) {
        static $busy = false;
        if ($busy) {
            return;
        }
        $busy = true;
        echo "    inner decode: ", show(Korvel::decode($p::class, $GLOBALS['bytes'])), "\n";
        $busy = false;
        echo "    holder so far: ", show($p), "\n";
        foreach ($p as $name => $value) {
        }
    },
    'throw' => function ($k, $p) {
        throw new RuntimeException("wakeup of v={$k->getV()}");
    },
];
foreach (['P' => $common + $per_field, 'PS' => $common + $single] as $class => $cases) {
    foreach ($cases as $label => $action) {
        echo "$class, $label:\n";
        $GLOBALS['on_wakeup'] = function ($k) use ($action) {
            if ($p = $k->containerOf()) {
                $action($k, $p);
            }
        };
        $GLOBALS['outside'] = $GLOBALS['outside_s'] = null;
        attempt('  decode', function () use ($class, $bytes) {
            $m = Korvel::decode($class, $bytes);
            $GLOBALS['on_wakeup'] = null;
            return show($m);
        });
        if ($GLOBALS['outside'] !== null) {
            echo '  outside variables: ', json_encode([$GLOBALS['outside'], $GLOBALS['outside_s']]), "\n";
        }
        $GLOBALS['on_wakeup'] = null;
    }
}
echo "single-property array replaced or removed:\n";
foreach (['replaced' => fn($p) => $p->raw('_properties', 'garbage'), 'removed' => fn($p) => $p->drop('_properties')] as $label => $f) {
    $GLOBALS['on_wakeup'] = fn($k) => $f($k->containerOf());
    attempt("  $label", fn() => Korvel::decode('PS', $bytes));
}
$GLOBALS['on_wakeup'] = null;
gc_collect_cycles();
echo "done\n";
?>
--EXPECT--
P, nothing:
  decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
P, clearAll:
  decode: {"s":"y","kids":[{"v":3}]} 2201792a0208034863
P, fields bound to outside variables:
  decode: {"a":2,"kid":{"v":1},"items":[7],"s":"y","kids":[{"v":2},{"v":3}]} 08021202080118072201792a0208022a0208034863
  outside variables: [[7],"y"]
P, set and merge:
  decode: {"a":5,"kid":{"v":1},"items":[9,1,2,9,3,9],"s":"y","kids":[{"v":2},{"v":3}]} 0805120208011809180118021809180318092201792a0208022a0208034863
P, decode, encode, convert and iterate the holder:
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":1} 0801
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":1,"kid":{"v":1},"items":[1,2],"s":"x"} 08011202080118011802220178
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"x","kids":[{"v":2}]} 0802120208011801180218032201782a020802
  decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
P, throw:
  decode: RuntimeException: wakeup of v=1
P, unset every field:
  decode: {"s":"y","kids":[{"v":3}]} 2201792a020803
P, wrong kinds of values:
  decode: {"a":2,"s":"y","kids":[{"v":3}]} 08022201792a020803
P, append:
  decode: {"a":2,"kid":{"v":1},"items":[8,1,2,8,3,8],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011808180118021808180318082201792a0208022a0208034863
PS, nothing:
  decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
PS, clearAll:
  decode: {"a":0,"s":"y","kids":[{"v":3}]} 08002201792a0208034863
PS, fields bound to outside variables:
  decode: {"a":2,"kid":{"v":1},"items":[7],"s":"y","kids":[{"v":2},{"v":3}]} 08021202080118072201792a0208022a0208034863
  outside variables: [[7],"y"]
PS, set and merge:
  decode: {"a":5,"kid":{"v":1},"items":[9,1,2,9,3,9],"s":"y","kids":[{"v":2},{"v":3}]} 0805120208011809180118021809180318092201792a0208022a0208034863
PS, decode, encode, convert and iterate the holder:
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":1} 0801
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":1,"kid":{"v":1},"items":[1,2],"s":"x"} 08011202080118011802220178
    inner decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
    holder so far: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"x","kids":[{"v":2}]} 0802120208011801180218032201782a020802
  decode: {"a":2,"kid":{"v":1},"items":[1,2,3],"s":"y","kids":[{"v":2},{"v":3}]} 0802120208011801180218032201792a0208022a0208034863
PS, throw:
  decode: RuntimeException: wakeup of v=1
PS, empty array:
  decode: {"s":"y","kids":[{"v":3}]} 2201792a020803
PS, wrong kinds of values:
  decode: {"s":"y","kids":[{"v":3}]} 2201792a020803
single-property array replaced or removed:
  replaced: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- InvalidArgumentException: single property is not an array.
  removed: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- InvalidArgumentException: the class does not have property.
done
