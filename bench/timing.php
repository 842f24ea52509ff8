<?php
// Timing and table helpers of bench/json.php: the same measuring rule as bench/bench.php (median of
// repetitions, operations taking turns, batches of about 5 ms found while warming up).

function note(string $s): void
{
    fwrite(STDERR, $s . "\n");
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
            $t = hrtime(true);
            $op($n);
            $took = hrtime(true) - $t;
            if ($took < 5e6) {
                $n *= 2;
            }
        } while (hrtime(true) - $start < 1e8);
        $batch[$key] = $n;
    }
    $rates = [];
    for ($r = 0; $r < $reps; $r++) {
        foreach ($ops as $key => $op) {
            $count = 0;
            $start = hrtime(true);
            do {
                $op($batch[$key]);
                $count += $batch[$key];
                $elapsed = (hrtime(true) - $start) / 1e9;
            } while ($elapsed < $seconds);
            $rates[$key][] = $count / $elapsed;
        }
    }
    $out = [];
    foreach ($rates as $key => $list) {
        sort($list);
        $out[$key] = $list[intdiv(count($list), 2)];
    }
    return $out;
}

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

