--TEST--
Encoder: a string the engine knows to be valid UTF-8 is not checked again, and a changed string is
--EXTENSIONS--
korvel
pcre
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('T', [1 => field(Korvel::TYPE_STRING, 's'), 2 => repeated(Korvel::TYPE_STRING, 'list')]);
function attempt(callable $f)
{
    try {
        return $f();
    } catch (Exception $e) {
        return get_class($e) . ': ' . $e->getMessage();
    }
}
$encode = fn($s) => attempt(fn() => hex(new T(['s' => $s])));
$export = fn($s) => attempt(fn() => bin2hex(implode(',', (new T(['list' => [$s]]))->toArray()['list'])));

// Checked once by the encoder (and marked), then changed in place: each change is checked again.
$s = str_repeat('a', 40);
echo "first: ", $encode($s), "\n";
echo "again: ", $encode($s), "\n";
$s[39] = "\xff";
echo "offset write: ", $encode($s), "\n";
$s[39] = 'a';
echo "repaired: ", $encode($s), "\n";
$s .= "\xc3";
echo "appended cut sequence: ", $encode($s), "\n";
$s .= "\xa9";
echo "completed: ", $encode($s), "\n";

// The same through the array conversion.
$t = str_repeat('b', 20);
echo "export: ", $export($t), "\n";
$t[0] = "\x80";
echo "export after change: ", $export($t), "\n";

// Marked by PCRE's UTF-8 mode.
$u = str_repeat("\xc3\xa9", 20);
var_dump(preg_match('/./u', $u));
echo "pcre-checked: ", $encode($u), "\n";
$u[0] = "\xff";
echo "pcre-checked, changed: ", $encode($u), "\n";

// Literals are interned and never marked; they are checked each time.
echo "literal: ", $encode("\xe2\x82\xac"), ", ", $encode("\xe2\x82"), "\n";
?>
--EXPECT--
first: 0a2861616161616161616161616161616161616161616161616161616161616161616161616161616161
again: 0a2861616161616161616161616161616161616161616161616161616161616161616161616161616161
offset write: KorvelInvalidByteSequenceException: passed string is not valid utf8 string
repaired: 0a2861616161616161616161616161616161616161616161616161616161616161616161616161616161
appended cut sequence: KorvelInvalidByteSequenceException: passed string is not valid utf8 string
completed: 0a2a61616161616161616161616161616161616161616161616161616161616161616161616161616161c3a9
export: 6262626262626262626262626262626262626262
export after change: KorvelInvalidByteSequenceException: passed string is not valid utf8 string
int(1)
pcre-checked: 0a28c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9c3a9
pcre-checked, changed: KorvelInvalidByteSequenceException: passed string is not valid utf8 string
literal: 0a03e282ac, KorvelInvalidByteSequenceException: passed string is not valid utf8 string
