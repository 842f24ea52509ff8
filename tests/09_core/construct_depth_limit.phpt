--TEST--
Message core: messages built from nested arrays stop at 100 levels below the top one; a params array holding itself too
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// Params for a top-level Node and $levels nested ones below it, through the singular or the repeated field.
function params(int $levels, string $field): array
{
    $p = ['id' => $levels];
    for ($i = $levels - 1; $i >= 0; $i--) {
        $p = ['id' => $i, $field => $field === 'child' ? $p : [$p]];
    }
    return $p;
}
function depth(Node $n): int
{
    for ($d = 0; ; $d++) {
        $next = $n->raw('child') ?? ($n->raw('children')[0] ?? null);
        if (!$next) {
            return $d;
        }
        $n = $next;
    }
}
foreach (['child', 'children'] as $field) {
    foreach ([99, 100, 101, 150] as $levels) {
        try {
            $n = new Node(params($levels, $field));
            echo "$field, $levels nested: built, ", depth($n), " levels below the top\n";
        } catch (Exception $e) {
            echo "$field, $levels nested: ", get_class($e), ' (code ', $e->getCode(), '): ', $e->getMessage(), "\n";
        }
    }
}

echo "set and setFrom count the levels below the message they write:\n";
$n = new Node();
core_expect_throw(fn() => $n->setChild(params(100, 'child')));
core_expect_throw(fn() => $n->setFrom(['children' => [params(100, 'children')]]));
$n->setChild(params(99, 'child'));
echo depth($n), "\n";

echo "a params array that holds itself through a reference:\n";
$p = ['id' => 1];
$p['child'] = &$p;
core_expect_throw(fn() => new Node($p));
$q = ['id' => 1];
$q['children'] = [&$q];
core_expect_throw(fn() => new Node($q));
unset($p['child'], $q['children']);

echo "the count is back at 0 after each failure:\n";
echo depth(new Node(params(100, 'child'))), "\n";
?>
--EXPECT--
child, 99 nested: built, 99 levels below the top
child, 100 nested: built, 100 levels below the top
child, 101 nested: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
child, 150 nested: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
children, 99 nested: built, 99 levels below the top
children, 100 nested: built, 100 levels below the top
children, 101 nested: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
children, 150 nested: KorvelInvalidProtocolBufferException (code 0): message nesting exceeds the limit of 100 levels
set and setFrom count the levels below the message they write:
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
100
a params array that holds itself through a reference:
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
the count is back at 0 after each failure:
100
