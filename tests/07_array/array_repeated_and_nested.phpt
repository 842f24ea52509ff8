--TEST--
Array conversion: repeated fields as lists, nested messages as nested arrays by the declared class, problems inside them as warnings
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../05_encode/messages.inc';
define_message('Inner', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => required(Korvel::TYPE_STRING, 'Name'),
    3 => repeated(Korvel::TYPE_UINT64, 'big')]);
define_message('NoName', [1 => field(Korvel::TYPE_INT32, 'id'), 2 => required(Korvel::TYPE_STRING, 'Name')], [], '', ['id']);
define_message('Blank', [1 => field(Korvel::TYPE_INT32, 'id')]);
define_message('Outer', [
    1 => repeated(Korvel::TYPE_INT32, 'nums', true),
    2 => field(Korvel::TYPE_MESSAGE, 'Child', ['message' => 'Inner']),
    3 => repeated(Korvel::TYPE_MESSAGE, 'items', false, ['message' => 'Inner']),
    4 => repeated(Korvel::TYPE_STRING, 'words'),
    5 => field(Korvel::TYPE_MESSAGE, 'bare', ['message' => 'NoName']),
    6 => field(Korvel::TYPE_INT32, 'after'),
    7 => field(Korvel::TYPE_MESSAGE, 'blank', ['message' => 'Blank']),
], ['unknown' => true, 'sleep' => true], 'public function __sleep() { return ["after"]; }');

function show(KorvelMessage $m, string $how = 'toArray'): void
{
    try {
        echo json_encode($m->$how()), "\n";
    } catch (Throwable $e) {
        echo get_class($e), ': ', $e->getMessage(), "\n";
    }
}
echo "lists: nulls and keys dropped, empty lists and non-arrays give no key:\n";
show((new Outer())->raw('nums', [1, null, 3])->raw('words', ['b' => 'x', 'a' => '0', 'c' => '']));
show((new Outer())->raw('nums', [])->raw('words', 'not a list'));
show((new Outer())->raw('nums', [null, null]));
echo "nested messages, also in lists (non-objects left out); unknown fields and __sleep play no part:\n";
$m = Korvel::decode('Outer', hex2bin('0a020103' . '1204' . '1202' . '6869' . '1a04' . '1202' . '6869' . '4807' . '3001'));
show($m->raw('items', [new Inner(['Name' => 'a', 'big' => ['18446744073709551615', 1]]), 5, null, 'x',
    new Inner(['Name' => 'b'])]));
echo "a single field holding an array, or a message field holding no object, gives no key:\n";
show((new Outer(['after' => 1]))->raw('Child', ['id' => 1]));
show((new Outer(['after' => 1]))->raw('Child', 'text'));
echo "an empty nested message is an empty array:\n";
show(new Outer(['blank' => new Blank()]));
echo "problems inside a nested message warn whatever the throw flag; the outer array keeps what the nested one got:\n";
show(new Outer(['Child' => new Inner(['id' => 1]), 'after' => 2]));
show(new Outer(['Child' => new Inner(['id' => 1, 'Name' => "\xff", 'big' => ['99999999999999999999', 7]]), 'after' => 2]));
// Made without the constructor, which would write the undeclared field as a dynamic property.
$bare = (new ReflectionClass('NoName'))->newInstanceWithoutConstructor()->raw('id', 3);
show(new Outer(['bare' => $bare, 'after' => 2]));
show(new Outer(['items' => [new Inner(['id' => 1]), new Inner(['id' => 2, 'Name' => 'x'])]]));
?>
--EXPECTF--
lists: nulls and keys dropped, empty lists and non-arrays give no key:
{"nums":[1,3],"words":["x","0"]}
[]
{"nums":[]}
nested messages, also in lists (non-objects left out); unknown fields and __sleep play no part:
{"nums":[1,3],"Child":{"Name":"hi"},"items":[{"Name":"a","big":["18446744073709551615",1]},{"Name":"b"}],"after":1}
a single field holding an array, or a message field holding no object, gives no key:
{"after":1}
{"after":1}
an empty nested message is an empty array:
{"blank":[]}
problems inside a nested message warn whatever the throw flag; the outer array keeps what the nested one got:

Warning: KorvelMessage::toArray(): the class does not have required property `name`. in %s on line %d
{"Child":{"id":1},"after":2}

Warning: KorvelMessage::toArray(): passed string is not valid utf8 string in %s on line %d

Warning: the uint64 field big holds "99999999999999999999", beyond 18446744073709551615: it is left out in %s on line %d
{"Child":{"id":1,"big":[7]},"after":2}

Warning: KorvelMessage::toArray(): the class does not declared required property `name`. probably you missed declaration in %s on line %d
{"bare":{"id":3},"after":2}

Warning: KorvelMessage::toArray(): the class does not have required property `name`. in %s on line %d
{"items":[{"id":1},{"id":2,"Name":"x"}]}
