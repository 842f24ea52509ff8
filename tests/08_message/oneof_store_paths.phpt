--TEST--
Message oneofs: storing a member by any path clears the other members of its oneof, in both layouts
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/oneof.inc';
// Each case starts from a message whose oneof "pick" holds sub{id 1} and "other" holds amount 2.5.
$paths = [
    'set' => fn($m, $c) => $m->set('number', 7),
    '__call setter' => fn($m, $c) => $m->setText('t'),
    'setFrom, two members: the later one wins' => fn($m, $c) => $m->setFrom(['raw' => '', 'flag' => false]),
    'constructor params, three members: the last one wins' =>
        fn($m, $c) => new $c(['number' => 1, 'text' => 'x', 'bigcount' => 3, 'raw' => 'r', 'imp' => 0]),
    'a member of the other oneof leaves this one' => fn($m, $c) => $m->setBigCount('9'),
    'a plain field leaves both' => fn($m, $c) => $m->setTail(4),
    'mutable of the message member, after another member' => function ($m, $c) {
        $m->setNumber(5);
        $m->mutableSub()->setName('fresh');
    },
    'mutable of the member that is set keeps it' => fn($m, $c) => $m->mutable('sub')->setName('kept'),
    'a refused write clears nothing' => fn($m, $c) => $m->set('number', null),
    'a refused message clears nothing' => function ($m, $c) {
        $m->setNumber(3);
        $m->setSub(new Other());
    },
    'mergeFrom: the source member replaces' => fn($m, $c) => $m->mergeFrom(new $c(['raw' => 'r', 'imp' => 0])),
    'mergeFrom: the same message member merges' =>
        fn($m, $c) => $m->mergeFrom(new $c(['sub' => new Sub(['name' => 'n'])])),
    'mergeFrom: a source without members changes neither' => fn($m, $c) => $m->mergeFrom(new $c(['title' => 't'])),
    'mergeFromString: the member read replaces' => fn($m, $c) => $m->mergeFromString(hex2bin('1a0174')),
    'mergeFromJsonString: the member read replaces' => fn($m, $c) => $m->mergeFromJsonString('{"number": 0}'),
    'clear of the member that is set' => fn($m, $c) => $m->clear('sub'),
    'clear of another member' => fn($m, $c) => $m->clearNumber(),
    'clearAll' => fn($m, $c) => $m->clearAll(),
];
foreach (['Choice', 'ChoiceS'] as $class) {
    echo "$class\n";
    foreach ($paths as $label => $path) {
        $m = new $class(['sub' => new Sub(['id' => 1]), 'amount' => 2.5]);
        try {
            $result = $path($m, $class);
            if ($result instanceof KorvelMessage) {
                $m = $result;
            }
        } catch (Throwable $e) {
            echo "  ($label: ", get_class($e), ': ', $e->getMessage(), ")\n";
        }
        printf("  %s:\n    %s\n", $label, korvel_test_oneof_state($m));
    }
}
?>
--EXPECT--
Choice
  set:
    pick=number other=amount | number:x text:- sub:- raw:- flag:- amount:x bigcount:- imp:- | 1007390000000000000440
  __call setter:
    pick=text other=amount | number:- text:x sub:- raw:- flag:- amount:x bigcount:- imp:- | 1a0174390000000000000440
  setFrom, two members: the later one wins:
    pick=flag other=amount | number:- text:- sub:- raw:- flag:x amount:x bigcount:- imp:- | 3000390000000000000440
  constructor params, three members: the last one wins:
    pick=raw other=imp | number:- text:- sub:- raw:x flag:- amount:- bigcount:- imp:x | 2a01724800
  a member of the other oneof leaves this one:
    pick=sub other=BigCount | number:- text:- sub:x raw:- flag:- amount:- bigcount:x imp:- | 220208014009
  a plain field leaves both:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 220208013900000000000004405004
  mutable of the message member, after another member:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 220712056672657368390000000000000440
  mutable of the member that is set keeps it:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 2208080112046b657074390000000000000440
  (a refused write clears nothing: InvalidArgumentException: set method can't pass null value)
  a refused write clears nothing:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 22020801390000000000000440
  (a refused message clears nothing: InvalidArgumentException: expected Sub class. given Other class)
  a refused message clears nothing:
    pick=number other=amount | number:x text:- sub:- raw:- flag:- amount:x bigcount:- imp:- | 1003390000000000000440
  mergeFrom: the source member replaces:
    pick=raw other=imp | number:- text:- sub:- raw:x flag:- amount:- bigcount:- imp:x | 2a01724800
  mergeFrom: the same message member merges:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 2205080112016e390000000000000440
  mergeFrom: a source without members changes neither:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 0a017422020801390000000000000440
  mergeFromString: the member read replaces:
    pick=text other=amount | number:- text:x sub:- raw:- flag:- amount:x bigcount:- imp:- | 1a0174390000000000000440
  mergeFromJsonString: the member read replaces:
    pick=number other=amount | number:x text:- sub:- raw:- flag:- amount:x bigcount:- imp:- | 1000390000000000000440
  clear of the member that is set:
    pick='' other=amount | number:- text:- sub:- raw:- flag:- amount:x bigcount:- imp:- | 390000000000000440
  clear of another member:
    pick=sub other=amount | number:- text:- sub:x raw:- flag:- amount:x bigcount:- imp:- | 22020801390000000000000440
  clearAll:
    pick='' other='' | number:- text:- sub:- raw:- flag:- amount:- bigcount:- imp:- | 
ChoiceS
  set:
    pick=number other=amount | number:x text:? sub:- raw:? flag:? amount:x bigcount:? imp:? | 1007390000000000000440
  __call setter:
    pick=text other=amount | number:? text:x sub:- raw:? flag:? amount:x bigcount:? imp:? | 1a0174390000000000000440
  setFrom, two members: the later one wins:
    pick=flag other=amount | number:? text:? sub:- raw:- flag:x amount:x bigcount:? imp:? | 3000390000000000000440
  constructor params, three members: the last one wins:
    pick=raw other=imp | number:- text:- sub:? raw:x flag:? amount:? bigcount:- imp:x | 2a01724800
  a member of the other oneof leaves this one:
    pick=sub other=BigCount | number:? text:? sub:x raw:? flag:? amount:- bigcount:x imp:? | 220208014009
  a plain field leaves both:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 220208013900000000000004405004
  mutable of the message member, after another member:
    pick=sub other=amount | number:- text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 220712056672657368390000000000000440
  mutable of the member that is set keeps it:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 2208080112046b657074390000000000000440
  (a refused write clears nothing: InvalidArgumentException: set method can't pass null value)
  a refused write clears nothing:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 22020801390000000000000440
  (a refused message clears nothing: InvalidArgumentException: expected Sub class. given Other class)
  a refused message clears nothing:
    pick=number other=amount | number:x text:? sub:- raw:? flag:? amount:x bigcount:? imp:? | 1003390000000000000440
  mergeFrom: the source member replaces:
    pick=raw other=imp | number:? text:? sub:- raw:x flag:? amount:- bigcount:? imp:x | 2a01724800
  mergeFrom: the same message member merges:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 2205080112016e390000000000000440
  mergeFrom: a source without members changes neither:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 0a017422020801390000000000000440
  mergeFromString: the member read replaces:
    pick=text other=amount | number:? text:x sub:- raw:? flag:? amount:x bigcount:? imp:? | 1a0174390000000000000440
  mergeFromJsonString: the member read replaces:
    pick=number other=amount | number:x text:? sub:- raw:? flag:? amount:x bigcount:? imp:? | 1000390000000000000440
  clear of the member that is set:
    pick='' other=amount | number:? text:? sub:- raw:? flag:? amount:x bigcount:? imp:? | 390000000000000440
  clear of another member:
    pick=sub other=amount | number:? text:? sub:x raw:? flag:? amount:x bigcount:? imp:? | 22020801390000000000000440
  clearAll:
    pick='' other='' | number:? text:? sub:- raw:? flag:? amount:- bigcount:? imp:? | 
