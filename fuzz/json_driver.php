<?php
// Fuzz driver of the JSON reader (mergeFromJsonString). Input i of a campaign (seed s) is made from a
// random generator seeded with (s, i): a random message of the schema family of fuzz/ext_schema.inc or of
// the well-known-type holder below, printed with random options, then 1 to 5 mutations of its text
// (bytes deleted, inserted, replaced or duplicated, pieces of JSON syntax inserted, and changes of the
// parsed document: values replaced by edge values of every kind, keys renamed to other fields' names,
// keys added, removed or repeated, values wrapped or nested deeply). Each text is read into a message
// that is empty or already holds another random message, with or without ignoring unknown fields:
// - the call either maps, or throws KorvelJsonException / KorvelInvalidProtocolBufferException and
//   leaves the message as it was (its encoding and its JSON unchanged);
// - a text that maps gives the same message as reading it into a new message and merging that in with
//   mergeFrom(); the result prints, and its print reads back to a message with the same encoding and the
//   same print;
// - no other exception, and no engine message.
//
// php -d extension=korvel.so fuzz/json_driver.php --seed=S --from=A --to=B [--state=FILE] [--trace]
// Same protocol as fuzz/ext_driver.php (state file "index class hex", INPUT lines with --trace, PROBLEM
// lines, a closing STATS line), so that fuzz/run-ext.sh runs it (FUZZ_TARGET=json).
declare(strict_types=1);

require __DIR__ . '/ext_schema.inc';
require __DIR__ . '/../php/autoload.php';

use Google\Protobuf\Any;
use Google\Protobuf\Duration;
use Google\Protobuf\FieldMask;
use Google\Protobuf\ListValue;
use Google\Protobuf\Struct;
use Google\Protobuf\Timestamp;
use Google\Protobuf\Value;

// "decoded" counts the texts that mapped, "rejected" those refused with the JSON or the malformed-input
// exception, "refused_by_type" those refused by a typed or readonly property, "invalid_utf8" the
// messages whose print was refused (a string that is not UTF-8).
require __DIR__ . '/driver_protocol.inc';

set_error_handler(function (int $no, string $text) {
    fz_problem("engine message ($no): $text");
    return true;
});

// ---------------------------------------------------------------------------------------------------
// The well-known-type holder and a named enum, beside the schema family of the extension fuzzer.

final class FjColor
{
    const COLOR_UNSPECIFIED = 0;
    const RED = 1;
    const GREEN = 2;
    const BLUE = -3;
}

function fj_fd(int $type, string $name, array $more = []): KorvelFieldDescriptor
{
    return new KorvelFieldDescriptor($more + ['type' => $type, 'name' => $name, 'required' => false,
        'optional' => empty($more['repeated']), 'repeated' => false, 'packable' => false, 'default' => null]);
}

const FJ_WKT_FIELDS = [
    1 => ['at', Timestamp::class], 2 => ['took', Duration::class], 3 => ['mask', FieldMask::class],
    4 => ['val', Value::class], 5 => ['obj', Struct::class], 6 => ['list', ListValue::class],
    7 => ['any', Any::class], 8 => ['i64', Google\Protobuf\Int64Value::class],
    9 => ['str', Google\Protobuf\StringValue::class], 10 => ['raw', Google\Protobuf\BytesValue::class],
    11 => ['dbl', Google\Protobuf\DoubleValue::class], 12 => ['yes', Google\Protobuf\BoolValue::class],
    13 => ['u32', Google\Protobuf\UInt32Value::class], 14 => ['flt', Google\Protobuf\FloatValue::class],
];

