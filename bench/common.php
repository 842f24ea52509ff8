<?php
// Shared by the benchmark scripts: the workloads, the generated readers, the autoloader of the Google
// runtime and of the protoc-generated classes, and the peers' encode and decode operations.
require_once __DIR__ . '/workloads.php';
require_once __DIR__ . '/readers.php';

const BENCH_GOOGLE_RUNTIME = '/usr/share/php';

function bench_gen_dir(): string
{
    $dir = getenv('BENCH_GEN');
    if (!$dir || !is_dir($dir)) {
        fwrite(STDERR, "bench: BENCH_GEN must name the folder of the protoc-generated classes (run bench/run.sh)\n");
        exit(2);
    }
    return $dir;
}

spl_autoload_register(function (string $class) {
    $roots = ['Google\\Protobuf\\' => BENCH_GOOGLE_RUNTIME . '/Google/Protobuf/',
              'GPBMetadata\\Google\\' => BENCH_GOOGLE_RUNTIME . '/GPBMetadata/Google/',
              'BenchPb\\' => bench_gen_dir() . '/BenchPb/',
              'KorvelGen\\' => (getenv('BENCH_KGEN') ?: bench_gen_dir()) . '/KorvelGen/'];
    foreach ($roots as $prefix => $dir) {
        if (strncmp($class, $prefix, strlen($prefix)) === 0) {
            $file = $dir . str_replace('\\', '/', substr($class, strlen($prefix))) . '.php';
            if (is_file($file)) {
                require $file;
            }
            return;
        }
    }
});

// The plain-array formats: peer => [encode, decode].
function bench_array_formats(): array
{
    return [
        'json' => [fn($a) => json_encode($a), fn($s) => json_decode($s, true)],
        'serialize' => [fn($a) => serialize($a), fn($s) => unserialize($s)],
        'igbinary' => [fn($a) => igbinary_serialize($a), fn($s) => igbinary_unserialize($s)],
        'msgpack' => [fn($a) => msgpack_pack($a), fn($s) => msgpack_unpack($s)],
    ];
}

// One decode of `bytes` by `peer` (the result is kept by the caller). Used by memory.php and instr.php.
function bench_decode_once(string $peer, string $message, string $bytes)
{
    switch ($peer) {
        case 'korvel':
            return Korvel::decode(BENCH_TEXT . $message, $bytes);
        case 'korvel native':
            return Korvel::decode(BENCH_NATIVE . $message, $bytes);
        case 'generated':
            $class = 'KorvelGen\\BenchPb\\' . $message;
            $m = new $class();
            $m->mergeFromString($bytes);
            return $m;
        case 'google':
            $class = 'BenchPb\\' . $message;
            $m = new $class();
            $m->mergeFromString($bytes);
            return $m;
        default:
            return bench_array_formats()[$peer][1]($bytes);
    }
}

// Everything one workload needs: the data, korvel's and Google's objects, and each peer's encoded bytes.
function bench_prepare(string $workload): array
{
    $message = BENCH_WORKLOADS[$workload];
    $data = bench_data()[$workload];
    $w = ['message' => $message, 'class' => BENCH_TEXT . $message, 'data' => $data];
    $w['korvel'] = bench_korvel_object($message, $data);
    $w['google'] = bench_google_object($message, $data);
    // korvel's protobuf-style class, built from the same data through its constructor.
    $kclass = 'KorvelGen\\BenchPb\\' . $message;
    $w['generated'] = new $kclass(bench_proto3_array($message, $data));
    $w['bytes']['korvel'] = Korvel::encode($w['korvel']);
    $w['bytes']['google'] = $w['google']->serializeToString();
    foreach (bench_array_formats() as $peer => [$enc]) {
        $w['bytes'][$peer] = $enc($data);
    }
    return $w;
}
