<?php
// The benchmark driver (run through bench/run.sh): checks that every peer writes and reads the same
// data, times encode and decode-plus-read-all per workload and peer, measures the peak memory of one W2
// decode per peer and korvel's instructions per operation, and prints the tables in Markdown.
//   options: --seconds=S (least time of one repetition, 0.3)  --reps=N (5)  --no-memory  --no-callgrind
//            --markdown=FILE (also write the tables there)
require __DIR__ . '/common.php';

$opt = getopt('', ['seconds:', 'reps:', 'no-memory', 'no-callgrind', 'markdown:']);
$seconds = (float)($opt['seconds'] ?? 0.3);
$reps = max(1, (int)($opt['reps'] ?? 5));
$out = getenv('BENCH_OUT') ?: die("bench: BENCH_OUT not set (run bench/run.sh)\n");
$php = getenv('BENCH_PHP') ?: die("bench: BENCH_PHP not set\n");
$cpp = getenv('BENCH_CPP_PEER') ?: die("bench: BENCH_CPP_PEER not set\n");
bench_load_readers();

function note(string $s): void
{
    fwrite(STDERR, $s . "\n");
}

function sh(string $cmd): string
{
    exec($cmd . ' 2>&1', $lines, $rc);
    if ($rc !== 0) {
        fwrite(STDERR, implode("\n", $lines) . "\nbench: command failed ($rc): $cmd\n");
        exit(1);
    }
    return implode("\n", $lines);
}

// Operations per second of each operation: the median of `reps` repetitions of at least `seconds` each.
// An operation is a closure that runs its work n times in a plain loop, so that neither the clock nor a
// closure call per operation weighs on fast operations; one that prepares each run of its work (fresh
// input) times the work itself and returns the nanoseconds it took. The operations take turns, one
// repetition each per round, so that all of them see the machine in the same state: on a shared machine
// the load changes during a run, and the ratios between peers are what counts.
function bench_run_op(callable $op, int $n): float
{
    $t = hrtime(true);
    $took = $op($n);
    return $took === null ? (float)(hrtime(true) - $t) : (float)$took;
}

function bench_rates(array $ops, float $seconds, int $reps): array
{
    // Batch sizes that take about 5 ms, found while warming up (untimed: the first runs of an operation
    // pay for caches, the allocator's fresh pages and the processor's clock ramping up).
    $batch = [];
    foreach ($ops as $key => $op) {
        $n = 1;
        $start = hrtime(true);
        do {
            if (bench_run_op($op, $n) < 5e6) {
                $n *= 2;
            }
        } while (hrtime(true) - $start < 1e8);
        $batch[$key] = $n;
    }
    $rates = [];
    for ($r = 0; $r < $reps; $r++) {
        foreach ($ops as $key => $op) {
            $count = 0;
            $timed = 0.0;
            $start = hrtime(true);
            do {
                $timed += bench_run_op($op, $batch[$key]);
                $count += $batch[$key];
            } while ((hrtime(true) - $start) / 1e9 < $seconds);
            $rates[$key][] = $count / ($timed / 1e9);
        }
    }
    $out = [];
    foreach ($rates as $key => $list) {
        sort($list);
        $out[$key] = $list[intdiv(count($list), 2)];
    }
    return $out;
}

// ---- 1. the same bytes and the same values everywhere ----

const BENCH_EXPECTED_SIZE = ['W1 person' => 127, 'W4 lines' => 102000];

$W = [];
$failures = [];
foreach (BENCH_WORKLOADS as $workload => $message) {
    $w = bench_prepare($workload);
    $w['file'] = "$out/" . BENCH_STEMS[$workload];
    file_put_contents($w['file'] . '.bin', $w['bytes']['korvel']);
    foreach ($w['bytes'] as $peer => $bytes) {
        file_put_contents($w['file'] . ".$peer", $bytes);
    }
    $W[$workload] = $w;
}
sh(escapeshellarg($cpp) . ' check ' . escapeshellarg($out));