final class FjWkt extends KorvelMessage
{
    protected $at, $took, $mask, $val, $obj, $list, $any, $i64, $str, $raw, $dbl, $yes, $u32, $flt;
    protected $color, $colors = [], $stamps = [], $child, $label, $span, $by_name = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('fuzz.FjWkt');
            foreach (FJ_WKT_FIELDS as $number => [$name, $class]) {
                $b->addField($number, fj_fd(Korvel::TYPE_MESSAGE, $name, ['message' => $class]));
            }
            $b->addField(15, fj_fd(Korvel::TYPE_ENUM, 'color', ['enum' => FjColor::class]));
            $b->addField(16, fj_fd(Korvel::TYPE_ENUM, 'colors', ['enum' => FjColor::class, 'repeated' => true,
                'packable' => true]));
            $b->addField(17, fj_fd(Korvel::TYPE_MESSAGE, 'stamps', ['message' => Timestamp::class, 'repeated' => true]));
            $b->addField(18, fj_fd(Korvel::TYPE_MESSAGE, 'child', ['message' => FjWkt::class]));
            $b->addField(19, fj_fd(Korvel::TYPE_STRING, 'label', ['oneof' => 'pick']));
            $b->addField(20, fj_fd(Korvel::TYPE_MESSAGE, 'span', ['message' => Duration::class, 'oneof' => 'pick']));
            $b->addField(21, fj_fd(Korvel::TYPE_MESSAGE, 'by_name',
                ['map' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_MESSAGE, 'message' => FzLeaf::class]]));
            $d = $b->build();
        }
        return $d;
    }
}

const FJ_CLASSES = ['FzAll', 'FzLeaf', 'FzSingle', 'FzWake', 'FzTyped', 'FzNative', 'FjWkt', 'FjWkt'];

// ---------------------------------------------------------------------------------------------------
// Random messages.

final class FjGen
{
    public Random\Randomizer $r;

    public function __construct(int $seed, int $i)
    {
        $this->r = new Random\Randomizer(new Random\Engine\Xoshiro256StarStar(
            hash('sha256', "korvel-json-fuzz:$seed:$i", true)));
    }

    public function int(int $lo, int $hi): int
    {
        return $this->r->getInt($lo, $hi);
    }

    public function chance(int $percent): bool
    {
        return $this->r->getInt(1, 100) <= $percent;
    }

    public function one(array $a): mixed
    {
        $keys = array_keys($a);
        return $a[$keys[$this->int(0, count($keys) - 1)]];
    }

    public function bytes(int $n): string
    {
        return $n > 0 ? $this->r->getBytes($n) : '';
    }

    public function text(): string
    {
        $pieces = ['a', 'Z', '0', ' ', "\t", "\n", '"', '\\', '/', "\u{7f}", "\0", 'é', '€', '😀', "\u{2028}", 'xyz'];
        $s = '';
        for ($n = $this->int(0, 8); $n > 0; $n--) {
            $s .= $this->one($pieces);
        }
        return $s;
    }

    public function integer(): int
    {
        return $this->one([0, 1, -1, 127, 128, 0x7FFFFFFF, -0x80000000, 0xFFFFFFFF, 0x100000000, PHP_INT_MAX,
            PHP_INT_MIN, $this->int(-1000, 1000), $this->int(PHP_INT_MIN, PHP_INT_MAX)]);
    }

    public function double(): float
    {
        return $this->one([0.0, -0.0, 0.1, 1.5, -2.5, 1e300, -1e-300, 5e-324, INF, -INF, NAN,
            3.4028234663852886e38, 1.17549435e-38, (float)$this->int(-1000000, 1000000) / 7, 1e21, 123456789012.0]);
    }
}

function fj_scalar(FjGen $g, int $type, ?string $class, int $depth): mixed
{
    switch ($type) {
        case 1:
        case 2:
            return $g->double();
        case 8:
            return $g->chance(50);
        case 9:
            return $g->text();
        case 12:
            return $g->bytes($g->int(0, 12));
        case 11:
            return fj_message($g, $class, $depth + 1);
        case 4:
        case 6:
            return $g->chance(10) ? '18446744073709551615' : $g->integer();
        case 3:
        case 16:
        case 18:
            return $g->integer();
        case 14:
            return $g->one([0, 1, 2, -3, 7, -0x80000000]);
        default:
            return $g->int(-0x80000000, 0x7FFFFFFF);
    }
}

