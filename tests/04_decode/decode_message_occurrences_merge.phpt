--TEST--
Decoder: every occurrence of a singular message field merges into the earlier ones, at every level, consecutive or not
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
$node = [1 => ['a', Korvel::TYPE_INT32], 2 => ['b', Korvel::TYPE_INT32],
    4 => ['list', Korvel::TYPE_INT32, 'repeated' => true]];
$shared = null;
foreach (['' => [], 'S' => ['single' => true]] as $suffix => $options) {
    message_class("Node$suffix", $node + [3 => ['child', Korvel::TYPE_MESSAGE, 'message' => "Node$suffix"],
        5 => ['kids', Korvel::TYPE_MESSAGE, 'message' => "Node$suffix", 'repeated' => true]], $options);
    if ($suffix === '') {
        $shared = new Node(['a' => 9]);
    }
    message_class("Top$suffix", [1 => ['node', Korvel::TYPE_MESSAGE, 'message' => "Node$suffix"],
        2 => ['x', Korvel::TYPE_INT32],
        3 => ['preset', Korvel::TYPE_MESSAGE, 'message' => "Node$suffix", 'default' => $suffix === '' ? $shared : null]],
        $options);
}
DecodeSchema::$brief = true;

$cases = [
    'two levels, consecutive' => ld_hex(1, ld_hex(3, '0801')) . ld_hex(1, ld_hex(3, '1002')),
    'three levels, other fields between at every level' =>
        ld_hex(1, ld_hex(3, ld_hex(3, '0801') . '2001') . '1005') . '1007'
        . ld_hex(1, '2002' . ld_hex(3, '2003' . ld_hex(3, '1002'))),
    'the same field three times apart, scalars: the last wins' =>
        ld_hex(1, '0801') . '1001' . ld_hex(1, '0802' . '2001') . '1002' . ld_hex(1, '1003' . '2002'),
    'repeated message fields inside still append' => ld_hex(1, ld_hex(5, '0801')) . '1001' . ld_hex(1, ld_hex(5, '0802')),
    'an empty occurrence changes nothing' => ld_hex(1, ld_hex(3, '0801')) . ld_hex(1, '') . ld_hex(1, ld_hex(3, '')),
];
foreach (['Top', 'TopS'] as $class) {
    echo "$class:\n";
    foreach ($cases as $label => $hex) {
        echo "  $label: ", try_decode($class, $hex), "\n";
    }
}
echo "a message default: each message decodes into its own copy, the default stays as it was:\n";
$m = Korvel::decode('Top', hex2bin(ld_hex(3, '1002')));
echo '  ', describe($m->field('preset')), ', the default: ', describe($shared), ', same object: ',
    $m->field('preset') === $shared ? 'yes' : 'no', "\n";
?>
--EXPECT--
Top:
  two levels, consecutive: Top{node: Node{child: Node{a: "1", b: "2"}}, preset: Node{a: int(9)}}
  three levels, other fields between at every level: Top{node: Node{b: "5", list: ["2"], child: Node{list: ["1", "3"], child: Node{a: "1", b: "2"}}}, x: "7", preset: Node{a: int(9)}}
  the same field three times apart, scalars: the last wins: Top{node: Node{a: "2", b: "3", list: ["1", "2"]}, x: "2", preset: Node{a: int(9)}}
  repeated message fields inside still append: Top{node: Node{kids: [Node{a: "1"}, Node{a: "2"}]}, x: "1", preset: Node{a: int(9)}}
  an empty occurrence changes nothing: Top{node: Node{child: Node{a: "1"}}, preset: Node{a: int(9)}}
TopS:
  two levels, consecutive: TopS{_properties: ['node' => NodeS{_properties: ['child' => NodeS{_properties: ['a' => "1", 'b' => "2"]}]}]}
  three levels, other fields between at every level: TopS{_properties: ['node' => NodeS{_properties: ['child' => NodeS{_properties: ['child' => NodeS{_properties: ['a' => "1", 'b' => "2"]}, 'list' => ["1", "3"]]}, 'b' => "5", 'list' => ["2"]]}, 'x' => "7"]}
  the same field three times apart, scalars: the last wins: TopS{_properties: ['node' => NodeS{_properties: ['a' => "2", 'list' => ["1", "2"], 'b' => "3"]}, 'x' => "2"]}
  repeated message fields inside still append: TopS{_properties: ['node' => NodeS{_properties: ['kids' => [NodeS{_properties: ['a' => "1"]}, NodeS{_properties: ['a' => "2"]}]]}, 'x' => "1"]}
  an empty occurrence changes nothing: TopS{_properties: ['node' => NodeS{_properties: ['child' => NodeS{_properties: ['a' => "1"]}]}]}
a message default: each message decodes into its own copy, the default stays as it was:
  Node{a: int(9), b: "2"}, the default: Node{a: int(9)}, same object: no
