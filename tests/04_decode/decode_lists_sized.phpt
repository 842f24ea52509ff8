--TEST--
Decoded lists (sized by their element count) behave as any PHP array under the engine's array functions
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('Item', [1 => ['n', Korvel::TYPE_STRING]]);
$fields = [
    1 => ['items', Korvel::TYPE_MESSAGE, 'repeated' => true, 'message' => 'Item'],
    2 => ['names', Korvel::TYPE_STRING, 'repeated' => true],
    3 => ['nums', Korvel::TYPE_INT32, 'repeated' => true, 'packed' => true],
    4 => ['loose', Korvel::TYPE_INT32, 'repeated' => true],
    5 => ['other', Korvel::TYPE_INT32],
    6 => ['reals', Korvel::TYPE_DOUBLE, 'repeated' => true, 'packed' => true],
];
message_class('Native', $fields, ['native' => true]);
message_class('Texts', $fields);

function str_hex(string $s): string { return varint_hex(strlen($s)) . bin2hex($s); }
function item_hex(int $i): string { return ld_hex(1, key_hex(1, 2) . str_hex("item $i")); }
function name_hex(int $i): string { return key_hex(2, 2) . str_hex("name $i"); }
function loose_hex(int $i): string { return key_hex(4, 0) . varint_hex(100 * $i + 7); }
function nums_hex(int $from, int $n): string
{
    $run = '';
    for ($i = $from; $i < $from + $n; $i++) {
        $run .= varint_hex(150 * $i + 1);
    }
    return ld_hex(3, $run);
}
function reals_hex(int $n): string
{
    $run = '';
    for ($i = 0; $i < $n; $i++) {
        $run .= bin2hex(pack('e', $i + 0.5));
    }
    return ld_hex(6, $run);
}
function each_hex(callable $f, int $from, int $n): string
{
    return $n <= 0 ? '' : implode('', array_map($f, range($from, $from + $n - 1)));
}

// [field, payload]: every way a list gets its elements.
function layouts(int $n): array
{
    $half = intdiv($n, 2);
    return [
        'messages' => ['items', each_hex('item_hex', 0, $n)],
        'strings' => ['names', each_hex('name_hex', 0, $n)],
        'packed varints' => ['nums', nums_hex(0, $n)],
        'packed doubles' => ['reals', reals_hex($n)],
        'unpacked varints' => ['loose', each_hex('loose_hex', 0, $n)],
        'strings with another field between' => ['names', each_hex('name_hex', 0, $half) . key_hex(5, 0) . '05'
            . each_hex('name_hex', $half, $n - $half)],
        'packed run, then unpacked elements' => ['nums', nums_hex(0, $half) . each_hex(
            fn($i) => key_hex(3, 0) . varint_hex(150 * $i + 1), $half, $n - $half)],
        'two packed runs' => ['nums', nums_hex(0, $half) . nums_hex($half, $n - $half)],
    ];
}

// The list of $field decoded from $hex, owned by nobody else (its message is gone).
function decoded(string $class, string $field, string $hex): array
{
    $list = Korvel::decode($class, hex2bin($hex))->get($field);
    return $list;
}

// The same elements in an array the engine built by appending.
function rebuilt(array $list): array
{
    $out = [];
    foreach ($list as $v) {
        $out[] = $v;
    }
    return $out;
}

function plain($v)
{
    return is_object($v) ? 'item:' . $v->get('n') : $v;
}

