<?php
// Unknown-field parameters: the reference's Wide message decoded as Keeper (generated with
// unknown_fields) and as Dropper (generated without); prints the bytes each re-encodes for
// reference.py verify. Usage: php variants.php GENERATED_DIR CASES_JSONL
require __DIR__ . '/lib.php';

[$_, $dir, $casesFile] = $argv;
kt_autoload($dir);
$map = kt_class_map($dir);
$case = null;
foreach (file($casesFile) as $line) {
    $c = json_decode($line, true);
    if ($c['type'] === 'korvel_test.variants.Wide') {
        $case = $c;
    }
}
$bytes = hex2bin($case['hex']);

kt_check('unknown fields: Keeper (unknown_fields) keeps what it does not know in its unknown-field set', function () use ($map, $bytes, $case) {
    $keeper = Korvel::decode($map['messages']['korvel_test.variants.Keeper'], $bytes);
    if ((string)$keeper->get('id') !== $case['dump']['id']) {
        return 'id is ' . var_export($keeper->get('id'), true);
    }
    $set = $keeper->getUnknownFieldSet();
    if (!$set instanceof KorvelUnknownFieldSet) {
        return 'getUnknownFieldSet() gave ' . get_debug_type($set);
    }
    echo "HEX kept_unknown {$case['id']} ", bin2hex((string)$keeper->serializeToString()), "\n";
});
kt_check('unknown fields: Dropper (no unknown_fields) decodes the known field and drops the rest', function () use ($map, $bytes, $case) {
    $dropper = Korvel::decode($map['messages']['korvel_test.variants.Dropper'], $bytes);
    if ((string)$dropper->get('id') !== $case['dump']['id']) {
        return 'id is ' . var_export($dropper->get('id'), true);
    }
    echo "HEX dropped_unknown {$case['id']} ", bin2hex((string)$dropper->serializeToString()), "\n";
});
echo "DONE\n";
