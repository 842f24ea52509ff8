<?php
// Fuzz driver for the whole extension. Input i of a campaign (seed s) is made from a random generator
// seeded with (s, i): an encoding of a random message, random wire bytes shaped by the schema, or pure
// noise, then 0 to 5 mutations. Each input goes through Korvel::decode; whatever decodes goes through
// encode, toArray, jsonSerialize, iteration, the accessors, the unknown-field set, clone and mergeFrom,
// and its re-encoding must decode again and re-encode to the same bytes.
//
// php -d extension=korvel.so fuzz/ext_driver.php --seed=S --from=A --to=B [--state=FILE] [--trace]
// Before each input the state file receives "index class hex", so that a runner can tell which input a
// crash or a fatal error came from; --trace also writes "INPUT index" to standard error (where valgrind
// and the sanitizers report), so that a report can be told apart by input. Prints "PROBLEM index class reason hex" for every fault found and a
// closing "STATS ..." line (also after a fatal error, from a shutdown function).
declare(strict_types=1);

require __DIR__ . '/ext_schema.inc';

require __DIR__ . '/driver_protocol.inc';

set_error_handler(function (int $no, string $text) {
    foreach (FZ_ALLOWED_MESSAGES as $allowed) {
        if (str_contains($text, $allowed)) {
            return true;
        }
    }
    fz_problem("engine message ($no): $text");
    return true;
});

// ---------------------------------------------------------------------------------------------------
// Wire writing.

function fz_varint(int $v): string
{
    // $v is taken as unsigned 64 bits.
    $out = '';
    for ($i = 0; $i < 9 && ($v < 0 || $v > 127); $i++) {
        $out .= chr(($v & 0x7F) | 0x80);
        $v = ($v >> 7) & (PHP_INT_MAX >> 6);
    }
    return $out . chr($v & 0xFF);
}

function fz_key(int $number, int $wire): string
{
    return fz_varint((($number << 3) | $wire) & 0xFFFFFFFF);
}

final class FzGen
{
    public Random\Randomizer $r;

