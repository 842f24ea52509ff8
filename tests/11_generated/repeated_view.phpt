--TEST--
Generated getters: KorvelRepeatedField reads and writes the message's own list
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';
$doc = new Doc();
$doc->getIds()[] = 5;
$doc->getIds()[] = '6';
$ids = $doc->getIds();
$ids[] = 7.0;
$ids[1] = 60;
var_dump($doc->get('ids'), count($ids), $ids[2], isset($ids[2]), isset($ids[3]), $ids[3]);
foreach ($doc->getIds() as $i => $id) {
    echo "$i: $id\n";
}
echo "the encoding carries the appended values: ", bin2hex($doc->serializeToString()), "\n";

echo "a list read before a write keeps its values, as arrays do:\n";
$held = $doc->get('ids');
$doc->getIds()[] = 8;
var_dump(count($held), count($doc->getIds()));

echo "iteration walks the list as it was when the loop began:\n";
foreach ($doc->getIds() as $id) {
    if ($id === 5) {
        $doc->getIds()[] = 9;
    }
    echo $id, ' ';
}
echo "\n", count($doc->getIds()), "\n";

echo "unset takes the last element only:\n";
unset($doc->getIds()[4]);
var_dump(count($doc->getIds()));
foreach ([fn() => unset_first($doc), fn() => $doc->getIds()[10] = 1, fn() => $doc->getIds()[] = 'x',
          fn() => $doc->getLines()[] = new Doc(), fn() => $doc->getLines()[] = null] as $call) {
    try {
        $call();
    } catch (Exception $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
function unset_first($doc) { unset($doc->getIds()[0]); }

echo "message elements are the objects stored:\n";
$line = new Line(['text' => 'a']);
$doc->getLines()[] = $line;
$line->setText('b');
var_dump($doc->getLines()[0]->getText(), $doc->getLines()[0] === $line);
echo "a view outlives the variable that held its message:\n";
$view = (new Doc(['ids' => [1, 2]]))->getIds();
var_dump(count($view), $view->toArray(), iterator_to_array($view->getIterator()));
var_dump($view);
// The index is checked when the view is used.
$bad = new KorvelRepeatedField(new Doc(), 2);
try {
    count($bad);
} catch (OutOfRangeException $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECTF--
array(3) {
  [0]=>
  int(5)
  [1]=>
  int(60)
  [2]=>
  int(7)
}
int(3)
int(7)
bool(true)
bool(false)
NULL
0: 5
1: 60
2: 7
the encoding carries the appended values: 0a03053c07
a list read before a write keeps its values, as arrays do:
int(3)
int(4)
iteration walks the list as it was when the loop began:
5 60 7 8 
5
unset takes the last element only:
int(4)
OutOfRangeException: Cannot remove element at the given index
OutOfRangeException: Cannot modify element at the given index
InvalidArgumentException: Doc.ids: expects an integer, got string "x"
InvalidArgumentException: Doc.lines: expects Line, got Doc
InvalidArgumentException: Doc.lines: expects Line, got null
message elements are the objects stored:
string(1) "b"
bool(true)
a view outlives the variable that held its message:
int(2)
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
object(KorvelRepeatedField)#%d (2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
Doc has no repeated field at index 2
