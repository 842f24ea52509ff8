--TEST--
Encoder: string fields must be well-formed UTF-8 while korvel.validate_string is on; control characters are UTF-8
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('T', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => field(Korvel::TYPE_STRING, 's'),
    3 => repeated(Korvel::TYPE_STRING, 'list')]);
define_message('B', [2 => field(Korvel::TYPE_BYTES, 'b')]);
function attempt(KorvelMessage $m)
{
    try {
        return hex($m);
    } catch (Exception $e) {
        return get_class($e) . ': ' . $e->getMessage() . ' (code ' . $e->getCode() . ')';
    }
}
$texts = ['tab' => "a\tb", 'lf' => "a\nb", 'cr' => "a\rb", 'nul' => "a\0b", 'del' => "a\x7fb",
    'bell' => "\x07", 'ansi' => "\e[31mred\e[0m", 'ff byte' => "\xff", 'overlong' => "\xc0\x80",
    'surrogate' => "\xed\xa0\x80", 'cut' => "\xe2\x82", 'euro' => "\xe2\x82\xac", 'emoji' => "\xf0\x9f\x98\x80"];
foreach ([1, 0] as $on) {
    ini_set('korvel.validate_string', $on);
    echo "validate_string $on\n";
    foreach ($texts as $name => $text) {
        echo "  $name: ", attempt(new T(['id' => 1, 's' => $text])), "\n";
    }
}
ini_set('korvel.validate_string', 1);
echo "repeated: ", attempt(new T(['list' => ['ok', "\xff", 'ok']])), "\n";
echo "bytes: ", attempt(new B(['b' => "\xff\x00"])), "\n";
?>
--EXPECT--
validate_string 1
  tab: 08011203610962
  lf: 08011203610a62
  cr: 08011203610d62
  nul: 08011203610062
  del: 08011203617f62
  bell: 0801120107
  ansi: 0801120c1b5b33316d7265641b5b306d
  ff byte: KorvelInvalidByteSequenceException: passed string is not valid utf8 string (code 0)
  overlong: KorvelInvalidByteSequenceException: passed string is not valid utf8 string (code 0)
  surrogate: KorvelInvalidByteSequenceException: passed string is not valid utf8 string (code 0)
  cut: KorvelInvalidByteSequenceException: passed string is not valid utf8 string (code 0)
  euro: 08011203e282ac
  emoji: 08011204f09f9880
validate_string 0
  tab: 08011203610962
  lf: 08011203610a62
  cr: 08011203610d62
  nul: 08011203610062
  del: 08011203617f62
  bell: 0801120107
  ansi: 0801120c1b5b33316d7265641b5b306d
  ff byte: 08011201ff
  overlong: 08011202c080
  surrogate: 08011203eda080
  cut: 08011202e282
  euro: 08011203e282ac
  emoji: 08011204f09f9880
repeated: KorvelInvalidByteSequenceException: passed string is not valid utf8 string (code 0)
bytes: 1202ff00
