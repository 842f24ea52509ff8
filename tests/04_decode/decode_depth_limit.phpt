--TEST--
Decoder: messages nested up to 100 levels decode; one more level fails, however deep the input goes
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('N', [1 => ['v', Korvel::TYPE_INT32], 2 => ['child', Korvel::TYPE_MESSAGE, 'message' => 'N'],
    3 => ['items', Korvel::TYPE_MESSAGE, 'message' => 'N', 'repeated' => true]]);

// The top-level message and $levels nested ones below it, through field $tag; the innermost holds v = 7.
function chain(int $levels, int $tag = 2): string
{
    $bytes = "\x08\x07";
    for ($i = 0; $i < $levels; $i++) {
        $bytes = hex2bin(key_hex($tag, 2) . varint_hex(strlen($bytes))) . $bytes;
    }
    return $bytes;
}
function levels(N $m): string
{
    $n = 0;
    while (($next = $m->field('child')) !== null || ($next = $m->field('items')[0] ?? null) !== null) {
        $m = $next;
        $n++;
    }
    return "$n levels below the top, innermost v = " . $m->field('v');
}
foreach ([[99, 2], [100, 2], [100, 3], [101, 2], [101, 3], [5000, 2]] as [$levels, $tag]) {
    try {
        $outcome = levels(Korvel::decode('N', chain($levels, $tag)));
    } catch (Throwable $e) {
        $outcome = describe_exception($e);
    }
    echo "$levels through field $tag: $outcome\n";
}
?>
--EXPECT--
99 through field 2: 99 levels below the top, innermost v = 7
100 through field 2: 100 levels below the top, innermost v = 7
100 through field 3: 100 levels below the top, innermost v = 7
101 through field 2: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
101 through field 3: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
5000 through field 2: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
