--TEST--
Generated getters: KorvelMapField reads and writes the message's own array by key
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';
// The view works on the field's PHP array whatever the field's wire form: here field 2 holds it.
$doc = new Doc();
$map = new KorvelMapField($doc, 1, Korvel::TYPE_STRING, Korvel::TYPE_MESSAGE, 'Line');
$map['a'] = new Line(['text' => 'first']);
$map['7'] = new Line(['text' => 'seven']);
$map['a'] = new Line(['text' => 'again']);
var_dump(count($map), $map['a']->getText(), isset($map['7']), isset($map['zz']), $map['zz'] ?? 'none');
foreach ($map as $k => $line) {
    var_dump($k, $line->getText());
}
unset($map['a']);
var_dump(array_keys($doc->get('lines')));
foreach ([fn() => $map[] = new Line(), fn() => $map['x'] = 'text', fn() => $map['zz']] as $call) {
    try {
        $call();
    } catch (Exception $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
$ints = new KorvelMapField($doc, 0, Korvel::TYPE_INT32, Korvel::TYPE_INT64);
$ints['12'] = '5';
$ints[-3] = 6;
var_dump($doc->get('ids'));
try {
    $ints['twelve'] = 1;
} catch (InvalidArgumentException $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
int(2)
string(5) "again"
bool(true)
bool(false)
string(4) "none"
string(1) "a"
string(5) "again"
int(7)
string(5) "seven"
array(1) {
  [0]=>
  int(7)
}
InvalidArgumentException: a map field takes values by key: $map[$key] = $value
InvalidArgumentException: Doc.lines: expects Line, got string "text"
OutOfBoundsException: the map has no entry for this key
array(2) {
  [12]=>
  int(5)
  [-3]=>
  int(6)
}
Doc.ids: expects an integer, got string "twelve"