function fj_message(FjGen $g, string $class, int $depth = 0): KorvelMessage
{
    if ($class === 'FjWkt') {
        return fj_wkt($g, $depth);
    }
    $m = new $class();
    if ($depth > 4) {
        return $m;
    }
    foreach ($GLOBALS['FZ_SCHEMA'][$class]['fields'] as $number => $def) {
        [$type, $name, $repeated, , $msg] = $def;
        if (!$g->chance($depth ? 20 : 40) || ($type === 11 && $depth > 3)) {
            continue;
        }
        try {
            if ($class === 'FzAll' && isset(FZ_EXTENSIONS[$number])) {
                // Extensions are not part of the JSON form: only the top-level message holds them, and
                // the comparisons leave them out there.
                if ($depth > 0) {
                    continue;
                }
                $m->setExtension($name, $repeated ? [fj_scalar($g, $type, $msg, $depth)]
                    : fj_scalar($g, $type, $msg, $depth));
            } elseif (isset($def[5])) {
                $list = [];
                for ($n = $g->int(0, 4); $n > 0; $n--) {
                    // Keys as a decode gives them: a 64-bit key beyond the PHP integer given as its text
                    // would be a second key beside the integer of the same bits that the text reads as.
                    $key = fj_scalar($g, $def[5]['key'], null, $depth);
                    $list[is_string($key) && $def[5]['key'] !== 9 ? -1 : $key] =
                        fj_scalar($g, $def[5]['value'], $def[5]['message'] ?? null, $depth);
                }
                $m->set($name, $list);
            } elseif ($repeated) {
                $list = [];
                for ($n = $g->int(0, 4); $n > 0; $n--) {
                    $list[] = fj_scalar($g, $type, $msg, $depth);
                }
                $m->set($name, $list);
            } else {
                $m->set($name, fj_scalar($g, $type, $msg, $depth));
            }
        } catch (Throwable $e) {
            // A value the field refuses (a typed property, a bool map key of a text): left out.
        }
    }
    return $m;
}

function fj_php_value(FjGen $g, int $depth): mixed
{
    switch ($depth > 3 ? $g->int(0, 3) : $g->int(0, 5)) {
        case 0: return null;
        case 1: return $g->chance(50);
        case 2: return $g->one([0.0, 1.5, -2.0, 1e300, (float)$g->int(-1000, 1000)]);
        case 3: return $g->text();
        case 4:
            $a = [];
            for ($n = $g->int(0, 3); $n > 0; $n--) {
                $a[] = fj_php_value($g, $depth + 1);
            }
            return $a;
        default:
            $a = [];
            for ($n = $g->int(0, 3); $n > 0; $n--) {
                $a['k' . $g->text()] = fj_php_value($g, $depth + 1);
            }
            return $a;
    }
}

function fj_wkt(FjGen $g, int $depth): FjWkt
{
    $m = new FjWkt();
    $p = $depth ? 15 : 35;
    if ($g->chance($p)) {
        $m->setAt(new Timestamp(['seconds' => $g->one([0, -62135596800, 253402300799, $g->int(-1000000, 1000000)]),
            'nanos' => $g->one([0, 1000000, 123456000, 999999999])]));
    }
    if ($g->chance($p)) {
        $s = $g->one([0, 1, -1, 315576000000, -315576000000, $g->int(-100000, 100000)]);
        $n = $g->one([0, 500000000, 999999999, 1000]);
        $m->setTook(new Duration(['seconds' => $s, 'nanos' => $s < 0 ? -$n : $n]));
    }
    if ($g->chance($p)) {
        $m->setMask(FieldMask::fromPaths($g->one([[], ['a'], ['foo_bar', 'x.y_z'], ['a.b.c', 'd']])));
    }
    if ($g->chance($p)) {
        $m->setVal(Value::fromPhp(fj_php_value($g, 0)));
    }
    if ($g->chance($p)) {
        $v = fj_php_value($g, 1);
        $m->setObj(Struct::fromPhpArray(is_array($v) && !array_is_list($v) ? $v : ['k' => $v]));
    }
    if ($g->chance($p)) {
        $v = fj_php_value($g, 1);
        $m->setList(ListValue::fromPhpArray(is_array($v) ? array_values($v) : [$v]));
    }
    if ($g->chance($p)) {
        $any = new Any();
        $any->pack($g->chance(50) ? fj_message($g, 'FzLeaf', $depth + 1)
            : new Duration(['seconds' => $g->int(-9, 9)]));
        $m->setAny($any);
    }
    $wrappers = [8 => fn() => $g->integer(), 9 => fn() => $g->text(), 10 => fn() => $g->bytes($g->int(0, 5)),
        11 => fn() => $g->double(), 12 => fn() => $g->chance(50), 13 => fn() => $g->int(0, 0x7FFFFFFF),
        14 => fn() => $g->one([0.0, 1.5, -0.25, 3.0e38])];
    foreach ($wrappers as $number => $value) {
        if ($g->chance(intdiv($p, 2))) {
            [$name, $class] = FJ_WKT_FIELDS[$number];
            $m->set($name, new $class(['value' => $value()]));
        }
    }
    if ($g->chance($p)) {
        $m->setColor($g->one([0, 1, 2, -3, 9]));
    }
    if ($g->chance($p)) {
        $m->setColors([$g->one([0, 1, -3, 12]), $g->one([2, 1])]);
    }
    if ($g->chance(intdiv($p, 2))) {
        $m->setStamps([new Timestamp(['seconds' => $g->int(0, 99999)]), new Timestamp()]);
    }
    if ($depth < 3 && $g->chance($p)) {
        $m->setChild(fj_wkt($g, $depth + 1));
    }
    if ($g->chance($p)) {
        $g->chance(50) ? $m->setLabel($g->text()) : $m->setSpan(new Duration(['nanos' => $g->int(0, 999)]));
    }
    if ($g->chance($p)) {
        $m->setByName([$g->text() => fj_message($g, 'FzLeaf', $depth + 1), 'b' => new FzLeaf()]);
    }
    return $m;
}

