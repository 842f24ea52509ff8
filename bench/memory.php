<?php
// One W2 decode by one peer, in a process of its own: prints the peak of the engine's memory use and the
// growth of the resident size (peak) over what the process held before the decode, as JSON.
//   php memory.php PEER FILE
require __DIR__ . '/common.php';

[, $peer, $file] = $argv;
$bytes = file_get_contents($file);
if ($peer === 'google') {
    // Load the runtime and the descriptor pool first: the decode is measured, not class loading.
    bench_decode_once('google', 'Phone', "\x0a\x01x");
}
if ($peer === 'generated') {
    bench_decode_once('generated', 'Phone', "\x0a\x01x");
    bench_decode_once('generated', 'Person', "\x08\x01");
}
if ($peer === 'korvel' || $peer === 'korvel native') {
    bench_decode_once($peer, 'Phone', "\x0a\x01x");  // registers the scheme of the classes
    BenchPerson::getDescriptor();
    BenchNPerson::getDescriptor();
}
gc_collect_cycles();
memory_reset_peak_usage();
file_put_contents('/proc/self/clear_refs', '5');  // resets the peak resident size to the current one
$base = memory_get_usage();
$rss = bench_status_kb('VmRSS');
$result = bench_decode_once($peer, 'AddressBook', $bytes);
$peak = memory_get_peak_usage() - $base;
$rss_growth = (bench_status_kb('VmHWM') - $rss) * 1024;
echo json_encode(['peak' => $peak, 'rss' => $rss_growth, 'held' => memory_get_usage() - $base]), "\n";

function bench_status_kb(string $key): int
{
    preg_match("/^$key:\\s+(\\d+)/m", file_get_contents('/proc/self/status'), $m);
    return (int)$m[1];
}
