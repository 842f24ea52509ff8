<?php
// JSON benchmark (run through bench/json.sh): protobuf's JSON mapping of W1-W4 through korvel
// (serializeToJsonString / mergeFromJsonString of the protobuf-style generated classes, and of the
// descriptor-built classes that keep number texts), json_encode / json_decode of the same data as PHP
// arrays, and protobuf's PHP runtime. Checks first that every peer reads the others' JSON to the same
// message, then prints a Markdown table.
//   options: --seconds=S (0.3) --reps=N (5) --markdown=FILE
require __DIR__ . '/common.php';
require_once __DIR__ . '/timing.php';

$opt = getopt('', ['seconds:', 'reps:', 'markdown:']);
$seconds = (float)($opt['seconds'] ?? 0.3);
$reps = max(1, (int)($opt['reps'] ?? 5));

$rows = [];
$failures = [];
foreach (BENCH_WORKLOADS as $workload => $message) {
    $w = bench_prepare($workload);
    $kgclass = 'KorvelGen\\BenchPb\\' . $message;
    $gclass = 'BenchPb\\' . $message;
    $class = $w['class'];
    $kg = $w['generated'];
    $g = $w['google'];
    $obj = $w['korvel'];
    $data = $w['data'];
    $bytes = $w['bytes']['korvel'];

    // The JSON texts each peer prints, and each read by the others back to the same bytes.
    $kj = $kg->serializeToJsonString();
    $gj = $g->serializeToJsonString();
    $tj = $obj->serializeToJsonString();
    $aj = json_encode($data);
    if (json_decode($kj, true) != json_decode($gj, true)) {
        $failures[] = "$workload: korvel and protobuf's PHP runtime print different JSON";
    }
    foreach (['korvel' => $kj, 'protobuf PHP' => $gj, 'korvel texts' => $tj] as $who => $json) {
        $m = new $kgclass();
        $m->mergeFromJsonString($json);
        if ($m->serializeToString() !== $bytes) {
            $failures[] = "$workload: korvel reads $who's JSON to other bytes";
        }
        $p = new $gclass();
        $p->mergeFromJsonString($json);
        if ($p->serializeToString() !== $bytes) {
            $failures[] = "$workload: protobuf's PHP runtime reads $who's JSON to other bytes";
        }
    }
    note("bench: timing $workload");
    $ops = [
        'korvel generated (api=protobuf, native values)|enc' => function ($n) use ($kg) {
            for ($i = 0; $i < $n; $i++) {
                $kg->serializeToJsonString();
            }
        },
        'korvel generated (api=protobuf, native values)|dec' => function ($n) use ($kgclass, $kj) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $kgclass();
                $m->mergeFromJsonString($kj);
            }
        },
        'korvel descriptor-built class (number texts)|enc' => function ($n) use ($obj) {
            for ($i = 0; $i < $n; $i++) {
                $obj->serializeToJsonString();
            }
        },
        'korvel descriptor-built class (number texts)|dec' => function ($n) use ($class, $tj) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $class();
                $m->mergeFromJsonString($tj);
            }
        },
        'json_encode / json_decode of the arrays|enc' => function ($n) use ($data) {
            for ($i = 0; $i < $n; $i++) {
                json_encode($data);
            }
        },
        'json_encode / json_decode of the arrays|dec' => function ($n) use ($aj) {
            for ($i = 0; $i < $n; $i++) {
                json_decode($aj, true);
            }
        },
        "protobuf's PHP runtime|enc" => function ($n) use ($g) {
            for ($i = 0; $i < $n; $i++) {
                $g->serializeToJsonString();
            }
        },
        "protobuf's PHP runtime|dec" => function ($n) use ($gclass, $gj) {
            for ($i = 0; $i < $n; $i++) {
                $m = new $gclass();
                $m->mergeFromJsonString($gj);
            }
        },
    ];
    $sizes = ['korvel generated (api=protobuf, native values)' => strlen($kj),
              'korvel descriptor-built class (number texts)' => strlen($tj),
              'json_encode / json_decode of the arrays' => strlen($aj), "protobuf's PHP runtime" => strlen($gj)];
    $rates = bench_rates($ops, $seconds, $reps);
    foreach ($sizes as $label => $size) {
        $rows[$workload][$label] = [$size, $rates["$label|enc"], $rates["$label|dec"]];
    }
}
if ($failures) {
    fwrite(STDERR, "bench: the peers disagree:\n  " . implode("\n  ", $failures) . "\n");
    exit(1);
}

$md = [];
$md[] = sprintf('Median of %d repetitions of at least %.2f s; PHP %s (CLI, no opcache); korvel built -O2.',
                $reps, $seconds, PHP_VERSION);
$md[] = '';
$md[] = '| workload | peer | JSON bytes | encode op/s | MB/s | korvel ÷ peer | decode op/s | MB/s | korvel ÷ peer |';
$md[] = '|---|---|--:|--:|--:|--:|--:|--:|--:|';
$main = 'korvel generated (api=protobuf, native values)';
$targets = [];
foreach ($rows as $workload => $peers) {
    [, $ke, $kd] = $peers[$main];
    foreach ($peers as $peer => [$size, $enc, $dec]) {
        $md[] = sprintf('| %s | %s | %s | %s | %s | %s | %s | %s | %s |', $workload, $peer, num($size), num($enc),
                        num($enc * $size / 1e6, 1), $peer === $main ? '' : ratio($ke, $enc), num($dec),
                        num($dec * $size / 1e6, 1), $peer === $main ? '' : ratio($kd, $dec));
    }
    $arrays = $peers['json_encode / json_decode of the arrays'];
    $targets[] = ['serializeToJsonString ≥ json_encode of the arrays', $workload, $ke / $arrays[1]];
    $targets[] = ['mergeFromJsonString ≥ json_decode into arrays', $workload, $kd / $arrays[2]];
}
$md[] = '';
$md[] = '| target | workload | korvel ratio | required | met |';
$md[] = '|---|---|--:|--:|:-:|';
foreach ($targets as [$what, $workload, $r]) {
    $md[] = sprintf('| %s | %s | %s | 1× | %s |', $what, $workload, ratio($r, 1), $r >= 1 ? 'yes' : '**no**');
}
$text = implode("\n", $md) . "\n";
echo $text;
if (isset($opt['markdown'])) {
    file_put_contents($opt['markdown'], $text);
}