// ---------------------------------------------------------------------------------------------------
// Mutations of the text.

// JSON names and proto names of every field of the schema family, and other keys worth trying.
function fj_keys(): array
{
    static $keys;
    if ($keys === null) {
        $keys = ['@type', 'value', 'seconds', 'nanos', 'paths', 'fields', 'k', '', 'unknownField', 'o'];
        foreach ($GLOBALS['FZ_SCHEMA'] as $s) {
            foreach ($s['fields'] as [, $name]) {
                $keys[] = $name;
                $keys[] = lcfirst(str_replace('_', '', ucwords($name, '_')));
            }
        }
        foreach (FJ_WKT_FIELDS as [$name]) {
            $keys[] = $name;
        }
        array_push($keys, 'color', 'colors', 'stamps', 'child', 'label', 'span', 'by_name', 'byName',
            '[ext_num]', 'ext_num', 'extNum');
        $keys = array_values(array_unique($keys));
    }
    return $keys;
}

function fj_edge_value(FjGen $g, int $depth = 0): mixed
{
    $deep = function (int $n, bool $object) {
        $s = '0';
        for ($i = 0; $i < $n; $i++) {
            $s = $object ? "{\"child\":$s}" : "[$s]";
        }
        return json_decode($s);
    };
    switch ($g->int(0, 9)) {
        case 0:
            return $g->one([null, true, false, 0, -0.0, 1, -1, 0.5, 1.0, 100.0, 2147483647, 2147483648, -2147483649,
                4294967295, 4294967296, PHP_INT_MAX, PHP_INT_MIN, 1e19, 1.8446744073709552e19, 1e308, -1e308,
                3.5e38, 1e-320, 123.456]);
        case 1:
            return $g->one(['0', '-0', '1', '-1', '1e2', '1.5', ' 1', '+1', '0x10', '2147483648', '-2147483649',
                '4294967296', '9223372036854775807', '9223372036854775808', '-9223372036854775809',
                '18446744073709551615', '18446744073709551616', '00', '1.0', '']);
        case 2:
            return $g->one(['NaN', 'Infinity', '-Infinity', 'nan', 'inf', '1e999', '-1e999', '3.5e38', '-0']);
        case 3:
            return $g->one(['', 'AAAA', 'AA==', 'AA=', 'A', '_-8', '+/8=', 'AB==CD', '====', "A\nA", 'YWJj', 'YW Jj']);
        case 4:
            return $g->one(['COLOR_UNSPECIFIED', 'RED', 'GREEN', 'BLUE', 'NOPE', 'red', '1', '-3']);
        case 5:
            return $g->one(['1970-01-01T00:00:00Z', '0001-01-01T00:00:00Z', '9999-12-31T23:59:59.999999999Z',
                '10000-01-01T00:00:00Z', '0000-12-31T23:59:59Z', '2020-02-30T00:00:00Z', '2024-02-29T12:00:00+23:59',
                '2024-02-29T12:00:00-24:00', '2024-02-29T12:00:00.1234567890Z', '2024-02-29t12:00:00z',
                '2024-02-29T12:00:60Z', '1972-06-30T23:59:60Z', '2024-02-29T12:00:00']);
        case 6:
            return $g->one(['1s', '-1.5s', '0.000000001s', '1.0000000001s', '315576000000.999999999s',
                '315576000001s', '-315576000001s', 's', '1', '1S', '-0s', '+1s', '.5s', '1.s', '1e2s']);
        case 7:
            return $g->one(['a.b,cD', 'fooBar', 'foo_bar', 'a,,b', ',', 'a..b', 'A', 'aB.c1', '']);
        case 8:
            switch ($g->int(0, 4)) {
                case 0: return $deep($g->int(95, 110), true);
                case 1: return $deep($g->int(95, 110), false);
                case 2: return (object)['@type' => $g->one(['type.googleapis.com/FzLeaf', 'FzLeaf', 'x/FzLeaf',
                    'type.googleapis.com/google.protobuf.Duration', 'type.googleapis.com/fuzz.FjWkt',
                    'type.googleapis.com/google.protobuf.Any', 'type.googleapis.com/google.protobuf.Value',
                    'type.googleapis.com/nope.Nope', '', 'type.googleapis.com/']),
                    $g->one(['id', 'value', 'name', 'at', 'x']) => fj_edge_value($g, $depth + 1)];
                case 3: return [];
                default: return (object)[];
            }
        default:
            if ($depth > 2) {
                return null;
            }
            $o = [];
            for ($n = $g->int(0, 3); $n > 0; $n--) {
                $o[$g->one(fj_keys())] = fj_edge_value($g, $depth + 1);
            }
            return $g->chance(30) ? array_values($o) : (object)$o;
    }
}

