--TEST--
Hostile usage: the destructor of a replaced field value may change or free the table it was stored in
--DESCRIPTION--
Found while writing the hostile-usage tests: in the single-property layout and for fields the class does
not declare, a replaced value was released before the new one was written, into a table that the old
value's destructor may have freed meanwhile (a use after free under valgrind). Decode, the field write,
clear and setExtension store that way; a decode also releases the member of a oneof that the next member
read replaces.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['on_destruct'] = null;
hostile_message('Kid', [1 => hf(Korvel::TYPE_INT32, 'v')], [], '
    public function __destruct() {
        echo "  destruct Kid v={$this->v}\n";
        if ($f = $GLOBALS["on_destruct"]) { $f($this->containerOf()); }
    }');
$fields = [1 => hf(Korvel::TYPE_INT32, 'a'), 2 => hf(Korvel::TYPE_MESSAGE, 'kid', ['message' => 'Kid'])];
hostile_message('Single', $fields, ['single' => true]);
// No property declared: the fields live in the dynamic property table.
hostile_message('Undeclared', $fields, ['dynamic' => true], '', '');
// The same fields as members of one oneof: each one read releases the other.
$members = [1 => hf(Korvel::TYPE_INT32, 'a', ['oneof' => 'o']),
    2 => hf(Korvel::TYPE_MESSAGE, 'kid', ['message' => 'Kid', 'oneof' => 'o'])];
hostile_message('SingleOneof', $members, ['single' => true]);
hostile_message('UndeclaredOneof', $members, ['dynamic' => true], '', '');

// Replaces the single array (freeing the one being written), or grows the dynamic property table (moving
// its entries).
$GLOBALS['on_destruct'] = function ($h) {
    if (!$h) {
        return;
    }
    if ($h instanceof Single || $h instanceof SingleOneof) {
        $h->raw('_properties', ['a' => 99, 'kid' => null]);
    } else {
        for ($i = 0; $i < 64; $i++) {
            $h->raw("p$i", $i);
        }
    }
};
$kid = fn(int $v) => wkey(1, 0) . varint($v);
// kid{1}, a=5 (replacing kid{1} in the oneof), kid{2}, a=6 (replacing kid{2})
$bytes = ld(2, $kid(1)) . wkey(1, 0) . varint(5) . ld(2, $kid(2)) . wkey(1, 0) . varint(6);
foreach (['Single', 'Undeclared'] as $class) {
    echo "{$class}Oneof, decode:\n";
    $m = Korvel::decode("{$class}Oneof", $bytes);
    echo "  ", json_encode($m->toArray()), "\n";
    unset($m);
    echo "$class, set, then clear:\n";
    // A decoded message holds every field it received (in either layout).
    $m = Korvel::decode($class, wkey(1, 0) . varint(1) . ld(2, $kid(3)));
    $m->setKid(new Kid(['v' => 4]));
    echo "  ", json_encode($m->toArray()), "\n";
    $m = Korvel::decode($class, wkey(1, 0) . varint(1) . ld(2, $kid(5)));
    $m->clearKid();
    echo "  ", json_encode($m->toArray()), "\n";
    unset($m);
}

hostile_message('Host', [1 => hf(Korvel::TYPE_INT32, 'a')], ['single' => true]);
KorvelExtensionRegistry::getInstance()->add('Host', 100,
    hf(Korvel::TYPE_MESSAGE, 'ext_kid', ['message' => 'Kid', 'extension' => true]));
echo "Host, setExtension twice:\n";
$h = new Host();
$h->raw('_properties', ['a' => 1]);
// An extension value has no holder: the destructor reaches the message through a global.
$GLOBALS['on_destruct'] = fn() => $GLOBALS['host']->raw('_properties', ['a' => 2]);
$GLOBALS['host'] = $h;
$h->setExtension('ext_kid', new Kid(['v' => 6]));
$h->setExtension('ext_kid', new Kid(['v' => 7]));
echo "  ", json_encode($h->toArray()), "\n";
$GLOBALS['on_destruct'] = null;
unset($h, $GLOBALS['host']);
echo "done\n";
?>
--EXPECT--
SingleOneof, decode:
  destruct Kid v=1
  destruct Kid v=2
  {"a":6}
Single, set, then clear:
  destruct Kid v=3
  destruct Kid v=4
  {"a":99}
  destruct Kid v=5
  {"a":99}
UndeclaredOneof, decode:
  destruct Kid v=1
  destruct Kid v=2
  {"a":6}
Undeclared, set, then clear:
  destruct Kid v=3
  {"a":1,"kid":{"v":4}}
  destruct Kid v=4
  destruct Kid v=5
  {"a":1}
Host, setExtension twice:
  destruct Kid v=6
  destruct Kid v=7
  {"a":2}
done
