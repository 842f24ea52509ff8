--TEST--
KorvelMessage: mergeFromString() decodes into the message, merging with what it holds
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
message_class('Item', [1 => ['a', Korvel::TYPE_INT32], 2 => ['b', Korvel::TYPE_STRING]], ['native' => true]);
message_class('Order', [
    1 => ['id', Korvel::TYPE_INT64, 'default' => 7],
    2 => ['tags', Korvel::TYPE_STRING, 'repeated' => true],
    3 => ['item', Korvel::TYPE_MESSAGE, 'message' => 'Item'],
    4 => ['prices', Korvel::TYPE_DOUBLE, 'repeated' => true, 'packed' => true],
], ['native' => true, 'unknown' => true], '', "protected \$id; protected \$tags = []; protected \$item; protected \$prices = [];\nprotected \$_unknown;\n");

// As gRPC's client reads a response: a new object, then the bytes.
$o = new Order();
$o->mergeFromString('');
echo "empty:  ", describe($o), "\n";
$first = hex2bin(key_hex(1, 0) . '05' . ld_hex(2, '78') . ld_hex(3, '0801') . ld_hex(4, '000000000000f03f') . key_hex(9, 0) . '01');
$o->mergeFromString($first);
echo "first:  ", describe($o), "\n";
$o->mergeFromString(hex2bin(key_hex(1, 0) . '06' . ld_hex(2, '79') . ld_hex(4, '0000000000000040')));
echo "second: ", describe($o), "\n";
echo "same as decoding both: ", describe(Korvel::decode('Order', $first . hex2bin(key_hex(1, 0) . '06' . ld_hex(2, '79') . ld_hex(4, '0000000000000040')))) === describe($o) ? 'yes' : 'no', "\n";
echo "holder:  ", $o->get('item')->containerOf() === $o ? 'the order' : 'other', "\n";
echo "returns: ", var_export($o->mergeFromString(''), true), "\n";

// A list the caller changed (a gap, string keys) takes the run one by one.
$p = new Order();
$p->set('prices', [0 => 1.5, 1 => 2.5, 2 => 3.5]);
$list = $p->get('prices');
unset($list[1]);
$p->set('prices', $list);
$p->mergeFromString(hex2bin(ld_hex(4, '000000000000f03f0000000000000040')));
echo "gap:    ", describe($p->get('prices')), "\n";
$p->set('prices', ['x' => 9.5]);
$p->mergeFromString(hex2bin(ld_hex(4, '000000000000f03f')));
echo "keys:   ", describe($p->get('prices')), "\n";
$emptied = [5 => 1.0];
unset($emptied[5]);
$p->set('prices', $emptied);
$p->mergeFromString(hex2bin(ld_hex(4, '000000000000f03f0000000000000040')));
echo "next key kept: ", describe($p->get('prices')), "\n";

// Bad bytes throw; what came before the bad part stays merged.
$q = new Order();
try {
    $q->mergeFromString(hex2bin(key_hex(1, 0) . '09' . key_hex(2, 2) . '05' . '41'));
} catch (KorvelInvalidProtocolBufferException $e) {
    echo get_class($e), ': ', $e->getMessage(), "\n";
}
echo "after:  ", describe($q), "\n";
try {
    $q->mergeFromString();
} catch (ArgumentCountError $e) {
    echo get_class($e), "\n";
}
?>
--EXPECT--
empty:  Order{id: int(7), tags: [], item: null, prices: [], _unknown: unknown{}}
first:  Order{id: int(5), tags: ["x"], item: Item{a: int(1), b: null}, prices: [float(1.0)], _unknown: unknown{9/0 ["1"]}}
second: Order{id: int(6), tags: ["x", "y"], item: Item{a: int(1), b: null}, prices: [float(1.0), float(2.0)], _unknown: unknown{9/0 ["1"]}}
same as decoding both: yes
holder:  the order
returns: NULL
gap:    [0 => float(1.5), 2 => float(3.5), 3 => float(1.0), 4 => float(2.0)]
keys:   ['x' => float(9.5), 0 => float(1.0)]
next key kept: [6 => float(1.0), 7 => float(2.0)]
KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
after:  Order{id: int(9), tags: [], item: null, prices: [], _unknown: unknown{}}
ArgumentCountError
