--TEST--
Decoder: after a failed decode nothing of the partial message is reachable, not even through a kept nested message
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
final class Stash { public static $kept = []; }
message_class('Inner', [1 => ['a', Korvel::TYPE_INT32]], ['wakeup' => true],
    'public function __wakeup() { Stash::$kept[] = $this; }
     public function __destruct() { echo "  Inner released\n"; }');
message_class('Outer', [1 => ['child', Korvel::TYPE_MESSAGE, 'message' => 'Inner'],
    2 => ['items', Korvel::TYPE_MESSAGE, 'message' => 'Inner', 'repeated' => true], 3 => ['x', Korvel::TYPE_INT32]],
    [], 'public function __destruct() { echo "  Outer released\n"; }');
DecodeSchema::$brief = true;

// Two nested messages decode (and are stashed by their __wakeup), then the input turns malformed.
try {
    Korvel::decode('Outer', hex2bin(ld_hex(1, '0801') . ld_hex(2, '0802') . '1805' . 'ff'));
} catch (KorvelInvalidProtocolBufferException $e) {
    echo "failed: ", $e->getMessage(), "\n";
}
foreach (Stash::$kept as $i => $inner) {
    echo "kept $i: ", describe($inner), ", containerOf(): ", describe($inner->containerOf()), "\n";
}
echo "gc: ", gc_collect_cycles(), "\n";
unset($inner);
Stash::$kept = [];
echo "done\n";
?>
--EXPECT--
  Outer released
failed: passed variable contains malformed byte sequence. or it contains unsupported tag
kept 0: Inner{a: "1"}, containerOf(): null
kept 1: Inner{a: "2"}, containerOf(): null
gc: 0
  Inner released
  Inner released
done