    public function __construct(int $seed)
    {
        $this->r = new Random\Randomizer(new Random\Engine\Xoshiro256StarStar(
            hash('sha256', "korvel-fuzz:$seed", true)));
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

    // Integers around the edges of every width.
    public function interesting_int(): int
    {
        return $this->one([0, 1, -1, 2, 127, 128, 255, 256, 16383, 16384, 0x7FFFFFFF, -0x80000000, 0xFFFFFFFF,
            0x100000000, PHP_INT_MAX, PHP_INT_MIN, $this->int(-1000, 1000), $this->int(PHP_INT_MIN, PHP_INT_MAX),
            $this->int(-0x80000000, 0xFFFFFFFF)]);
    }

    public function text(): string
    {
        $pieces = ['a', 'Z', '0', ' ', "\t", "\n", 'é', '€', '😀', 'ß', '中', 'xyz', '{}', '\\'];
        $s = '';
        for ($n = $this->int(0, 12); $n > 0; $n--) {
            $s .= $this->one($pieces);
        }
        return $this->chance(5) ? $this->bytes($this->int(1, 8)) : $s;  // now and then not UTF-8
    }

    public function double(): float
    {
        return $this->one([0.0, -0.0, 0.1, 1.5, -2.5, 1e300, -1e-300, 5e-324, INF, -INF, NAN, 3.4028234663852886e38,
            1.17549435e-38, (float)$this->int(-1000000, 1000000) / 7,
            unpack('e', $this->bytes(8))[1]]);
    }
}

// ---------------------------------------------------------------------------------------------------
// Random messages built through the field write, then encoded.

function fz_php_value(FzGen $g, int $type, ?string $class, int $depth): mixed
{
    switch ($type) {
        case 1:
        case 2:
            return $g->chance(20) ? (string)$g->double() : $g->double();
        case 8:
            return $g->chance(50);
        case 9:
            return $g->text();
        case 12:
            return $g->bytes($g->int(0, 20));
        case 11:
            return fz_message($g, $class, $depth + 1);
        case 4:
        case 6:
            return $g->chance(10) ? '18446744073709551615' : $g->interesting_int();
        case 3:
        case 18:
            return $g->chance(10) ? (string)$g->interesting_int() : $g->interesting_int();
        default:
            return $g->interesting_int();
    }
}

function fz_message(FzGen $g, string $class, int $depth = 0): KorvelMessage
{
    $m = new $class();
    if ($depth > 6) {
        return $m;
    }
    foreach ($GLOBALS['FZ_SCHEMA'][$class]['fields'] as $number => [$type, $name, $repeated, $packed, $msg]) {
        if (!$g->chance($depth ? 25 : 45)) {
            continue;
        }
        if ($type === 11 && $depth > 4) {
            continue;
        }
        try {
            if ($class === 'FzAll' && isset(FZ_EXTENSIONS[$number])) {
                $m->setExtension($name, $repeated ? [fz_php_value($g, $type, $msg, $depth)]
                    : fz_php_value($g, $type, $msg, $depth));
            } elseif (isset($GLOBALS['FZ_SCHEMA'][$class]['fields'][$number][5])) {
                $map = $GLOBALS['FZ_SCHEMA'][$class]['fields'][$number][5];
                $list = [];
                for ($n = $g->int(0, 5); $n > 0; $n--) {
                    $list[fz_php_value($g, $map['key'], null, $depth)] =
                        fz_php_value($g, $map['value'], $map['message'] ?? null, $depth);
                }
                $m->set($name, $list);
            } elseif ($repeated) {
                $list = [];
                for ($n = $g->int(0, 5); $n > 0; $n--) {
                    $list[] = fz_php_value($g, $type, $msg, $depth);
                }
                $m->set($name, $list);
            } else {
                $m->set($name, fz_php_value($g, $type, $msg, $depth));
            }
        } catch (TypeError | Error $e) {
            // A typed or readonly property of FzTyped may refuse a value: that field stays as it was.
        }
    }
    return $m;
}

// ---------------------------------------------------------------------------------------------------
// Wire bytes shaped by the schema: mostly the right wire types, sometimes wrong ones, unknown numbers,
// groups, packed and unpacked runs, and deep chains.

function fz_scalar_wire(FzGen $g, int $type): array
{
    switch ($type) {
        case 1:
        case 6:
        case 16:
            return [1, $g->chance(50) ? pack('e', $g->double()) : $g->bytes(8)];
        case 2:
        case 7:
        case 15:
            return [5, $g->chance(50) ? pack('g', $g->double()) : $g->bytes(4)];
        default:
            return [0, fz_varint($g->interesting_int())];
    }
}

function fz_wire(FzGen $g, string $class, int $depth, int $budget = 12): string
{
    $fields = $GLOBALS['FZ_SCHEMA'][$class]['fields'];
    $numbers = array_keys($fields);
    $out = '';
    for ($n = $g->int(0, $budget); $n > 0; $n--) {
        $roll = $g->int(1, 100);
        if ($roll <= 8) {
            // Unknown field of any wire type.
            $number = $g->int(1, 60) + 100 * $g->int(0, 3);
            if (isset($fields[$number])) {
                continue;
            }
            $wire = $g->one([0, 1, 2, 5, 5, 0]);
            $out .= fz_key($number, $wire) . match ($wire) {
                0 => fz_varint($g->interesting_int()),
                1 => $g->bytes(8),
                5 => $g->bytes(4),
                2 => fz_varint($len = $g->int(0, 10)) . $g->bytes($len),
            };
            continue;
        }
        if ($roll <= 10) {
            // A group, skipped by the decoder, with fields of the message inside.
            $number = $g->one($numbers);
            $out .= fz_key($number, 3) . fz_wire($g, $class, $depth + 1, 3) . fz_key($g->chance(90) ? $number : $number + 1, 4);
            continue;
        }
        $number = $g->one($numbers);
        [$type, , $repeated, , $msg] = $fields[$number];
        if ($roll <= 13) {
            // A wrong wire type for the field.
            $wire = $g->one([0, 1, 2, 5]);
            $out .= fz_key($number, $wire) . match ($wire) {
                0 => fz_varint($g->interesting_int()),
                1 => $g->bytes(8),
                5 => $g->bytes(4),
                2 => fz_varint($len = $g->int(0, 6)) . $g->bytes($len),
            };
            continue;
        }
        if ($type === 11) {
            if ($depth > 5) {
                continue;
            }
            $inner = fz_wire($g, $msg, $depth + 1, max(2, $budget - 4));
            $out .= fz_key($number, 2) . fz_varint(strlen($inner)) . $inner;
        } elseif ($type === 9 || $type === 12) {
            $s = $type === 9 ? $g->text() : $g->bytes($g->int(0, 12));
            $out .= fz_key($number, 2) . fz_varint(strlen($s)) . $s;
        } elseif ($repeated && $g->chance(50)) {
            $run = '';
            for ($k = $g->int(0, 6); $k > 0; $k--) {
                $run .= fz_scalar_wire($g, $type)[1];
            }
            $out .= fz_key($number, 2) . fz_varint(strlen($run)) . $run;
        } else {
            [$wire, $value] = fz_scalar_wire($g, $type);
            $out .= fz_key($number, $wire) . $value;
        }
    }
    return $out;
}

// A chain of nested messages around the nesting limit (FzAll.child, FzSingle.next or FzWake.c).
function fz_chain(FzGen $g, string $class): string
{
    $number = ['FzAll' => 11, 'FzSingle' => 4, 'FzWake' => 3][$class] ?? null;
    if ($number === null) {
        return '';
    }
    $levels = $g->int(95, 105);
    $inner = $g->chance(50) ? fz_key(1, 0) . fz_varint(7) : '';
    for ($i = 0; $i < $levels; $i++) {
        $inner = fz_key($number, 2) . fz_varint(strlen($inner)) . $inner;
    }
    return $inner;
}

// ---------------------------------------------------------------------------------------------------
// Mutations.

function fz_mutate(FzGen $g, string $s, string $other): string
{
    $len = strlen($s);
    $at = $len ? $g->int(0, $len - 1) : 0;
    switch ($g->int(0, 10)) {
        case 0:  // flip a bit
            if ($len) {
                $s[$at] = chr(ord($s[$at]) ^ (1 << $g->int(0, 7)));
            }
            return $s;
        case 1:  // an interesting byte
            if ($len) {
                $s[$at] = chr($g->one([0x00, 0x01, 0x7F, 0x80, 0xFF, 0x08, 0x0A, 0x12, 0x1A, 0x0B, 0x0C, 0x0F]));
            }
            return $s;
        case 2:  // delete a range
            return substr($s, 0, $at) . substr($s, $at + $g->int(1, 8));
        case 3:  // insert random bytes
            return substr($s, 0, $at) . $g->bytes($g->int(1, 6)) . substr($s, $at);
        case 4:  // duplicate a range
            $n = $g->int(1, 16);
            return substr($s, 0, $at) . substr($s, $at, $n) . substr($s, $at);
        case 5:  // truncate
            return substr($s, 0, $at);
        case 6:  // splice with another input
            return substr($s, 0, $at) . substr($other, $g->int(0, max(0, strlen($other) - 1)));
        case 7:  // a varint, possibly long or padded
            $v = $g->one([fz_varint($g->interesting_int()), "\xFF\xFF\xFF\xFF\x0F", "\x80\x80\x80\x80\x80\x00",
                "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", "\x80\x01", "\x00"]);
            return substr($s, 0, $at) . $v . substr($s, $at);
        case 8:  // a huge length prefix behind a length-delimited key
            return substr($s, 0, $at) . fz_key($g->int(1, 60), 2) . $g->one(["\xFF\xFF\xFF\xFF\x0F",
                "\xFF\xFF\xFF\xFF\x07", fz_varint($len + 1), fz_varint($len - $at)]) . substr($s, $at);
        case 9:  // add or subtract one from a byte (shifts lengths)
            if ($len) {
                $s[$at] = chr((ord($s[$at]) + $g->one([1, -1, 2, -2])) & 0xFF);
            }
            return $s;
        default:  // swap two ranges
            $b = $len ? $g->int(0, $len - 1) : 0;
            [$x, $y] = [min($at, $b), max($at, $b)];
            $n = $g->int(1, 8);
            return substr($s, 0, $x) . substr($s, $y, $n) . substr($s, $x + $n, max(0, $y - $x - $n)) .
                substr($s, $x, $n) . substr($s, $y + $n);
    }
}

// Ten bytes in a row with bit 7 set can form a tag longer than ten bytes. That once ended the process;
// such inputs are still kept only now and then, so that each seed gives the inputs it gave before.
function fz_has_overlong_run(string $s): bool
{
    return preg_match('/[\x80-\xFF]{10}/', $s) === 1;
}

// The encoding of a random message ('' when one of its strings is not UTF-8).
function fz_generated(FzGen $g, string $class): string
{
    try {
        return (string)Korvel::encode(fz_message($g, $class));
    } catch (KorvelInvalidByteSequenceException $e) {
        return '';
    }
}

function fz_input(FzGen $g, int $seed, int $i): array
{
    $classes = ['FzAll', 'FzAll', 'FzAll', 'FzSingle', 'FzWake', 'FzTyped', 'FzLeaf', 'FzNative', 'FzNative'];
    $class = $g->one($classes);
    for ($attempt = 0; ; $attempt++) {
        $kind = $g->int(1, 100);
        if ($kind <= 40) {
            $bytes = fz_generated($g, $class);
        } elseif ($kind <= 85) {
            $bytes = fz_wire($g, $class, 0);
        } elseif ($kind <= 90) {
            $bytes = fz_chain($g, $class);
        } else {
            $bytes = $g->bytes($g->int(0, 40));
        }
        $other = $g->chance(50) ? fz_wire($g, $class, 0, 4) : fz_generated($g, $class);
        for ($n = $g->one([0, 0, 1, 1, 1, 2, 3, 5]); $n > 0; $n--) {
            $bytes = fz_mutate($g, $bytes, $other);
        }
        if ($attempt >= 8 || !fz_has_overlong_run($bytes) || $g->chance(2)) {
            return [$class, $bytes];
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// What PHP code does with a decoded message.

function fz_walk_value(mixed $v, int $depth = 0): void
{
    if ($depth > 200) {
        return;
    }
    if ($v instanceof KorvelMessage) {
        foreach ($v as $k => $inner) {
            fz_walk_value($inner, $depth + 1);
        }
        $v->containerOf();
    } elseif (is_array($v)) {
        foreach ($v as $inner) {
            fz_walk_value($inner, $depth + 1);
        }
    }
}

function fz_unknown(KorvelMessage $m): void
{
    $set = $m->getUnknownFieldSet();
    if (!$set instanceof KorvelUnknownFieldSet) {
        return;
    }
    foreach ($set as $field) {
        $field->getNumber();
        switch ($field->getType()) {
            case 0:
                $field->getAsVarintList();
                break;
            case 1:
                $field->getAsDoubleList();
                $field->getAsFixed64List();
                break;
            case 2:
                $field->getAsLengthDelimitedList();
                break;
            case 5:
                $field->getAsFloatList();
                $field->getAsFixed32List();
                break;
        }
        $copy = clone $field;
        unset($copy);
    }
    $set->count();
    $copy = clone $set;
    unset($copy);
}

function fz_encode(KorvelMessage $m, ?string &$bytes): bool
{
    try {
        $bytes = Korvel::encode($m);
        return true;
    } catch (KorvelInvalidByteSequenceException $e) {
        $GLOBALS['stats']['invalid_utf8']++;
        return false;
    }
}

// toArray shows a repeated field whose elements are all left out (empty strings and bytes) as an empty
// list, and the encoder writes nothing for an empty bytes value: after a round trip such a field is
// absent. Lists that are empty are dropped before two arrays are compared.
function fz_norm(array $a): array
{
    foreach ($a as $k => $v) {
        if (is_array($v)) {
            $v = fz_norm($v);
            if ($v === [] && is_string($k)) {
                unset($a[$k]);
                continue;
            }
            $a[$k] = $v;
        }
    }
    return $a;
}

// protobuf's JSON form: printed, or refused with KorvelJsonException (a string that is not UTF-8); what
// prints reads back into a new message of the class, which prints the same text.
function fz_json(KorvelMessage $m, string $class): void
{
    try {
        $json = $m->serializeToJsonString();
    } catch (KorvelJsonException $e) {
        return;
    } catch (Throwable $e) {
        fz_problem('serializeToJsonString threw ' . get_class($e) . ': ' . $e->getMessage());
        return;
    }
    $back = new $class();
    try {
        $back->mergeFromJsonString($json);
    } catch (Throwable $e) {
        fz_problem('its JSON does not read back: ' . get_class($e) . ': ' . $e->getMessage() . ' json=' . $json);
        return;
    }
    $again = $back->serializeToJsonString();
    if ($again !== $json) {
        fz_problem('its JSON reads back to other JSON: ' . $json . ' then ' . $again);
    }
}

function fz_exercise(KorvelMessage $m, string $class): void
{
    $encoded = fz_encode($m, $bytes);

    $array = null;
    try {
        $array = $m->toArray();
    } catch (KorvelInvalidByteSequenceException $e) {
    }
    $m->jsonSerialize();
    fz_walk_value($m);
    fz_json($m, $class);

    // Accessors by name over every field.
    foreach ($GLOBALS['FZ_SCHEMA'][$class]['fields'] as $number => [$type, $name, $repeated]) {
        if ($class === 'FzAll' && isset(FZ_EXTENSIONS[$number])) {
            if ($m->hasExtension($name)) {
                $m->getExtension($name);
            }
            continue;
        }
        if ($m->has($name)) {
            $v = $m->get($name);
            if ($repeated && is_array($v) && $v) {
                $m->get($name, 0);
            }
        }
    }
    if ($class === 'FzAll' || $class === 'FzSingle') {
        fz_unknown($m);
    }

    // A decoded message holds at most one member of each oneof, and whichOneof() names it.
    $held = [];
    foreach ($GLOBALS['FZ_SCHEMA'][$class]['fields'] as $def) {
        if (isset($def['oneof'])) {
            $held[$def['oneof']] ??= [];
            if ($m->has($def[1])) {
                $held[$def['oneof']][] = $def[1];
            }
        }
    }
    foreach ($held as $oneof => $names) {
        $which = $m->whichOneof($oneof);
        if (count($names) > 1 || $which !== ($names[0] ?? '')) {
            fz_problem("oneof $oneof: whichOneof() gives '$which', members holding values: " . implode(', ', $names));
        }
    }

    // Clones and merges.
    $c = clone $m;
    $c->mergeFrom($m);
    $fresh = new $class();
    $fresh->mergeFrom($m);
    fz_encode($c, $ignored);
    fz_encode($fresh, $ignored);
    unset($c, $fresh);

    // The re-encoding decodes again and re-encodes to the same bytes.
    if (!$encoded || $bytes === null) {
        return;
    }
    try {
        $again = Korvel::decode($class, $bytes);
    } catch (Throwable $e) {
        fz_problem('re-encoding does not decode: ' . get_class($e) . ': ' . $e->getMessage() .
            ($e->getPrevious() ? ' (' . $e->getPrevious()->getMessage() . ')' : '') . ' reencoded=' . bin2hex($bytes));
        return;
    }
    try {
        $bytes2 = Korvel::encode($again);
    } catch (Throwable $e) {
        fz_problem('re-decoded message does not encode: ' . get_class($e) . ': ' . $e->getMessage());
        return;
    }
    if ($bytes2 !== $bytes) {
        fz_problem('re-encoding differs: ' . bin2hex($bytes) . ' then ' . bin2hex((string)$bytes2));
        return;
    }
    if ($array !== null && serialize(fz_norm($again->toArray())) !== serialize(fz_norm($array))) {
        fz_problem('toArray differs after a round trip: ' . bin2hex($bytes));
    }
}

// ---------------------------------------------------------------------------------------------------

for ($i = $from; $i < $to; $i++) {
    $g = new FzGen($seed * 1000003 + $i);
    [$class, $bytes] = fz_input($g, $seed, $i);
    fz_begin_input($i, $class, $bytes);
    $stats['last'] = $i;
    try {
        $m = Korvel::decode($class, $bytes);
    } catch (KorvelInvalidProtocolBufferException $e) {
        $stats['rejected']++;
        $p = $e->getPrevious();
        if ($p instanceof TypeError || $p instanceof Error) {
            $stats['refused_by_type']++;
        } elseif ($p !== null && !$p instanceof KorvelInvalidProtocolBufferException) {
            fz_problem('decode failed with ' . get_class($p) . ': ' . $p->getMessage());
        }
        continue;
    } catch (Throwable $e) {
        fz_problem('decode threw ' . get_class($e) . ': ' . $e->getMessage());
        continue;
    }
    $stats['decoded']++;
    try {
        fz_exercise($m, $class);
    } catch (Throwable $e) {
        fz_problem('exercise threw ' . get_class($e) . ': ' . $e->getMessage() . ' at ' . $e->getLine());
    }
    unset($m);
}
$current = null;
$stats['done'] = 1;