foreach ($W as $workload => $w) {
    $message = $w['message'];
    $class = $w['class'];
    $k = $w['bytes']['korvel'];
    if (isset(BENCH_EXPECTED_SIZE[$workload]) && strlen($k) !== BENCH_EXPECTED_SIZE[$workload]) {
        $failures[] = "$workload: korvel wrote " . strlen($k) . ' bytes, the workload is ' . BENCH_EXPECTED_SIZE[$workload];
    }
    if ($w['generated']->serializeToString() !== $k) {
        $failures[] = "$workload: korvel's generated classes write other bytes";
    }
    if ($w['bytes']['google'] !== $k) {
        $failures[] = "$workload: Google's runtime and korvel write different bytes";
    }
    if (file_get_contents($w['file'] . '.cpp.bin') !== $k) {
        $failures[] = "$workload: C++ and korvel write different bytes";
    }
    $ref = bench_canonical('array', $message, $w['data']);
    $seen = [
        'korvel native get()' => bench_canonical('native', $message, Korvel::decode(BENCH_NATIVE . $message, $k)),
        'korvel get()' => bench_canonical('get', $message, Korvel::decode($class, $k)),
        'korvel getX()' => bench_canonical('getter', $message, Korvel::decode($class, $k)),
        'korvel toArray()' => bench_canonical('toarray', $message, Korvel::decode($class, $k)->toArray()),
        'google' => bench_canonical('pbgetter', $message, bench_decode_once('google', $message, $k)),
        'korvel generated getters' => bench_canonical('pbgetter', $message, bench_decode_once('generated', $message, $k)),
        'C++' => file_get_contents($w['file'] . '.cpp.canon'),
    ];
    foreach (bench_array_formats() as $peer => [, $dec]) {
        $seen[$peer] = bench_canonical('array', $message, $dec($w['bytes'][$peer]));
    }
    foreach ($seen as $peer => $canon) {
        if ($canon !== $ref) {
            $a = explode("\n", $ref);
            $b = explode("\n", $canon);
            $line = 0;
            while ($line < count($a) && ($a[$line] ?? null) === ($b[$line] ?? null)) {
                $line++;
            }
            $failures[] = sprintf("%s: %s reads other values (line %d: expected %s, got %s)", $workload, $peer,
                                  $line + 1, $a[$line] ?? 'end', $b[$line] ?? 'end');
        }
    }
    // Every reader touches the same number of values.
    $counts = [
        ("bench_read_native_$message")(Korvel::decode(BENCH_NATIVE . $message, $k)),
        ("bench_read_get_$message")(Korvel::decode($class, $k)),
        ("bench_read_getter_$message")(Korvel::decode($class, $k)),
        ("bench_read_toarray_$message")(Korvel::decode($class, $k)->toArray()),
        ("bench_read_pbgetter_$message")(bench_decode_once('google', $message, $k)),
        ("bench_read_array_$message")($w['data']),
    ];
    if (count(array_unique($counts)) !== 1) {
        $failures[] = "$workload: the readers read different numbers of values: " . implode(', ', $counts);
    }
}
if ($failures) {
    fwrite(STDERR, "bench: the peers disagree:\n  " . implode("\n  ", $failures) . "\n");
    exit(1);
}
note('bench: checked: byte-identical wire data (korvel, Google PHP, C++) and equal read values (all peers)');

// ---- 2. throughput ----

