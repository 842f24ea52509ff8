--TEST--
JSON: parsing: integer literals beyond 64 bits are valid JSON: doubles and floats read them, integer fields refuse them as out of range, and a double of 2^64 prints and reads back
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

// Found by fuzz/json_driver.php: the JSON library's document refuses such literals ("Problem while
// parsing a number"), so a double of 2^64 printed by korvel did not read back.
$texts = [
    '{"fDouble":18446744073709551616}',
    '{"fDouble":18446744073709552000,"fString":"18446744073709551616"}',
    '{"fDouble":-9223372036854775809}',
    '{"fFloat":100000000000000000000}',
    '{"fDouble":1' . str_repeat('0', 400) . '}',
    '{"fUint64":18446744073709551616}',
    '{"fUint64":18446744073709551615}',
    '{"fInt64":-9223372036854775809}',
    '{"fInt64":-9223372036854775808}',
    '{"fSfixed64":-9223372036854775808,"fDouble":18446744073709551616}',
    '{"fSfixed64":-9223372036854775809,"fDouble":1}',
    '{"fInt32":18446744073709551616}',
    '[18446744073709551616',
];
foreach ($texts as $text) {
    $m = new Scalars();
    try {
        $m->mergeFromJsonString($text);
        echo strlen($text) > 80 ? substr($text, 0, 16) . '...' : $text, ' -> ', $m->serializeToJsonString(), "\n";
    } catch (KorvelJsonException $e) {
        echo strlen($text) > 80 ? substr($text, 0, 16) . '...' : $text, ' -> ', $e->getMessage(), "\n";
    }
}

$m = new Scalars(['f_double' => 18446744073709551616.0, 'f_float' => 1e20]);
$json = $m->serializeToJsonString();
$back = new Scalars();
$back->mergeFromJsonString($json);
echo $json, ' reads back to the same bytes: ', var_export(Korvel::encode($back) === Korvel::encode($m), true), "\n";
?>
--EXPECT--
{"fDouble":18446744073709551616} -> {"fDouble":18446744073709551616}
{"fDouble":18446744073709552000,"fString":"18446744073709551616"} -> {"fDouble":18446744073709551616,"fString":"18446744073709551616"}
{"fDouble":-9223372036854775809} -> {"fDouble":-9223372036854775808}
{"fFloat":100000000000000000000} -> {"fFloat":1e+20}
{"fDouble":10000... -> $: invalid JSON text: Problem while parsing a number
{"fUint64":18446744073709551616} -> $.fUint64: integer out of range
{"fUint64":18446744073709551615} -> {"fUint64":"18446744073709551615"}
{"fInt64":-9223372036854775809} -> $.fInt64: integer out of range
{"fInt64":-9223372036854775808} -> {"fInt64":"-9223372036854775808"}
{"fSfixed64":-9223372036854775808,"fDouble":18446744073709551616} -> {"fDouble":18446744073709551616,"fSfixed64":"-9223372036854775808"}
{"fSfixed64":-9223372036854775809,"fDouble":1} -> $.fSfixed64: integer out of range
{"fInt32":18446744073709551616} -> $.fInt32: integer out of range
[18446744073709551616 -> $: invalid JSON text: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.
{"fDouble":18446744073709551616,"fFloat":1e+20} reads back to the same bytes: true
