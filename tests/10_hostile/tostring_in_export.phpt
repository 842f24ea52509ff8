--TEST--
Hostile usage: __toString of objects in string fields that throws, re-enters or changes the message during toArray and jsonSerialize
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
class Text
{
    public function __construct(public string $text, public $action = null) {}
    public function __toString(): string
    {
        if ($this->action) {
            ($this->action)();
        }
        return $this->text;
    }
}
hostile_message('M', [
    1 => hf(Korvel::TYPE_STRING, 's'),
    2 => hf_repeated(Korvel::TYPE_STRING, 'names'),
    3 => hf(Korvel::TYPE_INT32, 'n'),
]);
$cases = [
    'plain' => fn($m) => null,
    'throws' => function ($m) {
        throw new RangeException('no text');
    },
    'empties the message' => fn($m) => $m->clearAll(),
    'replaces the list being converted' => fn($m) => $m->raw('names', [new Text('other')]),
    'converts and encodes the message again' => function ($m) {
        static $busy = false;
        if (!$busy) {
            $busy = true;
            echo "    inner: ", json_encode($m->toArray()), ' ', bin2hex((string)Korvel::encode($m)), "\n";
            $busy = false;
        }
    },
];
foreach ($cases as $label => $f) {
    echo "$label:\n";
    foreach (['toArray' => fn($m) => json_encode($m->toArray()), 'jsonSerialize' => fn($m) => json_encode($m->jsonSerialize())] as $op => $run) {
        $m = new M(['n' => 1]);
        $m->raw('s', new Text('one', fn() => $f($m)));
        $m->raw('names', [new Text('a', fn() => $f($m)), 'b']);
        attempt("  $op", fn() => $run($m));
    }
}
echo "not UTF-8:\n";
$m = new M();
$m->raw('s', new Text("\xFF"));
attempt('  toArray', fn() => $m->toArray());
attempt('  jsonSerialize', fn() => json_encode($m->jsonSerialize()));
// The texts' callbacks hold their messages: let the cycle collector have them.
unset($m);
gc_collect_cycles();
echo "done\n";
?>
--EXPECTF--
plain:
  toArray: {"s":"one","names":["a","b"],"n":1}
  jsonSerialize: {"s":"one","names":["a","b"],"n":1}
throws:
  toArray: RangeException: no text
  jsonSerialize: RangeException: no text
empties the message:
  toArray: {"s":"one"}
  jsonSerialize: {"s":"one"}
replaces the list being converted:
  toArray: {"s":"one","names":["other"],"n":1}
  jsonSerialize: {"s":"one","names":["other"],"n":1}
converts and encodes the message again:
    inner: {"s":"one","names":["a","b"],"n":1} 0a036f6e651201611201621801
    inner: {"s":"one","names":["a","b"],"n":1} 0a036f6e651201611201621801
  toArray: {"s":"one","names":["a","b"],"n":1}
    inner: {"s":"one","names":["a","b"],"n":1} 0a036f6e651201611201621801
    inner: {"s":"one","names":["a","b"],"n":1} 0a036f6e651201611201621801
  jsonSerialize: {"s":"one","names":["a","b"],"n":1}
not UTF-8:
  toArray: KorvelInvalidByteSequenceException: passed string is not valid utf8 string

Warning: KorvelMessage::jsonSerialize(): passed string is not valid utf8 string in %s on line %d
  jsonSerialize: []
done