// A random node of a decoded document (objects and arrays), by reference.
function &fj_pick(FjGen $g, mixed &$doc, int $depth = 0): mixed
{
    if ($depth < 12 && $g->chance(70)) {
        if (is_object($doc)) {
            $keys = array_keys(get_object_vars($doc));
            if ($keys) {
                $k = $g->one($keys);
                return fj_pick($g, $doc->{$k}, $depth + 1);
            }
        } elseif (is_array($doc) && $doc) {
            $k = $g->int(0, count($doc) - 1);
            return fj_pick($g, $doc[$k], $depth + 1);
        }
    }
    return $doc;
}

function fj_mutate_document(FjGen $g, string $text): string
{
    $doc = json_decode($text, false, 512, JSON_BIGINT_AS_STRING);
    if ($doc === null && $text !== 'null') {
        return $text;
    }
    $node = &fj_pick($g, $doc);
    switch ($g->int(0, 6)) {
        case 0:
        case 1:
            $node = fj_edge_value($g);
            break;
        case 2:  // a key renamed
            if (is_object($node) && ($keys = array_keys(get_object_vars($node)))) {
                $k = $g->one($keys);
                $v = $node->{$k};
                unset($node->{$k});
                $node->{$g->one(fj_keys())} = $v;
            }
            break;
        case 3:  // a key added
            if (is_object($node)) {
                $node->{$g->one(fj_keys())} = fj_edge_value($g);
            } elseif (is_array($node)) {
                $node[] = fj_edge_value($g);
            }
            break;
        case 4:  // a key or an element removed
            if (is_object($node) && ($keys = array_keys(get_object_vars($node)))) {
                unset($node->{$g->one($keys)});
            } elseif (is_array($node) && $node) {
                array_splice($node, $g->int(0, count($node) - 1), 1);
            }
            break;
        case 5:  // wrapped
            $node = $g->chance(50) ? [$node] : (object)[$g->one(fj_keys()) => $node];
            break;
        default:  // a string value turned into a number or the other way round
            if (is_string($node) && is_numeric($node)) {
                $node = $node + 0;
            } elseif (is_int($node) || is_float($node)) {
                $node = (string)$node;
            } else {
                $node = null;
            }
    }
    unset($node);
    $out = json_encode($doc, JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE | JSON_PRESERVE_ZERO_FRACTION
        | JSON_PARTIAL_OUTPUT_ON_ERROR);
    return $out === false ? $text : $out;
}

