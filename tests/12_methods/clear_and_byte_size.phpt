--TEST--
KorvelMessage: clear() without a name resets the whole message as a new one starts, unknown fields dropped; byteSize()
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
message_class('Item', [1 => ['a', Korvel::TYPE_INT32]]);
$fields = [
    1 => ['id', Korvel::TYPE_INT64, 'default' => 7],
    2 => ['tags', Korvel::TYPE_STRING, 'repeated' => true],
    3 => ['item', Korvel::TYPE_MESSAGE, 'message' => 'Item'],
    4 => ['on', Korvel::TYPE_BOOL],
];
message_class('Order', $fields, ['unknown' => true]);
message_class('OrderSingle', $fields, ['unknown' => true, 'single' => true]);
message_class('Typed', [1 => ['n', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING]], [], '',
    'protected int $n; protected ?string $s = null;');

$bytes = hex2bin(key_hex(1, 0) . '05' . ld_hex(2, '78') . ld_hex(3, '0801') . key_hex(4, 0) . '01' . key_hex(9, 0) . '01');
foreach (['Order', 'OrderSingle'] as $class) {
    $m = Korvel::decode($class, $bytes);
    echo "$class byteSize: ", $m->byteSize(), ' of ', strlen($m->serializeToString()), "\n";
    $m->clear();
    echo '  cleared: ', describe([$m->get('id'), $m->get('tags'), $m->has('item'), $m->get('on')]),
        ' unknown: ', describe($m->getUnknownFieldSet()), "\n";
    echo '  like new: ', $m->serializeToString() === (new $class())->serializeToString() ? 'yes' : 'no', "\n";
    echo '  byteSize: ', $m->byteSize(), "\n";
}

$t = new Typed(['n' => 3, 's' => 'x']);
$t->clear();
echo 'typed: ', var_export($t->has('n'), true), ' ', var_export($t->get('s'), true), ' ', var_export($t->serializeToString(), true), "\n";
$e = new Item();
echo 'empty byteSize: ', $e->byteSize(), "\n";
$t->clear('n');
echo 'by name still clears one field: ', var_export($t->has('n'), true), "\n";
?>
--EXPECT--
Order byteSize: 13 of 13
  cleared: [int(7), [], false, null] unknown: unknown{}
  like new: yes
  byteSize: 2
OrderSingle byteSize: 13 of 13
  cleared: [null, null, null, null] unknown: unknown{}
  like new: yes
  byteSize: 0
typed: NULL NULL ''
empty byteSize: 0
by name still clears one field: NULL
