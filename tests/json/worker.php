<?php
// korvel's side of the JSON differential test (diff.py): for each case, the message decoded from its
// bytes printed under each option set, and protobuf's JSON of it read back into bytes.
// Usage: php worker.php GENERATED_DIR CASES OUT

[$_, $dir, $casesPath, $outPath] = $argv;
require __DIR__ . '/../../php/autoload.php';
spl_autoload_register(function (string $class) use ($dir) {
    $file = $dir . '/' . str_replace('\\', '/', $class) . '.php';
    if (is_file($file)) {
        require $file;
    }
});

const OPTIONS = ['plain' => 0, 'names' => KorvelJson::PRESERVE_PROTO_FIELD_NAMES, 'ints' => KorvelJson::ENUMS_AS_INTS,
                 'defaults' => KorvelJson::PRINT_DEFAULTS];

$out = fopen($outPath, 'w');
foreach (file($casesPath) as $line) {
    $case = json_decode($line, true);
    $m = new \Jsondiff\All();
    $m->mergeFromString(hex2bin($case['bin']));
    $result = ['json' => [], 'errors' => []];
    foreach (OPTIONS as $name => $flags) {
        try {
            $result['json'][$name] = $m->serializeToJsonString($flags);
        } catch (Exception $e) {
            $result['json'][$name] = null;
            $result['errors'][$name] = get_class($e) . ': ' . $e->getMessage();
        }
    }
    if ($case['py']['plain'] !== null) {
        try {
            $p = new \Jsondiff\All();
            $p->mergeFromJsonString($case['py']['plain']);
            $result['parsed'] = bin2hex($p->serializeToString());
        } catch (Exception $e) {
            $result['parse_error'] = get_class($e) . ': ' . $e->getMessage();
        }
    }
    fwrite($out, json_encode($result, JSON_UNESCAPED_SLASHES | JSON_INVALID_UTF8_SUBSTITUTE) . "\n");
}
fclose($out);
echo "DONE\n";
