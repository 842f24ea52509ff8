--TEST--
Hostile usage: released holders behind containerOf(), and message graphs with cycles in toArray, jsonSerialize, encode and mergeFrom
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Node', [
    1 => hf(Korvel::TYPE_INT32, 'v'),
    2 => hf(Korvel::TYPE_MESSAGE, 'next', ['message' => 'Node']),
    3 => hf_repeated(Korvel::TYPE_MESSAGE, 'list', ['message' => 'Node']),
], [], '
    public $loop;
    public function holderAfter(callable $f) { $f(); return $this->containerOf(); }');
hostile_message('SNode', [1 => hf(Korvel::TYPE_INT32, 'v'), 2 => hf(Korvel::TYPE_MESSAGE, 'next', ['message' => 'SNode'])],
    ['single' => true]);

echo "-- released holders\n";
$h = new Node(['v' => 1]);
$h->loop = $h;                     // only the cycle collector frees it
$kid = new Node(['v' => 2]);
$h->setNext($kid);
unset($h);
var_dump($kid->containerOf()?->getV());
gc_collect_cycles();
var_dump($kid->containerOf());

$GLOBALS['h'] = new Node(['v' => 3]);
$kid = $GLOBALS['h']->mutableNext();
var_dump($kid->holderAfter(function () { unset($GLOBALS['h']); }));

$a = new Node(['v' => 4]);
$b = new Node(['v' => 5]);
$kid = new Node(['v' => 6]);
$a->setNext($kid);
$b->appendList($kid);
var_dump($kid->containerOf() === $b);
unset($b);
var_dump($kid->containerOf());
$a->setNext($kid);
var_dump($kid->containerOf() === $a);
foreach ($kid as $name => $value) {
    if ($name === 'v') {
        unset($a);
        var_dump($kid->containerOf());
    }
}

echo "-- cycles\n";
function each_operation(string $label, KorvelMessage $m): void
{
    echo "$label:\n";
    attempt('  encode', fn() => strlen(Korvel::encode($m)));
    attempt('  toArray', fn() => count($m->toArray()));
    attempt('  jsonSerialize', fn() => count($m->jsonSerialize()));
    attempt('  json_encode', fn() => strlen(json_encode($m)));
    attempt('  mergeFrom itself', fn() => $m->mergeFrom($m));
    attempt('  mergeFrom a clone', fn() => (clone $m)->mergeFrom($m));
}
$self = new Node(['v' => 1]);
$self->raw('next', $self);
each_operation('a message holding itself', $self);
$self->raw('next', null);

$a = new Node(['v' => 1]);
$b = new Node(['v' => 2, 'next' => $a]);
$a->raw('next', $b);
each_operation('two messages holding each other', $a);
echo "  merge b into a:\n";
attempt('    mergeFrom', fn() => $a->mergeFrom($b));
$a->raw('next', null);

$list = new Node(['v' => 1]);
$list->raw('list', [new Node(['v' => 2]), $list]);
each_operation('a list holding its owner', $list);
$list->raw('list', []);

$s = new SNode();
$s->raw('_properties', ['v' => 1, 'next' => null]);
$s->raw('_properties', ['v' => 1, 'next' => $s]);
each_operation('a single-property message holding itself', $s);
$s->raw('_properties', []);

echo "-- a chain of exactly 100 nested levels, and one more\n";
foreach ([100, 101] as $levels) {
    $m = new Node(['v' => 0]);
    for ($i = 0; $i < $levels; $i++) {
        $m = new Node(['v' => 1, 'next' => $m]);
    }
    each_operation("$levels levels", $m);
}
gc_collect_cycles();
echo "done\n";
?>
--EXPECT--
-- released holders
int(1)
NULL
NULL
bool(true)
NULL
bool(true)
NULL
-- cycles
a message holding itself:
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  json_encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom itself: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom a clone: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
two messages holding each other:
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  json_encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom itself: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom a clone: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  merge b into a:
    mergeFrom: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
a list holding its owner:
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels <- KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels <- KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels <- KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  json_encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels <- KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom itself: NULL
  mergeFrom a clone: NULL
a single-property message holding itself:
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  json_encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom itself: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom a clone: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
-- a chain of exactly 100 nested levels, and one more
100 levels:
  encode: 470
  toArray: 2
  jsonSerialize: 2
  json_encode: 1507
  mergeFrom itself: NULL
  mergeFrom a clone: NULL
101 levels:
  encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  toArray: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  jsonSerialize: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  json_encode: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom itself: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
  mergeFrom a clone: KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
done
