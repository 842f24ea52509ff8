<?php
// Readers that touch every field of a decoded message once, recursively, generated from BENCH_SCHEMA for
// each way of reading (so that a lazy decoder pays for what it skipped), and the canonical form of decoded
// values that the benchmark compares across peers.

// Reading style => how one field is read from $m, and whether numbers arrive as texts that user code
// converts to their PHP type ((int), (float)) as it would to compute with them.
const BENCH_READ_STYLES = [
    'get' => ['scalar' => '$m->get(\'%s\')', 'list' => '$m->get(\'%s\')', 'convert' => true],     // korvel get(), texts
    'native' => ['scalar' => '$m->get(\'%s\')', 'list' => '$m->get(\'%s\')', 'convert' => false], // korvel get(), native values
    'getter' => ['scalar' => '$m->get%2$s()', 'list' => '$m->get%2$s()', 'convert' => true],      // __call getters, texts
    'pbgetter' => ['scalar' => '$m->get%2$s()', 'list' => '$m->get%2$s()', 'convert' => false],   // getters of native values
    'array' => ['scalar' => '$m[\'%s\']', 'list' => '$m[\'%s\']', 'convert' => false],             // arrays with every key
    'toarray' => ['scalar' => '($m[\'%s\'] ?? null)', 'list' => '($m[\'%s\'] ?? [])', 'convert' => false],  // arrays without defaults
];

// The conversion user code applies to a value of this type read as a text.
function bench_convert(string $type, string $expr): string
{
    return match ($type) {
        'int32', 'int64' => "(int)$expr",
        'double' => "(float)$expr",
        default => $expr,
    };
}

// PHP source of the reader functions bench_read_STYLE_MESSAGE($m): int (the number of values read).
function bench_reader_source(): string
{
    $src = "<?php\n";
    foreach (BENCH_READ_STYLES as $style => $forms) {
        foreach (array_keys(BENCH_SCHEMA) as $message) {
            $src .= "function bench_read_{$style}_{$message}(\$m): int\n{\n    \$n = 0;\n";
            foreach (bench_fields($message) as [$name, $type, $repeated, , $sub]) {
                $expr = sprintf($forms[$repeated ? 'list' : 'scalar'], $name, bench_camel($name));
                $value = $forms['convert'] ? bench_convert($type, '$e') : '$e';
                if ($repeated && $type === 'message') {
                    $src .= "    foreach ($expr as \$e) {\n        \$n += bench_read_{$style}_{$sub}(\$e);\n    }\n";
                } elseif ($repeated) {
                    $src .= "    foreach ($expr as \$e) {\n        \$v = $value;\n        \$n++;\n    }\n";
                } elseif ($type === 'message') {
                    $src .= "    \$e = $expr;\n    if (\$e !== null) {\n        \$n += bench_read_{$style}_{$sub}(\$e);\n    }\n";
                } else {
                    $src .= "    \$e = $expr;\n    \$v = $value;\n    \$n++;\n";
                }
            }
            $src .= "    return \$n;\n}\n\n";
        }
    }
    return $src;
}

function bench_load_readers(): void
{
    static $done = false;
    if (!$done) {
        eval(substr(bench_reader_source(), strlen("<?php\n")));
        $done = true;
    }
}

// The canonical text of a decoded message, read in `style`: one line per value in schema order, proto3
// defaults for what is not set, numbers by value whatever their PHP type (korvel gives strings), doubles
// by their bits, strings in hex. bench/cpp/peer.cc prints the same form from C++.
function bench_canonical(string $style, string $message, $m): string
{
    $out = "{\n";
    foreach (bench_fields($message) as [$name, $type, $repeated]) {
        $v = match ($style) {
            'get', 'native' => $m->get($name),
            'getter', 'pbgetter' => $m->{'get' . bench_camel($name)}(),
            'array', 'toarray' => $m[$name] ?? null,
        };
        if ($repeated) {
            $out .= "[\n";
            foreach ($v ?? [] as $e) {
                $out .= bench_canonical_value($style, $type, $e, BENCH_SCHEMA_SUB[$message][$name] ?? null);
            }
            $out .= "]\n";
        } else {
            $out .= bench_canonical_value($style, $type, $v, BENCH_SCHEMA_SUB[$message][$name] ?? null);
        }
    }
    return $out . "}\n";
}

function bench_canonical_value(string $style, string $type, $v, ?string $sub): string
{
    switch ($type) {
        case 'message':
            return $v === null ? "null\n" : bench_canonical($style, $sub, $v);
        case 'int32':
        case 'int64':
            if (!is_int($v) && !is_string($v) && $v !== null) {
                return 'bad-int ' . gettype($v) . "\n";
            }
            return 'i:' . (int)($v ?? 0) . "\n";
        case 'double':
            if (!is_float($v) && !is_string($v) && !is_int($v) && $v !== null) {
                return 'bad-double ' . gettype($v) . "\n";
            }
            return 'd:' . bin2hex(pack('E', (float)($v ?? 0.0))) . "\n";
        case 'bool':
            return 'b:' . (($v ?? false) ? 1 : 0) . "\n";
        case 'string':
            return 's:' . bin2hex((string)($v ?? '')) . "\n";
    }
    return "bad-type $type\n";
}

// Message => field => message type of its message fields.
define('BENCH_SCHEMA_SUB', (function () {
    $out = [];
    foreach (BENCH_SCHEMA as $message => $fields) {
        foreach ($fields as $f) {
            if (isset($f[4])) {
                $out[$message][$f[1]] = $f[4];
            }
        }
    }
    return $out;
})());
