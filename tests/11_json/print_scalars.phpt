--TEST--
JSON: printing: every field type in protobuf's mapping, from set values and from decoded number texts
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
$m = new Scalars([
    'f_double' => 0.1, 'f_float' => 1.1, 'f_int64' => -9007199254740993, 'f_uint64' => '18446744073709551615',
    'f_int32' => -5, 'f_fixed64' => 7, 'f_fixed32' => 4294967295, 'f_bool' => true, 'f_string' => "q\"\\/\n\t\x01é€",
    'f_bytes' => "\x00\xff\xfe", 'f_uint32' => 3000000000, 'f_enum' => 2, 'f_sfixed32' => -1, 'f_sfixed64' => PHP_INT_MIN,
    'f_sint32' => 2147483647, 'f_sint64' => 1,
    'r_int64' => [1, -1], 'r_double' => [1e25, -0.0, 5e-324], 'r_string' => ['a', ''],
]);
echo $m->serializeToJsonString(), "\n";
ini_set('korvel.validate_string', '0');
$decoded = Korvel::decode('Scalars', Korvel::encode($m));
var_dump($decoded->getFInt64(), $decoded->getFDouble());
var_dump($decoded->serializeToJsonString() === $m->serializeToJsonString());

echo "special floating-point values are strings:\n";
echo (new Scalars(['f_double' => NAN, 'f_float' => INF, 'r_double' => [-INF]]))->serializeToJsonString(), "\n";
echo (new Scalars(['f_double' => 'NAN', 'f_float' => '-INF']))->serializeToJsonString(), "\n";

echo "an enum number without a name is printed as a number; ENUMS_AS_INTS prints every enum so:\n";
echo (new Scalars(['f_enum' => 7]))->serializeToJsonString(), "\n";
echo (new Scalars(['f_enum' => 2]))->serializeToJsonString(KorvelJson::ENUMS_AS_INTS), "\n";

echo "unset fields are left out; PRINT_DEFAULTS prints them with their zero values:\n";
echo (new Scalars())->serializeToJsonString(), "\n";
echo (new Scalars())->serializeToJsonString(KorvelJson::PRINT_DEFAULTS), "\n";
echo (new Scalars())->serializeToJsonString(KorvelJson::PRINT_DEFAULTS | KorvelJson::PRESERVE_PROTO_FIELD_NAMES), "\n";
--EXPECT--
{"fDouble":0.1,"fFloat":1.1,"fInt64":"-9007199254740993","fUint64":"18446744073709551615","fInt32":-5,"fFixed64":"7","fFixed32":4294967295,"fBool":true,"fString":"q\"\\/\n\t\u0001é€","fBytes":"AP/+","fUint32":3000000000,"fEnum":"KIND_SERVER","fSfixed32":-1,"fSfixed64":"-9223372036854775808","fSint32":2147483647,"fSint64":"1","rInt64":["1","-1"],"rDouble":[1e+25,-0.0,5e-324],"rString":["a",""]}
string(17) "-9007199254740993"
string(3) "0.1"
bool(true)
special floating-point values are strings:
{"fDouble":"NaN","fFloat":"Infinity","rDouble":["-Infinity"]}
{"fDouble":"NaN","fFloat":"-Infinity"}
an enum number without a name is printed as a number; ENUMS_AS_INTS prints every enum so:
{"fEnum":7}
{"fEnum":2}
unset fields are left out; PRINT_DEFAULTS prints them with their zero values:
{}
{"fDouble":0,"fFloat":0,"fInt64":"0","fUint64":"0","fInt32":0,"fFixed64":"0","fFixed32":0,"fBool":false,"fString":"","fBytes":"","fUint32":0,"fEnum":"KIND_UNSPECIFIED","fSfixed32":0,"fSfixed64":"0","fSint32":0,"fSint64":"0","rInt64":[],"rDouble":[],"rString":[]}
{"f_double":0,"f_float":0,"f_int64":"0","f_uint64":"0","f_int32":0,"f_fixed64":"0","f_fixed32":0,"f_bool":false,"f_string":"","f_bytes":"","f_uint32":0,"f_enum":"KIND_UNSPECIFIED","f_sfixed32":0,"f_sfixed64":"0","f_sint32":0,"f_sint64":"0","r_int64":[],"r_double":[],"r_string":[]}
