<?php
// The benchmark workloads, defined once: the message schemas (the same as bench/proto/bench.proto), the
// korvel message classes built from them with the descriptor builder, and the plain PHP arrays of the
// data that every peer starts from.

// Message name => list of [number, name, type, flags, message type]. Flags: 'repeated', 'packed'.
const BENCH_SCHEMA = [
    'Phone' => [
        [1, 'number', 'string'],
        [2, 'type', 'int32'],
    ],
    'Person' => [
        [1, 'id', 'int32'],
        [2, 'name', 'string'],
        [3, 'email', 'string'],
        [4, 'phones', 'message', ['repeated'], 'Phone'],
        [5, 'created_at', 'int64'],
        [6, 'score', 'double'],
        [7, 'active', 'bool'],
        [8, 'tags', 'int32', ['repeated', 'packed']],
    ],
    'AddressBook' => [
        [1, 'people', 'message', ['repeated'], 'Person'],
    ],
    'Series' => [
        [1, 'ts', 'int64', ['repeated', 'packed']],
        [2, 'values', 'double', ['repeated', 'packed']],
    ],
    'Lines' => [
        [1, 'lines', 'string', ['repeated']],
    ],
];

// Workload => top-level message.
const BENCH_WORKLOADS = [
    'W1 person' => 'Person',
    'W2 book' => 'AddressBook',
    'W3 series' => 'Series',
    'W3 prices' => 'Series',
    'W4 lines' => 'Lines',
];

// Workload => stem of its files in the run folder (the C++ peer reads them by these names).
const BENCH_STEMS = ['W1 person' => 'w1', 'W2 book' => 'w2', 'W3 series' => 'w3', 'W3 prices' => 'w5', 'W4 lines' => 'w4'];

// The class prefixes: Bench* keep decoded numbers as texts (korvel's default), BenchN* as PHP integers and
// floats (the native_values message option).
const BENCH_TEXT = 'Bench';
const BENCH_NATIVE = 'BenchN';

const BENCH_KORVEL_TYPES = [
    'int32' => Korvel::TYPE_INT32,
    'int64' => Korvel::TYPE_INT64,
    'double' => Korvel::TYPE_DOUBLE,
    'bool' => Korvel::TYPE_BOOL,
    'string' => Korvel::TYPE_STRING,
    'message' => Korvel::TYPE_MESSAGE,
];

// The fields of a schema message as [name, type, repeated, packed, message type].
function bench_fields(string $message): array
{
    $out = [];
    foreach (BENCH_SCHEMA[$message] as $f) {
        $flags = $f[3] ?? [];
        $out[] = [$f[1], $f[2], in_array('repeated', $flags, true), in_array('packed', $flags, true), $f[4] ?? null];
    }
    return $out;
}

// The korvel descriptor of a schema message, compiled once per request, for the classes of `prefix`.
function bench_descriptor(string $message, string $prefix = BENCH_TEXT): KorvelDescriptor
{
    $b = new KorvelDescriptorBuilder();
    $b->setName($message);
    foreach (BENCH_SCHEMA[$message] as $f) {
        $flags = $f[3] ?? [];
        $repeated = in_array('repeated', $flags, true);
        $settings = [
            'type' => BENCH_KORVEL_TYPES[$f[2]],
            'name' => $f[1],
            'required' => false,
            'optional' => !$repeated,
            'repeated' => $repeated,
            'packable' => in_array('packed', $flags, true),
            'default' => null,
        ];
        if (isset($f[4])) {
            $settings['message'] = $prefix . $f[4];
        }
        $b->addField($f[0], new KorvelFieldDescriptor($settings));
    }
    if ($prefix === BENCH_NATIVE) {
        $b->getOptions()->getExtension('php')->setNativeValues(true);
    }
    return $b->build();
}

