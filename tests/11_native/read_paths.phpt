--TEST--
Native values: get(), getters, iteration, toArray(), mergeFrom and encode see the stored numbers; writes convert as before
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../04_decode/inc/decode.inc';
$fields = [
    1 => ['id', Korvel::TYPE_INT64],
    2 => ['big', Korvel::TYPE_UINT64],
    3 => ['ratio', Korvel::TYPE_DOUBLE],
    4 => ['on', Korvel::TYPE_BOOL],
    5 => ['kind', Korvel::TYPE_ENUM],
    6 => ['samples', Korvel::TYPE_FIXED64, 'repeated' => true, 'packed' => true],
    7 => ['name', Korvel::TYPE_STRING],
];
message_class('Native', $fields, ['native' => true]);
message_class('Texts', $fields);
message_class('NativeSingle', $fields, ['native' => true, 'single' => true]);

$bytes = hex2bin(key_hex(1, 0) . varint_hex(-7) . key_hex(2, 0) . 'ffffffffffffffffff01' . key_hex(3, 1) . '000000000000f83f'
    . key_hex(4, 0) . '01' . key_hex(5, 0) . '02' . ld_hex(6, '0100000000000000ffffffffffffffff') . ld_hex(7, '6869'));

foreach (['Native', 'NativeSingle', 'Texts'] as $class) {
    $m = Korvel::decode($class, $bytes);
    echo "$class\n";
    echo '  get:      ', describe([$m->get('id'), $m->get('big'), $m->get('ratio'), $m->get('on'), $m->get('kind'), $m->get('samples')]), "\n";
    echo '  getters:  ', describe([$m->getId(), $m->getBig(), $m->getSamples(1)]), "\n";
    $seen = [];
    foreach ($m as $k => $v) {
        $seen[$k] = $v;
    }
    echo '  foreach:  ', describe($seen), "\n";
    echo '  toArray:  ', describe($m->toArray()), "\n";
    echo '  re-encode ', $m->serializeToString() === $bytes ? 'same bytes' : 'different bytes', "\n";
}

echo "writes convert as before, and the encoder takes both forms\n";
$m = new Native();
$m->set('id', '12');
$m->set('big', '18446744073709551615');
$m->set('ratio', 2);
$m->set('on', 1);
echo '  ', describe([$m->get('id'), $m->get('big'), $m->get('ratio'), $m->get('on')]), "\n";
$a = $m->serializeToString();
$m->set('id', 12);
$m->set('big', -1);
echo '  ', $a === $m->serializeToString() ? 'same bytes' : 'different bytes', "\n";

echo "mergeFrom\n";
$into = Korvel::decode('Native', $bytes);
$from = new Native(['id' => 5, 'samples' => [3]]);
$from->mergeFrom(Korvel::decode('Native', $bytes));
echo '  ', describe([$from->get('id'), $from->get('big'), $from->get('on'), $from->get('samples')]), "\n";

echo "a second packed run appends to the first\n";
$twice = Korvel::decode('Native', hex2bin(ld_hex(6, '0200000000000000') . key_hex(6, 1) . '0300000000000000' . ld_hex(6, '04000000000000000500000000000000')));
echo '  ', describe($twice->get('samples')), "\n";
?>
--EXPECT--
Native
  get:      [int(-7), int(-1), float(1.5), true, int(2), [int(1), int(-1)]]
  getters:  [int(-7), int(-1), int(-1)]
  foreach:  ['id' => int(-7), 'big' => int(-1), 'ratio' => float(1.5), 'on' => true, 'kind' => int(2), 'samples' => [int(1), int(-1)], 'name' => "hi"]
  toArray:  ['id' => int(-7), 'big' => int(-1), 'ratio' => float(1.5), 'on' => true, 'kind' => int(2), 'samples' => [int(1), int(-1)], 'name' => "hi"]
  re-encode same bytes
NativeSingle
  get:      [int(-7), int(-1), float(1.5), true, int(2), [int(1), int(-1)]]
  getters:  [int(-7), int(-1), int(-1)]
  foreach:  ['id' => int(-7), 'big' => int(-1), 'ratio' => float(1.5), 'on' => true, 'kind' => int(2), 'samples' => [int(1), int(-1)], 'name' => "hi"]
  toArray:  ['id' => int(-7), 'big' => int(-1), 'ratio' => float(1.5), 'on' => true, 'kind' => int(2), 'samples' => [int(1), int(-1)], 'name' => "hi"]
  re-encode same bytes
Texts
  get:      ["-7", "18446744073709551615", "1.5", true, "2", ["1", "18446744073709551615"]]
  getters:  ["-7", "18446744073709551615", "18446744073709551615"]
  foreach:  ['id' => "-7", 'big' => "18446744073709551615", 'ratio' => "1.5", 'on' => true, 'kind' => "2", 'samples' => ["1", "18446744073709551615"], 'name' => "hi"]
  toArray:  ['id' => int(-7), 'big' => "18446744073709551615", 'ratio' => float(1.5), 'on' => true, 'kind' => int(2), 'samples' => [int(1), "18446744073709551615"], 'name' => "hi"]
  re-encode same bytes
writes convert as before, and the encoder takes both forms
  ["12", "18446744073709551615", float(2.0), true]
  same bytes
mergeFrom
  [int(-7), int(-1), true, [int(3), int(1), int(-1)]]
a second packed run appends to the first
  [int(2), int(3), int(4), int(5)]