function fj_mutate_bytes(FjGen $g, string $s): string
{
    static $pieces = ['{', '}', '[', ']', ',', ':', '"', '\\', 'null', 'true', 'false', '1e999', '-0', '"NaN"',
        '"\u0000"', '"\ud800"', '"\udc00\ud800"', '\u00e9', "\xff", "\xc3", "\xed\xa0\x80", '0.5', '"x"',
        '{"a":1}', '[1,2]', '9223372036854775808', '"AAAA"', '  ', "\t\n", '/*', '01', '1.', '.1', '-', '1e',
        '"\x01"'];
    $len = strlen($s);
    $pos = $g->int(0, $len);
    switch ($g->int(0, 5)) {
        case 0:
            return substr($s, 0, $pos) . substr($s, $pos + $g->int(1, 8));
        case 1:
        case 2:
            return substr($s, 0, $pos) . $g->one($pieces) . substr($s, $pos);
        case 3:
            return $len ? substr_replace($s, chr($g->int(0, 255)), min($pos, $len - 1), 1) : $s;
        case 4:
            return substr($s, 0, $pos) . substr($s, $pos, $g->int(1, 24)) . substr($s, $pos);
        default:
            return substr($s, 0, $g->int(0, $len));
    }
}

function fj_input(int $seed, int $i): array
{
    $g = new FjGen($seed, $i);
    $class = FJ_CLASSES[$g->int(0, count(FJ_CLASSES) - 1)];
    $text = '{}';
    $m = fj_message($g, $class);
    try {
        $text = $m->serializeToJsonString($g->int(0, 7));
    } catch (Throwable $e) {
        // Not printable (a string that is not UTF-8, a NaN in a Value): the mutations start from '{}'.
    }
    // Changes of the document keep the text JSON and reach the mapping; byte changes mostly reach the
    // JSON parser.
    for ($n = $g->int(1, 4); $n > 0; $n--) {
        $text = $g->chance(75) ? fj_mutate_document($g, $text) : fj_mutate_bytes($g, $text);
    }
    $target = $g->chance(40) ? fj_message($g, $class) : new $class();
    return [$class, $text, $target, $g->chance(30)];
}

// ---------------------------------------------------------------------------------------------------
// Checks.

// What a message holds, as far as the checks compare it: its encoding and, when it prints, its JSON.
function fj_snapshot(KorvelMessage $m): string
{
    try {
        $bytes = Korvel::encode($m);
    } catch (Throwable $e) {
        $bytes = 'encode: ' . get_class($e) . ': ' . $e->getMessage();
    }
    try {
        $json = $m->serializeToJsonString();
    } catch (Throwable $e) {
        $json = 'print: ' . get_class($e) . ': ' . $e->getMessage();
    }
    return bin2hex($bytes) . ' ' . $json;
}

// Clears in $to the well-known-type fields that $from holds (they are replaced, not merged, by a JSON
// read), down through the nested holders.
function fj_replaced_whole(KorvelMessage $to, KorvelMessage $from): void
{
    if (!$to instanceof FjWkt) {
        return;
    }
    foreach ([...array_column(FJ_WKT_FIELDS, 0), 'span'] as $name) {
        if ($from->has($name)) {
            $to->clear($name);
        }
    }
    if ($from->has('child') && $to->has('child')) {
        fj_replaced_whole($to->get('child'), $from->get('child'));
    }
}

function fj_without_extensions(KorvelMessage $m): KorvelMessage
{
    if (!$m instanceof FzAll) {
        return $m;
    }
    $m = clone $m;
    foreach (FZ_EXTENSIONS as [, $name]) {
        $m->clearExtension($name);
    }
    return $m;
}

// Refusals that are not the reader's: a typed or readonly property of the target refusing a value.
function fj_refused_by_type(Throwable $e): bool
{
    for (; $e !== null; $e = $e->getPrevious()) {
        if ($e instanceof TypeError || ($e instanceof Error && str_contains($e->getMessage(), 'readonly'))) {
            return true;
        }
    }
    return false;
}