// The message classes of both prefixes: one protected property per field, arrays for repeated ones.
foreach ([BENCH_TEXT, BENCH_NATIVE] as $prefix) {
    foreach (BENCH_SCHEMA as $message => $fields) {
        $props = '';
        foreach ($fields as $f) {
            $props .= "    protected \${$f[1]}" . (in_array('repeated', $f[3] ?? [], true) ? ' = []' : '') . ";\n";
        }
        eval("class $prefix$message extends KorvelMessage\n{\n$props" .
             "    public static function getDescriptor()\n    {\n        static \$d;\n" .
             "        return \$d ??= bench_descriptor('$message', '$prefix');\n    }\n}\n");
    }
}

// ---- the data, as plain PHP arrays (every field present) ----

function bench_person_array(int $i): array
{
    $phones = [];
    for ($p = 0; $p < 3; $p++) {
        $phones[] = ['number' => sprintf('+1-555-%05d', ($i * 3 + $p) % 100000), 'type' => $p];
    }
    $tags = [];
    for ($t = 0; $t < 8; $t++) {
        $tags[] = 1 + (($i * 37 + $t * 41) % 300);
    }
    return [
        'id' => 12345 + $i,
        'name' => sprintf('Person %05d', $i % 100000),
        'email' => sprintf('p%05d@mail.example.test', $i % 100000),
        'phones' => $phones,
        'created_at' => 1700000000123 + $i,
        'score' => 98.25 + $i / 4,
        'active' => $i % 5 !== 4,
        'tags' => $tags,
    ];
}

// Workload => plain array of its top-level message.
function bench_data(): array
{
    $book = ['people' => []];
    for ($i = 0; $i < 1000; $i++) {
        $book['people'][] = bench_person_array($i);
    }
    $series = ['ts' => [], 'values' => []];
    for ($i = 0; $i < 10000; $i++) {
        $series['ts'][] = 1700000000000 + $i * 1000;
        $series['values'][] = sin($i / 100) * 1000 + $i / 7;
    }
    // The same series with prices: short decimals, whose shortest texts have three or four digits.
    $prices = ['ts' => $series['ts'], 'values' => []];
    for ($j = 0; $j < 10000; $j++) {
        $prices['values'][] = 20.0 + ($j % 977) * 0.01;
    }
    $lines = ['lines' => []];
    for ($i = 0; $i < 1000; $i++) {
        $lines['lines'][] = substr(str_repeat(sprintf('line %06d ', $i), 10), 0, 100);
    }
    return [
        'W1 person' => bench_person_array(0),
        'W2 book' => $book,
        'W3 series' => $series,
        'W3 prices' => $prices,
        'W4 lines' => $lines,
    ];
}

// The array as a proto3 message holds it: singular scalars at their default value (0, 0.0, false, '')
// are not set, so they are not written (korvel writes every value that is set).
function bench_proto3_array(string $message, array $data): array
{
    $out = [];
    foreach (bench_fields($message) as [$name, $type, $repeated, , $sub]) {
        if (!array_key_exists($name, $data)) {
            continue;
        }
        $v = $data[$name];
        if ($type === 'message') {
            $v = $repeated ? array_map(fn($e) => bench_proto3_array($sub, $e), $v) : bench_proto3_array($sub, $v);
        } elseif (!$repeated && ($v === 0 || $v === 0.0 || $v === false || $v === '')) {
            continue;
        }
        $out[$name] = $v;
    }
    return $out;
}

function bench_korvel_object(string $message, array $data, string $prefix = BENCH_TEXT): KorvelMessage
{
    $class = $prefix . $message;
    return new $class(bench_proto3_array($message, $data));
}

// The protoc-generated (Google runtime) object of the same data, built through its setters.
function bench_google_object(string $message, array $data): object
{
    $class = 'BenchPb\\' . $message;
    $m = new $class();
    foreach (bench_fields($message) as [$name, $type, $repeated, , $sub]) {
        $v = $data[$name];
        if ($type === 'message') {
            $v = $repeated ? array_map(fn($e) => bench_google_object($sub, $e), $v) : bench_google_object($sub, $v);
        }
        $m->{'set' . bench_camel($name)}($v);
    }
    return $m;
}

function bench_camel(string $name): string
{
    return str_replace('_', '', ucwords($name, '_'));
}
