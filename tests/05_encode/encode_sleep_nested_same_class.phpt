--TEST--
Encoder: a nested message of the same class runs its own __sleep without changing what its parent writes
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Node', [
    1 => field(Korvel::TYPE_INT32, 'a'),
    2 => field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'Node']),
    3 => field(Korvel::TYPE_INT32, 'b'),
], ['sleep' => true], '
    public $keep = ["a", "child", "b"];
    public function __sleep() { return $this->keep; }');
$child = new Node(['a' => 2, 'b' => 3]);
$child->keep = ['b'];
$parent = new Node(['a' => 1, 'child' => $child, 'b' => 4]);
// parent: a, child (holding only its b), b
echo bin2hex(Korvel::encode($parent)), "\n";
$parent->keep = ['child'];
$child->keep = ['a', 'b'];
echo bin2hex(Korvel::encode($parent)), "\n";
?>
--EXPECT--
0801120218031804
120408021803
