--TEST--
Message oneofs: a decode keeps the member read last, members are written whatever they hold, message members merge only while they stay the member
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/oneof.inc';
// Fields: 2 number, 3 text, 4 sub (Sub: 1 id, 2 name), 5 raw, 6 flag in "pick"; 7 amount, 8 BigCount,
// 9 imp in "other"; 1 title and 10 tail outside.
$cases = [
    'text after number' => '1007' . '1a0174',
    'number after text' => '1a0174' . '1007',
    'a member holding 0 is set and written' => '1000',
    "an empty bytes member" => '2a00',
    'a false bool member' => '3000',
    'a member that also says implicit presence, holding 0' => '4800',
    'a plain implicit-presence field holding 0 is not a member, and not written back' => '5000',
    'one member of each oneof' => '1005' . '4001',
    'sub occurrences apart merge' => '22020801' . '0a0174' . '2203120178',
    'another member between them: the second starts afresh' => '22020801' . '1005' . '2203120178',
    'members of three kinds, sub last' => '2a0178' . '3001' . '22020801',
];
foreach (['Choice', 'ChoiceS'] as $class) {
    echo "$class\n";
    foreach ($cases as $label => $hex) {
        $m = Korvel::decode($class, hex2bin($hex));
        printf("  %s:\n    %s\n", $label, korvel_test_oneof_state($m));
    }
}
echo "built with zero values:\n";
foreach ([['number' => 0], ['text' => ''], ['raw' => ''], ['flag' => false], ['amount' => 0.0], ['imp' => '0'],
          ['sub' => new Sub()]] as $params) {
    printf("  %s => %s\n", key($params), bin2hex((new Choice($params))->serializeToString() ?? ''));
}
?>
--EXPECT--
Choice
  text after number:
    pick=text other='' | number:- text:x sub:- raw:- flag:- amount:- bigcount:- imp:- | 1a0174
  number after text:
    pick=number other='' | number:x text:- sub:- raw:- flag:- amount:- bigcount:- imp:- | 1007
  a member holding 0 is set and written:
    pick=number other='' | number:x text:- sub:- raw:- flag:- amount:- bigcount:- imp:- | 1000
  an empty bytes member:
    pick=raw other='' | number:- text:- sub:- raw:x flag:- amount:- bigcount:- imp:- | 2a00
  a false bool member:
    pick=flag other='' | number:- text:- sub:- raw:- flag:x amount:- bigcount:- imp:- | 3000
  a member that also says implicit presence, holding 0:
    pick='' other=imp | number:- text:- sub:- raw:- flag:- amount:- bigcount:- imp:x | 4800
  a plain implicit-presence field holding 0 is not a member, and not written back:
    pick='' other='' | number:- text:- sub:- raw:- flag:- amount:- bigcount:- imp:- | 
  one member of each oneof:
    pick=number other=BigCount | number:x text:- sub:- raw:- flag:- amount:- bigcount:x imp:- | 10054001
  sub occurrences apart merge:
    pick=sub other='' | number:- text:- sub:x raw:- flag:- amount:- bigcount:- imp:- | 0a017422050801120178
  another member between them: the second starts afresh:
    pick=sub other='' | number:- text:- sub:x raw:- flag:- amount:- bigcount:- imp:- | 2203120178
  members of three kinds, sub last:
    pick=sub other='' | number:- text:- sub:x raw:- flag:- amount:- bigcount:- imp:- | 22020801
ChoiceS
  text after number:
    pick=text other='' | number:- text:x sub:? raw:? flag:? amount:? bigcount:? imp:? | 1a0174
  number after text:
    pick=number other='' | number:x text:- sub:? raw:? flag:? amount:? bigcount:? imp:? | 1007
  a member holding 0 is set and written:
    pick=number other='' | number:x text:? sub:? raw:? flag:? amount:? bigcount:? imp:? | 1000
  an empty bytes member:
    pick=raw other='' | number:? text:? sub:? raw:x flag:? amount:? bigcount:? imp:? | 2a00
  a false bool member:
    pick=flag other='' | number:? text:? sub:? raw:? flag:x amount:? bigcount:? imp:? | 3000
  a member that also says implicit presence, holding 0:
    pick='' other=imp | number:? text:? sub:? raw:? flag:? amount:? bigcount:? imp:x | 4800
  a plain implicit-presence field holding 0 is not a member, and not written back:
    pick='' other='' | number:? text:? sub:? raw:? flag:? amount:? bigcount:? imp:? | 
  one member of each oneof:
    pick=number other=BigCount | number:x text:? sub:? raw:? flag:? amount:? bigcount:x imp:? | 10054001
  sub occurrences apart merge:
    pick=sub other='' | number:? text:? sub:x raw:? flag:? amount:? bigcount:? imp:? | 0a017422050801120178
  another member between them: the second starts afresh:
    pick=sub other='' | number:- text:? sub:x raw:? flag:? amount:? bigcount:? imp:? | 2203120178
  members of three kinds, sub last:
    pick=sub other='' | number:? text:? sub:x raw:- flag:- amount:? bigcount:? imp:? | 22020801
built with zero values:
  number => 1000
  text => 1a00
  raw => 2a00
  flag => 3000
  amount => 390000000000000000
  imp => 4800
  sub => 2200
