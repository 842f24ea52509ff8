<?php
// Runs one operation N times after the set-up, for instruction counting under callgrind: the count of a
// run with N1 operations subtracted from one with N2 gives the instructions of N2 - N1 operations.
//   php instr.php WORKLOAD OP N      OP: encode, encode-fresh (a decode, then the encode of its result),
//                                    decode (nothing read), decode-pb (generated protobuf-style class, its
//                                    getters), decode-pb-only (the same class, nothing read), decode-native (native values, read by get()),
//                                    decode-native-only (the same class, nothing read),
//                                    decode-get, decode-call (texts, converted), decode-toarray, json-encode,
//                                    json-decode
require __DIR__ . '/common.php';

[, $workload, $op, $n] = $argv;
$n = (int)$n;
bench_load_readers();
$message = BENCH_WORKLOADS[$workload];
$data = bench_data()[$workload];
$obj = bench_korvel_object($message, $data);
$bytes = Korvel::encode($obj);
$json = json_encode($data);
$class = BENCH_TEXT . $message;
$nclass = BENCH_NATIVE . $message;
$native = "bench_read_native_$message";
$pbget = "bench_read_pbgetter_$message";
$get = "bench_read_get_$message";
$call = "bench_read_getter_$message";
$arr = "bench_read_toarray_$message";
$plain = "bench_read_array_$message";
for ($i = 0; $i < $n; $i++) {
    match ($op) {
        'encode' => Korvel::encode($obj),
        'encode-fresh' => Korvel::encode(Korvel::decode($class, $bytes)),
        'decode-native' => $native(Korvel::decode($nclass, $bytes)),
        'decode-native-only' => Korvel::decode($nclass, $bytes),
        'decode-pb' => $pbget(bench_decode_once('generated', $message, $bytes)),
        'decode-pb-only' => bench_decode_once('generated', $message, $bytes),
        'decode' => Korvel::decode($class, $bytes),
        'decode-get' => $get(Korvel::decode($class, $bytes)),
        'decode-call' => $call(Korvel::decode($class, $bytes)),
        'decode-toarray' => $arr(Korvel::decode($class, $bytes)->toArray()),
        'json-encode' => json_encode($data),
        'json-decode' => $plain(json_decode($json, true)),
    };
}
