--TEST--
Message iteration: position before rewind, outside the fields, repeated and nested loops
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$s = new Sub(['id' => 1, 'name' => 'n']);
echo "before rewind:\n";
var_dump($s->valid(), $s->key(), $s->current());
// next() without rewind() moves past the (still empty) range: nothing is read.
$s->next();
var_dump($s->valid(), $s->key(), $s->current());

echo "rewind, walk to the end and beyond:\n";
$s->rewind();
var_dump($s->key(), $s->current());
for ($i = 0; $i < 10; $i++) {
    $s->next();
}
var_dump($s->valid(), $s->key(), $s->current());

echo "a second loop starts again:\n";
$keys = [];
foreach ($s as $k => $v) { $keys[] = $k; }
foreach ($s as $k => $v) { $keys[] = $k; }
echo implode(',', $keys), "\n";

echo "a nested loop moves the shared position:\n";
$pairs = [];
foreach ($s as $outer => $v) {
    foreach ($s as $inner => $w) {
        $pairs[] = "$outer/$inner";
    }
}
echo implode(' ', $pairs), "\n";

echo "a message without fields:\n";
class NoFields extends KorvelMessage
{
    public static function getDescriptor()
    {
        static $d;
        return $d ??= korvel_test_descriptor('NoFields', []);
    }
}
$e = new NoFields();
foreach ($e as $k => $v) { echo "unexpected\n"; }
var_dump($e->valid(), $e->key(), $e->current());

echo "single-property layout:\n";
$p = (new Packed())->prepare(['id' => 3]);
foreach ($p as $k => $v) { echo $k, ' => ', json_encode($v), "\n"; }
$q = new Packed();
foreach ($q as $k => $v) { echo $k, ' => ', json_encode($v), "\n"; }
?>
--EXPECT--
before rewind:
bool(false)
NULL
NULL
bool(false)
NULL
NULL
rewind, walk to the end and beyond:
string(2) "id"
int(1)
bool(false)
NULL
NULL
a second loop starts again:
id,name,flags,next,id,name,flags,next
a nested loop moves the shared position:
id/id id/name id/flags id/next
a message without fields:
bool(false)
NULL
NULL
single-property layout:
id => 3
name => null
flags => []
next => null
on => null
id => null
name => null
flags => null
next => null
on => null
