--TEST--
Encoder: fields are written in the order they were added to the descriptor, values read through references
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Ordered', [3 => field(Korvel::TYPE_INT32, 'c'), 1 => field(Korvel::TYPE_INT32, 'a'),
    2 => repeated(Korvel::TYPE_INT32, 'b')], [],
    'public function &ref($name) { return $this->$name; }');
echo hex(new Ordered(['a' => 1, 'b' => [2, 3], 'c' => 4])), "\n";

// A property bound to a PHP reference, and list elements that are references.
$m = new Ordered(['a' => 1]);
$a = &$m->ref('a');
$a = 5;
$x = 6;
$m->raw('b', [&$x, 7]);
$x = 8;
echo hex($m), "\n";
// Encoding leaves the stored values as they were.
var_dump($a, $x);
?>
--EXPECT--
1804080110021003
080510081007
int(5)
int(8)