$rows = [];  // workload => peer => [bytes, decode op/s, encode op/s]
foreach ($W as $workload => $w) {
    $message = $w['message'];
    $class = $w['class'];
    $k = $w['bytes']['korvel'];
    $obj = $w['korvel'];
    $g = $w['google'];
    $data = $w['data'];
    $get = "bench_read_get_$message";
    $native = "bench_read_native_$message";
    $nclass = BENCH_NATIVE . $message;
    $pbget = "bench_read_pbgetter_$message";
    $call = "bench_read_getter_$message";
    $toarr = "bench_read_toarray_$message";
    $plain = "bench_read_array_$message";
    $gclass = 'BenchPb\\' . $message;
    $kgclass = 'KorvelGen\\BenchPb\\' . $message;
    $kg = $w['generated'];
    note("bench: timing $workload");
    $jk = $w['bytes']['json'];
    $sk = $w['bytes']['serialize'];
    $ik = $w['bytes']['igbinary'];
    $mk = $w['bytes']['msgpack'];
    $ops = [
        'korvel native get()|dec' => function ($n) use ($native, $nclass, $k) {
            for ($i = 0; $i < $n; $i++) {
                $native(Korvel::decode($nclass, $k));
            }
        },
        'korvel native get()|enc' => function ($n) use ($obj) {
            for ($i = 0; $i < $n; $i++) {
                Korvel::encode($obj);
            }
        },
        'korvel get(), texts (int)/(float)|dec' => function ($n) use ($get, $class, $k) {
            for ($i = 0; $i < $n; $i++) {
                $get(Korvel::decode($class, $k));
            }
        },
        'korvel getX() (__call), texts (int)/(float)|dec' => function ($n) use ($call, $class, $k) {
            for ($i = 0; $i < $n; $i++) {
                $call(Korvel::decode($class, $k));
            }
        },
        'korvel generated getters (api=protobuf)|dec' => function ($n) use ($kgclass, $k, $pbget) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $kgclass();
                $m->mergeFromString($k);
                $pbget($m);
            }
        },
        'korvel generated getters (api=protobuf)|enc' => function ($n) use ($kg) {
            for ($i = 0; $i < $n; $i++) {
                $kg->serializeToString();
            }
        },
        'korvel generated, decode only|dec' => function ($n) use ($kgclass, $k) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $kgclass();
                $m->mergeFromString($k);
            }
        },
        'korvel toArray()|dec' => function ($n) use ($toarr, $class, $k) {
            for ($i = 0; $i < $n; $i++) {
                $toarr(Korvel::decode($class, $k)->toArray());
            }
        },
        'korvel decode only, nothing read|dec' => function ($n) use ($class, $k) {
            for ($i = 0; $i < $n; $i++) {
                Korvel::decode($class, $k);
            }
        },
        'Google PHP runtime|dec' => function ($n) use ($gclass, $k, $pbget) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $gclass();
                $m->mergeFromString($k);
                $pbget($m);
            }
        },
        'Google PHP runtime|enc' => function ($n) use ($g) {
            for ($i = 0; $i < $n; $i++) {
                $g->serializeToString();
            }
        },
        'json_encode/decode|dec' => function ($n) use ($plain, $jk) {
            for ($i = 0; $i < $n; $i++) {
                $plain(json_decode($jk, true));
            }
        },
        'json_encode/decode|enc' => function ($n) use ($data) {
            for ($i = 0; $i < $n; $i++) {
                json_encode($data);
            }
        },
        'serialize|dec' => function ($n) use ($plain, $sk) {
            for ($i = 0; $i < $n; $i++) {
                $plain(unserialize($sk));
            }
        },
        'serialize|enc' => function ($n) use ($data) {
            for ($i = 0; $i < $n; $i++) {
                serialize($data);
            }
        },
        'igbinary|dec' => function ($n) use ($plain, $ik) {
            for ($i = 0; $i < $n; $i++) {
                $plain(igbinary_unserialize($ik));
            }
        },
        'igbinary|enc' => function ($n) use ($data) {
            for ($i = 0; $i < $n; $i++) {
                igbinary_serialize($data);
            }
        },
        'msgpack|dec' => function ($n) use ($plain, $mk) {
            for ($i = 0; $i < $n; $i++) {
                $plain(msgpack_unpack($mk));
            }
        },
        'msgpack|enc' => function ($n) use ($data) {
            for ($i = 0; $i < $n; $i++) {
                msgpack_pack($data);
            }
        },
    ];
    if ($workload === 'W4 lines') {
        // Strings korvel has checked once carry the engine's valid-UTF-8 mark and are not checked again:
        // this row encodes messages whose strings are new (decoded just before, untimed).
        $ops['korvel encode, fresh strings|enc'] = function ($n) use ($class, $k) {
            $took = 0;
            for ($i = 0; $i < $n; $i++) {
                $m = Korvel::decode($class, $k);
                $t = hrtime(true);
                Korvel::encode($m);
                $took += hrtime(true) - $t;
            }
            return $took;
        };
    }
    $sizes = ['korvel generated getters (api=protobuf)' => strlen($k), 'korvel native get()' => strlen($k),
              'korvel get(), texts (int)/(float)' => strlen($k),
              'korvel getX() (__call), texts (int)/(float)' => strlen($k), 'korvel toArray()' => strlen($k),
              'korvel decode only, nothing read' => strlen($k), 'korvel generated, decode only' => strlen($k),
              'Google PHP runtime' => strlen($k),
              'json_encode/decode' => strlen($jk), 'serialize' => strlen($sk), 'igbinary' => strlen($ik),
              'msgpack' => strlen($mk)];
    if ($workload === 'W4 lines') {
        $sizes = array_slice($sizes, 0, 1) + ['korvel encode, fresh strings' => strlen($k)] + $sizes;
    }
    $rates = bench_rates($ops, $seconds, $reps);
    foreach ($sizes as $label => $size) {
        $rows[$workload][$label] = [$size, $rates["$label|dec"] ?? null, $rates["$label|enc"] ?? null];
    }
}
note('bench: timing C++');
$cppRates = [];
foreach (explode("\n", sh(escapeshellarg($cpp) . " time " . escapeshellarg($out) . " $seconds $reps")) as $line) {
    [$wn, $op, $rate] = explode(' ', $line);
    $cppRates[$wn][$op] = (float)$rate;
}
foreach ($W as $workload => $w) {
    $stem = BENCH_STEMS[$workload];
    $rows[$workload]['C++ libprotobuf'] = [strlen($w['bytes']['korvel']), $cppRates[$stem]['decode'],
                                           $cppRates[$stem]['encode']];
}

