<?php
// Times korvel's encode and decode of the benchmark workloads and prints operations per second.
require __DIR__ . '/workloads.php';

function bench_time(callable $op, float $seconds = 0.3, int $reps = 5): float
{
    $rates = [];
    for ($r = 0; $r < $reps; $r++) {
        $n = 0;
        $start = hrtime(true);
        do {
            $op();
            $n++;
            $elapsed = (hrtime(true) - $start) / 1e9;
        } while ($elapsed < $seconds);
        $rates[] = $n / $elapsed;
    }
    sort($rates);
    return $rates[intdiv(count($rates), 2)];
}

// Reads every field once, recursively, through get().
function bench_read_all(KorvelMessage $m): int
{
    $n = 0;
    foreach ($m->getDescriptor()->getFields() as $field) {
        $v = $m->get($field->getName());
        if (is_array($v)) {
            foreach ($v as $e) {
                $n += $e instanceof KorvelMessage ? bench_read_all($e) : 1;
            }
        } elseif ($v instanceof KorvelMessage) {
            $n += bench_read_all($v);
        } else {
            $n++;
        }
    }
    return $n;
}

printf("%-10s %10s %12s %12s %10s %10s\n", 'workload', 'bytes', 'encode op/s', 'decode op/s', 'enc MB/s', 'dec MB/s');
foreach (bench_workloads() as $name => [$class, $data]) {
    $msg = new $class($data);
    $bytes = Korvel::encode($msg);
    $len = strlen($bytes);
    $enc = bench_time(fn() => Korvel::encode($msg));
    $dec = bench_time(fn() => bench_read_all(Korvel::decode($class, $bytes)));
    printf("%-10s %10d %12.0f %12.0f %10.1f %10.1f\n", $name, $len, $enc, $dec, $enc * $len / 1e6, $dec * $len / 1e6);
}
