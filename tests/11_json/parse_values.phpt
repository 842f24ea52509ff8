--TEST--
JSON: parsing: the forms each field type accepts, both name forms, and merging into a message
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
$cases = [
    'numbers as strings and strings as numbers' => '{"fInt64":"-12","fUint64":18446744073709551615,"fInt32":"7","fFixed32":"4294967295","fSint64":5}',
    'integral numbers in exponent form' => '{"fInt32":1e2,"fInt64":-3.0,"fUint32":4.0E1}',
    'floating-point texts' => '{"fDouble":"NaN","fFloat":"-Infinity","rDouble":["Infinity",1.5,"2.5",1e-7,7]}',
    'enum by name' => '{"fEnum":"KIND_CLIENT"}',
    'enum by number, unknown numbers kept' => '{"f_enum":9}',
    'bytes in both alphabets, with and without padding' => '{"fBytes":"-_8","rString":["x"]}',
    'standard alphabet' => '{"fBytes":"+/8="}',
    'proto field names' => '{"f_string":"snake","r_int64":["1",2]}',
    'null leaves a field unset' => '{"fString":null,"rInt64":null,"fBool":true}',
    'escapes' => '{"fString":"\u00e9\ud83d\ude00\n\"q\""}',
    'empty object' => '{}',
];
foreach ($cases as $what => $json) {
    $m = new Scalars();
    try {
        $m->mergeFromJsonString($json);
        echo "$what: ", $m->serializeToJsonString(), "\n";
    } catch (Exception $e) {
        echo "$what: ", get_class($e), ': ', $e->getMessage(), "\n";
    }
}

echo "stored as the decoder stores them:\n";
$m = new Scalars();
$m->mergeFromJsonString('{"fInt64":"5","fDouble":0.5,"fBool":true,"fEnum":"KIND_SERVER","rInt64":[1]}');
var_dump($m->getFInt64(), $m->getFDouble(), $m->getFBool(), $m->getFEnum(), $m->getRInt64());

echo "merging: singular fields replace, lists append, nested messages merge:\n";
$t = new Trace(['spans' => [new Span(['name' => 'first'])], 'root' => new Span(['name' => 'r', 'kind' => 2])]);
$t->mergeFromJsonString('{"spans":[{"name":"second"}],"root":{"spanId":"AQI="}}');
echo $t->serializeToJsonString(), "\n";
var_dump($t->getRoot()->containerOf() === $t, $t->getSpans(1)->containerOf() === $t);

echo "unknown fields and enum names are skipped with ignoreUnknown:\n";
$m = new Scalars();
$m->mergeFromJsonString('{"nope":{"deep":[1,2]},"fEnum":"KIND_NOPE","fInt32":3}', true);
echo $m->serializeToJsonString(), "\n";

echo "printed JSON reads back to the same message:\n";
$t = new Trace();
$t->appendSpans(new Span(['name' => "a\u{1F600}", 'kind' => 3, 'span_id' => random_bytes(8), 'children' => [new Span(['kind' => 2])]]));
$copy = new Trace();
$copy->mergeFromJsonString($t->serializeToJsonString());
var_dump(Korvel::encode($copy) === Korvel::encode($t));
--EXPECT--
numbers as strings and strings as numbers: {"fInt64":"-12","fUint64":"18446744073709551615","fInt32":7,"fFixed32":4294967295,"fSint64":"5"}
integral numbers in exponent form: {"fInt64":"-3","fInt32":100,"fUint32":40}
floating-point texts: {"fDouble":"NaN","fFloat":"-Infinity","rDouble":["Infinity",1.5,2.5,1e-07,7]}
enum by name: {"fEnum":"KIND_CLIENT"}
enum by number, unknown numbers kept: {"fEnum":9}
bytes in both alphabets, with and without padding: {"fBytes":"+/8=","rString":["x"]}
standard alphabet: {"fBytes":"+/8="}
proto field names: {"fString":"snake","rInt64":["1","2"]}
null leaves a field unset: {"fBool":true}
escapes: {"fString":"é😀\n\"q\""}
empty object: {}
stored as the decoder stores them:
string(1) "5"
string(3) "0.5"
bool(true)
string(1) "2"
array(1) {
  [0]=>
  string(1) "1"
}
merging: singular fields replace, lists append, nested messages merge:
{"spans":[{"name":"first"},{"name":"second"}],"root":{"name":"r","kind":"KIND_SERVER","spanId":"AQI="}}
bool(true)
bool(true)
unknown fields and enum names are skipped with ignoreUnknown:
{"fInt32":3}
printed JSON reads back to the same message:
bool(true)