function fj_check(string $class, string $text, KorvelMessage $target, bool $ignore): void
{
    global $stats;
    $before = fj_snapshot($target);
    $copy = clone $target;
    try {
        $target->mergeFromJsonString($text, $ignore);
    } catch (KorvelInvalidProtocolBufferException $e) {
        $stats['rejected']++;
        if (fj_snapshot($target) !== $before) {
            fz_problem('a refused text (' . $e->getMessage() . ') changed the message: ' . $before
                . ' became ' . fj_snapshot($target));
        }
        return;
    } catch (Throwable $e) {
        if (fj_refused_by_type($e)) {
            $stats['refused_by_type']++;
            if (fj_snapshot($target) !== $before) {
                fz_problem('a refusal by a property (' . $e->getMessage() . ') changed the message');
            }
            return;
        }
        fz_problem('unexpected ' . get_class($e) . ': ' . $e->getMessage());
        return;
    }
    $stats['decoded']++;

    // The same text read into a new message and merged in with mergeFrom (well-known types with a JSON
    // form of their own replaced whole first).
    $fresh = new $class();
    try {
        $fresh->mergeFromJsonString($text, $ignore);
        fj_replaced_whole($copy, $fresh);
        $copy->mergeFrom($fresh);
        if (fj_snapshot($copy) !== fj_snapshot($target)) {
            fz_problem('mapping into a message that holds values differs from mergeFrom of the mapped text: '
                . fj_snapshot($target) . ' vs ' . fj_snapshot($copy));
        }
    } catch (Throwable $e) {
        fz_problem('a text that mapped into a message failed on a new one or in mergeFrom: ' . get_class($e)
            . ': ' . $e->getMessage());
    }

    // The result prints, and its print reads back to the same message.
    try {
        $json = $target->serializeToJsonString();
    } catch (Throwable $e) {
        // Strings that are not UTF-8 cannot print, nor can a Value holding a NaN or an infinity.
        if ($e instanceof KorvelInvalidProtocolBufferException || $e instanceof KorvelInvalidByteSequenceException) {
            $stats['invalid_utf8']++;
            return;
        }
        fz_problem('printing a mapped message: ' . get_class($e) . ': ' . $e->getMessage());
        return;
    }
    $back = new $class();
    try {
        $back->mergeFromJsonString($json);
    } catch (Throwable $e) {
        if (fj_refused_by_type($e)) {
            // A value that a setter stored in a typed property, which its printed form cannot go back to
            // (a uint64 above 2^63 as a negative int in an ?int property): refused as a decode refuses it.
            $stats['refused_by_type']++;
            return;
        }
        fz_problem("the print of a mapped message does not read back ($json): " . get_class($e) . ': '
            . $e->getMessage());
        return;
    }
    try {
        // Extensions are not part of the JSON form: the comparison leaves them out.
        $a = Korvel::encode(fj_without_extensions($target));
        $b = Korvel::encode($back);
        if ($a !== $b) {
            fz_problem("print and read back changed the message ($json): " . bin2hex($a) . ' vs ' . bin2hex($b));
        }
    } catch (Throwable $e) {
        // A mapped message that does not encode (a string that is not UTF-8): its print is still compared.
    }
    if ($back->serializeToJsonString() !== $json) {
        fz_problem("the print of the read-back message differs: $json vs " . $back->serializeToJsonString());
    }
    // Every option set prints a text that reads back to the same message.
    $options = crc32($text) & 7;
    $other = new $class();
    try {
        $printed = $target->serializeToJsonString($options);
        $other->mergeFromJsonString($printed);
        if (Korvel::encode($other) !== Korvel::encode($back)) {
            fz_problem("the print with options $options reads back to another message: $printed");
        }
    } catch (Throwable $e) {
        if (!fj_refused_by_type($e)) {
            fz_problem("the print with options $options: " . get_class($e) . ': ' . $e->getMessage());
        }
    }
}

for ($i = $from; $i < $to; $i++) {
    [$class, $text, $target, $ignore] = fj_input($seed, $i);
    fz_begin_input($i, $class, $text);
    fj_check($class, $text, $target, $ignore);
    unset($target);
    $stats['last'] = $i;
}
$stats['done'] = 1;
