--TEST--
Hostile input: decode, encode, toArray and mergeFrom share one nesting limit of 100 nested levels
--DESCRIPTION--
Found by the extension fuzzer: a message decoded at the limit (100 nested levels) could be encoded and
converted but not merged, because mergeFrom counted the top-level message as a level of its own.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('N', [1 => hf(Korvel::TYPE_INT32, 'v'), 2 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'N'])]);

// The bytes of a top-level message with `levels` nested messages below it, the deepest holding v = 7.
function chain_bytes(int $levels): string
{
    $inner = wkey(1, 0) . varint(7);
    for ($i = 0; $i < $levels; $i++) {
        $inner = ld(2, $inner);
    }
    return $inner;
}
function chain(int $levels): N
{
    $m = new N(['v' => 7]);
    for ($i = 0; $i < $levels; $i++) {
        $m = new N(['child' => $m]);
    }
    return $m;
}
foreach ([100, 101] as $levels) {
    echo "$levels nested levels:\n";
    attempt('  decode', fn() => Korvel::decode('N', chain_bytes($levels)));
    attempt('  encode', fn() => strlen(Korvel::encode(chain($levels))));
    attempt('  toArray', fn() => count(chain($levels)->toArray()));
    attempt('  mergeFrom', fn() => chain($levels)->mergeFrom(chain($levels)));
    attempt('  mergeFrom into new', fn() => (new N())->mergeFrom(chain($levels)));
}
// What decodes at the limit also goes through every other operation.
$m = Korvel::decode('N', chain_bytes(100));
$copy = new N();
$copy->mergeFrom($m);
$copy->mergeFrom($m);
var_dump(Korvel::encode($m) === chain_bytes(100), Korvel::encode($copy) === chain_bytes(100));
?>
--EXPECT--
100 nested levels:
  decode: N
  encode: 239
  toArray: 1
  mergeFrom: NULL
  mergeFrom into new: NULL
101 nested levels:
  decode: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom into new: NULL
bool(true)
bool(true)
