--TEST--
Hostile input: many distinct unknown field numbers decode in linear time, each value in the last entry of its number
--DESCRIPTION--
Found while writing the hostile-input tests: every unknown value scanned the whole set for its entry,
so 80000 distinct unknown numbers (318 KB of input) took 12 seconds. User code that adds entries to the
set or empties it in the middle of the decode (a nested __wakeup) keeps the first-match rule.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Kid', [1 => hf(Korvel::TYPE_INT32, 'v')], ['sleep' => true], '
    public function __wakeup() { ($GLOBALS["on_wakeup"])($this); }
    public function __sleep() { return ["v"]; }');
hostile_message('U', [1 => hf(Korvel::TYPE_MESSAGE, 'kid', ['message' => 'Kid'])], ['unknown' => true]);

$n = 100000;
$bytes = '';
for ($i = 0; $i < $n; $i++) {
    $bytes .= wkey(100 + $i, 0) . varint($i);
}
$bytes .= wkey(100, 0) . varint(7) . wkey(100, 2) . varint(1) . 'x';  // two more for the first number
$GLOBALS['on_wakeup'] = fn($k) => null;
$t = microtime(true);
$m = Korvel::decode('U', $bytes);
$elapsed = microtime(true) - $t;
if (getenv('USE_ZEND_ALLOC') !== '0' && $elapsed > 5) {
    echo "too slow: $elapsed s\n";
}
$set = $m->getUnknownFieldSet();
var_dump($set->count());
$first = $set->getField(100);
var_dump($first->getType(), $first->getAsVarintList());
$entries = iterator_to_array($set);
var_dump($entries[$n - 1]->getNumber(), $entries[$n - 1]->getAsVarintList(), $entries[$n]->getNumber(), $entries[$n]->getType());
// Every value is written back (grouped by entry, so the length is the same).
var_dump(strlen(Korvel::encode($m)) === strlen($bytes));
unset($m, $set, $first, $entries);

echo "-- user code adds entries, then empties the set, in the middle of the decode\n";
$prefix = '';
for ($i = 0; $i < 40; $i++) {
    $prefix .= wkey(100 + $i, 0) . varint($i);
}
$wakeups = 0;
$GLOBALS['on_wakeup'] = function ($k) use (&$wakeups) {
    $set = $k->containerOf()->getUnknownFieldSet();
    if (++$wakeups === 1) {
        // A second entry for number 105 (and 139): later values go to the last entry of their number.
        $set->addField(clone $set->getField(105));
        $set->addField(clone $set->getField(139));
    } else {
        foreach ($set as $i => $f) {
            if (in_array($f->getNumber(), [105, 139, 200])) {
                echo "  before emptying, $i: number ", $f->getNumber(), ' ', json_encode($f->getAsVarintList()), "\n";
            }
        }
        $k->containerOf()->discardUnknownFields();
    }
};
$kid = ld(1, wkey(1, 0) . varint(1));
$bytes = $prefix . $kid . wkey(105, 0) . varint(1005) . wkey(139, 0) . varint(1039) . wkey(200, 0) . varint(2000)
    . $kid . wkey(105, 0) . varint(5005) . wkey(139, 0) . varint(5039);
$m = Korvel::decode('U', $bytes);
foreach ($m->getUnknownFieldSet() as $i => $f) {
    echo "  after, $i: number ", $f->getNumber(), ' ', json_encode($f->getAsVarintList()), "\n";
}
var_dump($wakeups);
?>
--EXPECT--
int(100001)
int(0)
array(2) {
  [0]=>
  string(1) "0"
  [1]=>
  string(1) "7"
}
int(100099)
array(1) {
  [0]=>
  string(5) "99999"
}
int(100)
int(2)
bool(true)
-- user code adds entries, then empties the set, in the middle of the decode
  before emptying, 5: number 105 ["5"]
  before emptying, 39: number 139 ["39"]
  before emptying, 40: number 105 ["5","1005"]
  before emptying, 41: number 139 ["39","1039"]
  before emptying, 42: number 200 ["2000"]
  after, 0: number 105 ["5005"]
  after, 1: number 139 ["5039"]
int(2)
