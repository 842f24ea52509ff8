--TEST--
JSON: parsing: malformed and mismatched input throws KorvelJsonException naming the JSON path; the message stays unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
$cases = [
    'not JSON' => '{"fInt32":',
    'trailing text' => '{} x',
    'not an object' => '[1]',
    'duplicate key' => '{"fInt32":1,"fInt32":2}',
    'both name forms' => '{"fInt32":1,"f_int32":2}',
    'unknown field' => '{"fInt32":1,"nope":2}',
    'fraction for an integer' => '{"fInt32":1.5}',
    'exponent text for an integer' => '{"fInt64":"1e2"}',
    'int32 beyond its range' => '{"fInt32":2147483648}',
    'uint32 negative' => '{"fUint32":-1}',
    'uint64 beyond its range' => '{"fUint64":"18446744073709551616"}',
    'int64 beyond its range' => '{"fInt64":9223372036854775808}',
    'integer with spaces' => '{"fInt64":" 1"}',
    'bool as a string' => '{"fBool":"true"}',
    'string as a number' => '{"fString":1}',
    'float beyond its range' => '{"fFloat":3.5e38}',
    'NaN in lower case' => '{"fDouble":"nan"}',
    'number too large for a double' => '{"fDouble":1e400}',
    'overlong base64 padding' => '{"fBytes":"AQ==="}',
    'base64 with a lone character' => '{"fBytes":"AQIDB"}',
    'mixed base64 alphabets' => '{"fBytes":"+_8="}',
    'base64 with white space' => '{"fBytes":"AQ ID"}',
    'unknown enum name' => '{"fEnum":"KIND_NOPE"}',
    'enum beyond int32' => '{"fEnum":4294967296}',
    'null in a list' => '{"rInt64":[1,null]}',
    'list for a singular field' => '{"fInt32":[1]}',
    'object for a list' => '{"rString":{"a":1}}',
    'invalid UTF-8' => "{\"fString\":\"\xff\"}",
];
foreach ($cases as $what => $json) {
    $m = new Scalars(['f_string' => 'kept', 'r_int64' => [9]]);
    try {
        $m->mergeFromJsonString($json);
        echo "$what: accepted\n";
    } catch (KorvelJsonException $e) {
        echo "$what: ", $e->getMessage(), "\n";
    }
    if ($m->serializeToJsonString() !== '{"fString":"kept","rInt64":["9"]}') {
        echo "  changed: ", $m->serializeToJsonString(), "\n";
    }
}

echo "paths through nested messages and lists:\n";
$t = new Trace(['root' => new Span(['name' => 'kept'])]);
foreach ([
    '{"spans":[{},{},{},{"kind":"KIND_NOPE"}]}',
    '{"root":{"children":[{"children":[{"spanId":"***"}]}]}}',
    '{"root":{"name":"x","children":[{"nope":1}]}}',
    '{"spans":[{"children":"x"}]}',
] as $json) {
    json_try(fn() => $t->mergeFromJsonString($json));
}
echo $t->serializeToJsonString(), "\n";

echo "the exception class:\n";
var_dump(is_subclass_of('KorvelJsonException', 'KorvelInvalidProtocolBufferException'),
         is_subclass_of('KorvelJsonException', 'Exception'), class_exists('Korvel\JsonException'));

echo "nesting beyond the limit:\n";
// 101 objects: the innermost is 100 levels below the top-level message, as deep as binary decoding goes.
$json = str_repeat('{"children":[', 100) . '{}' . str_repeat(']}', 100);
json_try(fn() => (new Span())->mergeFromJsonString($json));
$json = str_repeat('{"children":[', 101) . '{}' . str_repeat(']}', 101);
json_try(fn() => (new Span())->mergeFromJsonString($json));
--EXPECT--
not JSON: $: invalid JSON text: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.
trailing text: $: invalid JSON text: The JSON document has an improper structure: missing or superfluous commas, braces, missing keys, etc.
not an object: $: expected an object, found an array
duplicate key: $.fInt32: field given more than once
both name forms: $.f_int32: field given more than once
unknown field: $: unknown field "nope"
fraction for an integer: $.fInt32: the number is not an integer
exponent text for an integer: $.fInt64: "1e2" is not an integer
int32 beyond its range: $.fInt32: integer out of range
uint32 negative: $.fUint32: integer out of range
uint64 beyond its range: $.fUint64: integer out of range
int64 beyond its range: $.fInt64: integer out of range
integer with spaces: $.fInt64: " 1" is not an integer
bool as a string: $.fBool: expected a boolean, found a string
string as a number: $.fString: expected a string, found a number
float beyond its range: $.fFloat: float value out of range
NaN in lower case: $.fDouble: "nan" is not a number
number too large for a double: $: invalid JSON text: Problem while parsing a number
overlong base64 padding: $.fBytes: invalid base64 text
base64 with a lone character: $.fBytes: invalid base64 text
mixed base64 alphabets: $.fBytes: invalid base64 text
base64 with white space: $.fBytes: invalid base64 text
unknown enum name: $.fEnum: unknown enum value "KIND_NOPE"
enum beyond int32: $.fEnum: integer out of range
null in a list: $.rInt64[1]: null is not a value of a repeated field
list for a singular field: $.fInt32: expected an integer, found an array
object for a list: $.rString: expected an array, found an object
invalid UTF-8: $: invalid JSON text: The input is not valid UTF-8
paths through nested messages and lists:
KorvelJsonException: $.spans[3].kind: unknown enum value "KIND_NOPE"
KorvelJsonException: $.root.children[0].children[0].spanId: invalid base64 text
KorvelJsonException: $.root.children[0]: unknown field "nope"
KorvelJsonException: $.spans[0].children: expected an array, found a string
{"root":{"name":"kept"}}
the exception class:
bool(true)
bool(true)
bool(true)
nesting beyond the limit:
ok
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