// Each operation changes the array it is given in place and returns what it saw.
$ops = [
    'append past the size' => function (array &$a) { for ($i = 0; $i < 19; $i++) { $a[] = "x$i"; } return count($a); },
    'unset first and last, append' => function (array &$a) {
        unset($a[0], $a[count($a)]);
        $a[] = 'end';
        return array_keys($a);
    },
    'string key, then append' => function (array &$a) { $a['k'] = 'v'; $a[] = 'next'; return array_key_last($a); },
    'foreach by reference' => function (array &$a) {
        foreach ($a as $k => &$v) {
            $v = $k . '=' . plain($v);
        }
        unset($v);
        return count($a);
    },
    'sort, rsort' => function (array &$a) { $a = array_map('plain', $a); sort($a); $s = $a; rsort($a); return $s; },
    'usort in place' => function (array &$a) { usort($a, fn($x, $y) => strcmp((string)plain($y), (string)plain($x))); return count($a); },
    'shift, unshift, pop, push' => function (array &$a) {
        $first = array_shift($a);
        array_unshift($a, 'front', 'front2');
        $last = array_pop($a);
        array_push($a, 'back');
        return [plain($first), plain($last)];
    },
    'splice in the middle' => function (array &$a) { $out = array_splice($a, 1, 1, ['s1', 's2', 's3']); return array_map('plain', $out); },
    'copy on write' => function (array &$a) { $b = $a; $b[] = 'copy'; $b[0] = 'changed'; return [count($b), plain($b[0])]; },
    'array functions' => function (array &$a) {
        $p = array_map('plain', $a);
        return [array_reverse($p), array_slice($p, 1, 2), array_merge($p, $p), array_values(array_filter($p, fn($v) => $v !== $p[0])),
                in_array($p[count($p) - 1], $p, true), array_search($p[0], $p, true), array_flip(array_map('strval', $p)),
                array_pad($p, 12, 'pad'), array_chunk($p, 2), array_combine(array_map('strval', $p), $p) !== [], implode(',', $p)];
    },
    'var_export, json, serialize round trip' => function (array &$a) {
        $p = array_map('plain', $a);
        $back = unserialize(serialize($a));
        $back[] = 'after';
        return [var_export($p, true), json_encode($p), count($back), array_map('plain', $back) === array_merge($p, ['after'])];
    },
];

$bad = 0;
$cases = 0;
foreach (['Native', 'Texts'] as $class) {
    foreach ([1, 2, 3, 5, 8, 9, 33] as $n) {
        foreach (layouts($n) as $label => [$field, $hex]) {
            $got = decoded($class, $field, $hex);
            if (count($got) !== $n) {
                echo "$class $label n=$n: ", count($got), " elements\n";
                $bad++;
                continue;
            }
            foreach ($ops as $op => $f) {
                $a = decoded($class, $field, $hex);
                $b = rebuilt($a);
                $seen_a = $f($a);
                $seen_b = $f($b);
                $cases++;
                if (serialize([$seen_a, array_map('plain', $a)]) !== serialize([$seen_b, array_map('plain', $b)])) {
                    echo "$class $label n=$n $op: differs\n";
                    $bad++;
                }
            }
        }
    }
}
echo "$cases cases, $bad differ\n";

// The message keeps working with its own lists: appends past the size, a merge adding a second run, encode.
foreach (['Native', 'Texts'] as $class) {
    $hex = each_hex('item_hex', 0, 3) . each_hex('name_hex', 0, 3) . nums_hex(0, 3) . each_hex('loose_hex', 0, 3);
    $m = Korvel::decode($class, hex2bin($hex));
    for ($i = 0; $i < 6; $i++) {
        $m->append('names', "more $i");
        $m->append('loose', $i);
    }
    $m->mergeFromString(hex2bin(each_hex('item_hex', 3, 6) . nums_hex(3, 7)));
    $again = Korvel::decode($class, Korvel::encode($m));
    echo $class, ': ', count($again->get('items')), ' items, ', implode(',', $again->get('names')), '; nums ',
        implode(',', $again->get('nums')), '; loose ', implode(',', $again->get('loose')), "\n";
}
?>
--EXPECT--
1232 cases, 0 differ
Native: 9 items, name 0,name 1,name 2,more 0,more 1,more 2,more 3,more 4,more 5; nums 1,151,301,451,601,751,901,1051,1201,1351; loose 7,107,207,0,1,2,3,4,5
Texts: 9 items, name 0,name 1,name 2,more 0,more 1,more 2,more 3,more 4,more 5; nums 1,151,301,451,601,751,901,1051,1201,1351; loose 7,107,207,0,1,2,3,4,5