// ---- 3. memory of one W2 decode, one process per peer ----

$memory = [];
if (!isset($opt['no-memory'])) {
    note('bench: memory');
    foreach (['generated', 'korvel native', 'korvel', 'google', 'json', 'serialize', 'igbinary', 'msgpack'] as $peer) {
        $file = $W['W2 book']['file'] . '.' . (in_array($peer, ['generated', 'korvel native'], true) ? 'korvel' : $peer);
        $memory[$peer] = json_decode(sh("$php " . escapeshellarg(__DIR__ . '/memory.php') . ' ' . escapeshellarg($peer) . ' ' . escapeshellarg($file)), true);
    }
    $memory['C++'] = ['peak' => null, 'rss' => (int)sh(escapeshellarg($cpp) . ' memory ' . escapeshellarg($W['W2 book']['file'] . '.bin')), 'held' => null];
}

// ---- 4. instructions per operation under callgrind ----

const BENCH_INSTR_OPS = ['encode', 'encode-fresh', 'decode', 'decode-pb', 'decode-native', 'decode-get', 'decode-call', 'decode-toarray',
                         'json-encode', 'json-decode'];
const BENCH_INSTR_N = ['W1 person' => [20, 220], 'W2 book' => [1, 3], 'W3 series' => [1, 5], 'W3 prices' => [1, 5],
                       'W4 lines' => [10, 60]];
$instr = [];
if (!isset($opt['no-callgrind'])) {
    note('bench: callgrind');
    $jobs = [];
    foreach (BENCH_WORKLOADS as $workload => $message) {
        foreach (BENCH_INSTR_OPS as $op) {
            foreach (BENCH_INSTR_N[$workload] as $n) {
                $jobs[] = [$workload, $op, $n];
            }
        }
    }
    $counts = [];
    $running = [];
    while ($jobs || $running) {
        while ($jobs && count($running) < 4) {
            [$workload, $op, $n] = array_shift($jobs);
            $cmd = "valgrind --tool=callgrind --callgrind-out-file=/dev/null $php " .
                   escapeshellarg(__DIR__ . '/instr.php') . ' ' . escapeshellarg($workload) . " $op $n";
            $p = proc_open($cmd, [0 => ['file', '/dev/null', 'r'], 1 => ['file', '/dev/null', 'w'], 2 => ['pipe', 'w']], $pipes,
                           null, ['USE_ZEND_ALLOC' => '1'] + getenv());
            $running[] = [$p, $pipes[2], $workload, $op, $n];
        }
        foreach ($running as $i => [$p, $err, $workload, $op, $n]) {
            if (!proc_get_status($p)['running']) {
                $text = stream_get_contents($err);
                fclose($err);
                proc_close($p);
                if (!preg_match('/Collected : (\d+)/', $text, $m)) {
                    fwrite(STDERR, "bench: callgrind of $workload $op failed:\n$text\n");
                    exit(1);
                }
                $counts[$workload][$op][$n] = (int)$m[1];
                unset($running[$i]);
            }
        }
        usleep(20000);
    }
    foreach ($counts as $workload => $ops) {
        [$n1, $n2] = BENCH_INSTR_N[$workload];
        foreach ($ops as $op => $c) {
            $instr[$workload][$op] = ($c[$n2] - $c[$n1]) / ($n2 - $n1);
        }
    }
}

