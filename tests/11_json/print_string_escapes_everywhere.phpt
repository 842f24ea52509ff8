--TEST--
JSON: printing: a character to escape at every position of strings up to 70 bytes is escaped as json_encode escapes it
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
// The printer finds the first byte to escape sixteen or eight bytes at a time; a piece at every position
// of every length crosses each block edge and the overlapping last block. Characters that need no escape
// (DEL, non-ASCII, '/') must come out as they are.
$pieces = ['"', '\\', "\n", "\t", "\x01", "\x1f", "\x00", "\x7f", "/", "\xc3\xa9", " ", "\x20\x21"];
$flags = JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES;
$checked = $wrong = 0;
foreach ($pieces as $piece) {
    for ($len = 0; $len <= 70; $len++) {
        for ($at = 0; $at <= $len; $at++) {
            $s = substr_replace(str_repeat('a', $len), $piece, $at, 0);
            $got = (new Span(['name' => $s]))->serializeToJsonString();
            $want = '{"name":' . json_encode($s, $flags) . '}';
            $checked++;
            if ($got !== $want && $wrong++ < 5) {
                echo "differs: ", bin2hex($s), "\n  got  $got\n  want $want\n";
            }
        }
    }
}
// Two pieces, the second behind the first at every distance.
foreach ([0, 15, 16, 17, 31] as $at) {
    for ($gap = 0; $gap <= 40; $gap++) {
        $s = str_repeat('b', 50);
        $s = substr_replace($s, '"', $at + $gap, 0);
        $s = substr_replace($s, "\x02", $at, 0);
        $got = (new Span(['name' => $s]))->serializeToJsonString();
        $checked++;
        if ($got !== '{"name":' . json_encode($s, $flags) . '}' && $wrong++ < 5) {
            echo "differs: ", bin2hex($s), "\n";
        }
    }
}
echo "$checked checked, $wrong differ\n";
?>
--EXPECT--
30877 checked, 0 differ
