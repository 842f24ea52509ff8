--TEST--
Encoder: nesting deeper than 100 levels, and a message that holds itself, fail with the depth-limit exception
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('N', [1 => field(Korvel::TYPE_INT32, 'v'), 2 => field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'N'])]);
define_message('Items', [1 => repeated(Korvel::TYPE_MESSAGE, 'items', false, ['message' => 'Items'])]);

// A chain of the top-level message and `levels` nested ones below it.
function chain(int $levels): N
{
    $m = new N(['v' => 1]);
    for ($i = 0; $i < $levels; $i++) {
        $m = new N(['v' => 1, 'child' => $m]);
    }
    return $m;
}
function attempt(callable $encode)
{
    try {
        $bytes = $encode();
        echo $bytes === null ? "null\n" : strlen($bytes) . " bytes\n";
    } catch (Exception $e) {
        echo get_class($e), ' (code ', $e->getCode(), '): ', $e->getMessage(), "\n";
    }
}
attempt(fn() => Korvel::encode(chain(100)));
attempt(fn() => Korvel::encode(chain(101)));
attempt(fn() => chain(150)->serializeToString());

// Cycles: a message holding itself, two messages holding each other, a list holding its owner.
$self = new N(['v' => 1]);
$self->raw('child', $self);
attempt(fn() => Korvel::encode($self));
$a = new N(['v' => 1]);
$b = new N(['v' => 2, 'child' => $a]);
$a->raw('child', $b);
attempt(fn() => Korvel::encode($a));
$list = new Items();
$list->raw('items', [$list]);
attempt(fn() => Korvel::encode($list));
// The failed encodings leave the messages usable.
$self->raw('child', null);
attempt(fn() => Korvel::encode($self));
?>
--EXPECT--
470 bytes
KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
2 bytes