// ---- 5. the tables ----

function num(?float $v, int $dec = 0): string
{
    return $v === null ? '–' : number_format($v, $dec, '.', ',');
}

function ratio(?float $a, ?float $b): string
{
    if ($a === null || $b === null || $b == 0) {
        return '–';
    }
    $r = $a / $b;
    return ($r >= 100 ? number_format($r, 0) : number_format($r, 2)) . '×';
}

$md = [];
$md[] = sprintf('Median of %d repetitions of at least %.2f s; PHP %s (CLI, no opcache); korvel built -O2; %s.',
                $reps, $seconds, PHP_VERSION, trim(sh('nproc')) . ' cores');
$md[] = '';
$md[] = '| workload | peer | bytes | decode + read all op/s | MB/s | korvel ÷ peer | encode op/s | MB/s | korvel ÷ peer |';
$md[] = '|---|---|--:|--:|--:|--:|--:|--:|--:|';
foreach ($rows as $workload => $peers) {
    $kd = $peers['korvel generated getters (api=protobuf)'][1];
    $ke = $peers['korvel generated getters (api=protobuf)'][2];
    foreach ($peers as $peer => [$bytes, $dec, $enc]) {
        $top = $peer === 'korvel generated getters (api=protobuf)';
        $md[] = sprintf('| %s | %s | %s | %s | %s | %s | %s | %s | %s |', $workload, $peer, num($bytes),
                        num($dec), $dec === null ? '–' : num($dec * $bytes / 1e6, 1), $top || $dec === null ? '' : ratio($kd, $dec),
                        num($enc), $enc === null ? '–' : num($enc * $bytes / 1e6, 1),
                        $top || $enc === null ? '' : ratio($ke, $enc));
    }
}

