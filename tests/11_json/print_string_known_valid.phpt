--TEST--
JSON: printing: a string found valid UTF-8 is marked so, and a string changed afterwards is checked again
--EXTENSIONS--
korvel
pcre
--FILE--
<?php
require __DIR__ . '/json.inc';
// Strings of each length class of the check: short, one to two blocks, several groups with a tail.
foreach ([5, 40, 300] as $n) {
    $s = str_repeat('x', $n - 1) . 'y';
    $span = new Span(['name' => $s]);
    $first = $span->serializeToJsonString();
    $again = $span->serializeToJsonString();
    // Written in place: the engine drops the mark, the printer checks the string again.
    $s[$n - 1] = "\xff";
    $span->setName($s);
    echo $n, ": ", strlen($first), " ", $first === $again ? "same" : "differs", "; ";
    json_try(fn() => $span->serializeToJsonString());
    $s[$n - 1] = "\xc3";
    $s .= "\xa9";
    $span->setName($s);
    echo "  repaired: ", strlen($span->serializeToJsonString()), "\n";
}
// Marked by PCRE's UTF-8 mode, then changed.
$u = str_repeat("\xc3\xa9", 20);
var_dump(preg_match('/./u', $u));
$span = new Span(['name' => $u]);
echo strlen($span->serializeToJsonString()), "\n";
$u[0] = "\x80";
$span->setName($u);
json_try(fn() => $span->serializeToJsonString());
?>
--EXPECT--
5: 16 same; KorvelJsonException: $.name: string is not valid UTF-8
  repaired: 17
40: 51 same; KorvelJsonException: $.name: string is not valid UTF-8
  repaired: 52
300: 311 same; KorvelJsonException: $.name: string is not valid UTF-8
  repaired: 312
int(1)
51
KorvelJsonException: $.name: string is not valid UTF-8
