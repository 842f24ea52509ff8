<?php
// One round-trip case: decodes the reference's bytes with korvel and compares every field, then prints
// the bytes korvel writes when it re-encodes that message and when it encodes a message built with
// setters from the same values (reference.py verify reads them back).
// Usage: php roundtrip.php GENERATED_DIR SCHEMA_JSON CASES_JSONL CASE_ID
require __DIR__ . '/lib.php';

[$_, $dir, $schemaFile, $casesFile, $id] = $argv;
kt_autoload($dir);
$schema = kt_load_json($schemaFile);
$map = kt_class_map($dir);
$case = null;
foreach (file($casesFile) as $line) {
    $c = json_decode($line, true);
    if ($c['id'] === $id) {
        $case = $c;
    }
}
foreach ($map['registrations'] as $reg) {
    try {
        $reg::register();
    } catch (Throwable $e) {
        kt_report(false, "$reg::register() before round trip $id", get_class($e) . ': ' . $e->getMessage());
    }
}
$class = $map['messages'][$case['type']];
$name = "round trip {$case['name']}";

$decoded = null;
kt_check("$name: korvel decodes the reference's bytes into $class with every field equal", function () use (&$decoded, $class, $case, $schema) {
    $bytes = hex2bin($case['hex']);
    // Korvel refuses empty input; an empty message is a new object.
    $decoded = $bytes === '' ? new $class() : Korvel::decode($class, $bytes);
    if (!$decoded instanceof $class) {
        return 'decode gave ' . get_debug_type($decoded);
    }
    return kt_diff($case['dump'], kt_dump($decoded, $case['type'], $schema)) ?? true;
});
if ($decoded instanceof KorvelMessage) {
    try {
        echo "HEX reencoded $id ", bin2hex((string)$decoded->serializeToString()), "\n";
    } catch (Throwable $e) {
        kt_report(false, "$name: korvel re-encodes the decoded message", get_class($e) . ': ' . $e->getMessage());
    }
}
try {
    $built = kt_build($case['type'], $case['dump'], $schema, $map);
    echo "HEX built $id ", bin2hex((string)$built->serializeToString()), "\n";
} catch (Throwable $e) {
    kt_report(false, "$name: korvel builds the message with setters and encodes it", get_class($e) . ': ' . $e->getMessage());
}
echo "DONE\n";