// The targets, as ratios to peers measured in the same run. The decode and encode targets stand for
// 2.0× and 1.5× (1.2× on W4) protobuf's C extension for PHP, through the ratios of json_decode and
// json_encode to that extension measured beside it.
$decodeTarget = ['W1 person' => 1.45, 'W2 book' => 1.95, 'W3 prices' => 1.7, 'W4 lines' => 3.1];
$encodeTarget = ['W1 person' => 5.2, 'W2 book' => 5.25, 'W3 series' => 30, 'W4 lines' => 13];
$instrNote = function (string $workload, string $op, string $peerOp) use ($instr): string {
    if (!isset($instr[$workload][$op])) {
        return '';
    }
    $k = $instr[$workload][$op];
    if ($op === 'encode-fresh') {
        $k -= $instr[$workload]['decode'];
    }
    return sprintf('%s vs %s instructions per op', num($k), num($instr[$workload][$peerOp]));
};
$targets = [];
foreach ($rows as $workload => $peers) {
    $k = $peers['korvel generated getters (api=protobuf)'];
    // W4 encodes against its peers with fresh strings: the same strings encoded again skip the check.
    $enc = $workload === 'W4 lines' ? $peers['korvel encode, fresh strings'][2] : $k[2];
    $encOp = $workload === 'W4 lines' ? 'encode-fresh' : 'encode';
    if (isset($decodeTarget[$workload])) {
        $targets[] = ["decode + read (generated getters, native values) ≥ {$decodeTarget[$workload]}× json_decode", $workload,
                      $k[1] / $peers['json_encode/decode'][1], $decodeTarget[$workload],
                      $instrNote($workload, 'decode-pb', 'json-decode')];
    }
    if (isset($encodeTarget[$workload])) {
        $targets[] = ["encode ≥ {$encodeTarget[$workload]}× json_encode" . ($workload === 'W4 lines' ? ' (fresh strings)' : ''),
                      $workload, $enc / $peers['json_encode/decode'][2], $encodeTarget[$workload],
                      $instrNote($workload, $encOp, 'json-encode')];
    }
    if ($workload === 'W4 lines') {
        $targets[] = ["encode ≥ 13× json_encode (the same strings again)", $workload,
                      $k[2] / $peers['json_encode/decode'][2], 13, $instrNote($workload, 'encode', 'json-encode')];
    }
    $targets[] = ['decode + read ≥ 50× Google PHP runtime', $workload, $k[1] / $peers['Google PHP runtime'][1], 50, ''];
    $targets[] = ['encode ≥ 50× Google PHP runtime', $workload, $enc / $peers['Google PHP runtime'][2], 50, ''];
    $text = $peers['korvel get(), texts (int)/(float)'];
    $targets[] = ['decode + read: generated getters faster than get() on texts', $workload, $k[1] / $text[1], 1, ''];
    if ($workload === 'W3 series') {
        $targets[] = ['decode: generated (native values) ≥ 3× decode of number texts', $workload,
                      $peers['korvel generated, decode only'][1] / $peers['korvel decode only, nothing read'][1], 3, ''];
    }
    $targets[] = ['encode faster than igbinary', $workload, $enc / $peers['igbinary'][2], 1, ''];
    $targets[] = ['encode faster than msgpack', $workload, $enc / $peers['msgpack'][2], 1, ''];
}
$md[] = '';
$md[] = '| target | workload | korvel ratio | required | met | measurement |';
$md[] = '|---|---|--:|--:|:-:|---|';
foreach ($targets as [$what, $workload, $r, $need, $why]) {
    $md[] = sprintf('| %s | %s | %s | %s× | %s | %s |', $what, $workload, ratio($r, 1), $need, $r >= $need ? 'yes' : '**no**', $why);
}
if ($memory) {
    foreach (['generated' => 'generated classes', 'korvel native' => 'native values'] as $peer => $what) {
        $r = $memory[$peer]['peak'] / $memory['json']['peak'];
        $md[] = sprintf('| W2 decode peak memory (%s) ≤ 0.45× json_decode | W2 book | %s | ≤ 0.45× | %s | %s vs %s bytes; RSS %s vs %s |',
                        $what, ratio($r, 1), $r <= 0.45 ? 'yes' : '**no**', num($memory[$peer]['peak']), num($memory['json']['peak']),
                        num($memory[$peer]['rss']), num($memory['json']['rss']));
    }
    $md[] = '';
    $md[] = '| one W2 decode, own process | memory_get_peak_usage growth | RSS growth (peak) | held afterwards |';
    $md[] = '|---|--:|--:|--:|';
    foreach ($memory as $peer => $m) {
        $md[] = sprintf('| %s | %s | %s | %s |', $peer, $m['peak'] === null ? '–' : num($m['peak'] / 1048576, 2) . ' MiB',
                        num($m['rss'] / 1048576, 2) . ' MiB', $m['held'] === null ? '–' : num($m['held'] / 1048576, 2) . ' MiB');
    }
}
if ($instr) {
    $md[] = '';
    $md[] = '| instructions per op (callgrind) | korvel encode | encode, fresh strings | decode only | decode + generated getters | decode + native get() | decode + get(), texts converted | decode + getX(), texts converted | decode + toArray() | json_encode | json_decode + read |';
    $md[] = '|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|';
    foreach (BENCH_WORKLOADS as $workload => $message) {
        $ops = $instr[$workload];
        // Fresh strings matter only where the strings are the work; elsewhere the decoded message holds
        // number texts, which the encoder parses back.
        $ops['encode-fresh'] = $workload === 'W4 lines' ? $ops['encode-fresh'] - $ops['decode'] : null;
        $md[] = sprintf('| %s | %s |', $workload, implode(' | ', array_map(fn($op) => num($ops[$op]), BENCH_INSTR_OPS)));
    }
}
$text = implode("\n", $md) . "\n";
echo $text;
if (isset($opt['markdown'])) {
    file_put_contents($opt['markdown'], $text);
}
