--TEST--
JSON: well-known types: special forms, range checks, helpers, Any with its registry
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
require __DIR__ . '/../../php/autoload.php';

use Google\Protobuf\{Any, BoolValue, BytesValue, DoubleValue, Duration, FieldMask, FloatValue, Int32Value,
    Int64Value, ListValue, StringValue, Struct, Timestamp, UInt32Value, UInt64Value, Value};

class Holder extends KorvelMessage
{
    protected $at;
    protected $took;
    protected $mask;
    protected $count;
    protected $meta;
    protected $any;
    protected $anys = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.Holder');
            $b->addField(1, json_fd(Korvel::TYPE_MESSAGE, 'at', ['message' => Timestamp::class]));
            $b->addField(2, json_fd(Korvel::TYPE_MESSAGE, 'took', ['message' => Duration::class]));
            $b->addField(3, json_fd(Korvel::TYPE_MESSAGE, 'mask', ['message' => FieldMask::class]));
            $b->addField(4, json_fd(Korvel::TYPE_MESSAGE, 'count', ['message' => Int64Value::class]));
            $b->addField(5, json_fd(Korvel::TYPE_MESSAGE, 'meta', ['message' => Value::class]));
            $b->addField(6, json_fd(Korvel::TYPE_MESSAGE, 'any', ['message' => Any::class]));
            $b->addField(7, json_list(Korvel::TYPE_MESSAGE, 'anys', ['message' => Any::class]));
            $d = $b->build();
        }
        return $d;
    }
}

function show(KorvelMessage $m): void
{
    echo get_class($m), ' ', $m->serializeToJsonString(), "\n";
}

echo "special forms:\n";
foreach ([[0, 0], [1, 500000000], [-1, 999000], [253402300799, 999999999], [-62135596800, 1]] as [$s, $n]) {
    show(new Timestamp(['seconds' => $s, 'nanos' => $n]));
}
foreach ([[0, 0], [1, 500000000], [-1, -5], [0, -1000000], [315576000000, 0]] as [$s, $n]) {
    show(new Duration(['seconds' => $s, 'nanos' => $n]));
}
show(FieldMask::fromPaths(['user.display_name', 'photo']));
show(new FieldMask());
foreach ([new DoubleValue(['value' => 1.5]), new FloatValue(['value' => NAN]), new Int64Value(['value' => -7]),
          new UInt64Value(['value' => '18446744073709551615']), new Int32Value(), new UInt32Value(['value' => 7]),
          new BoolValue(['value' => true]), new StringValue(['value' => 'é']), new BytesValue(['value' => "\xff"])] as $w) {
    show($w);
}
show(Struct::fromPhpArray(['a' => 1, 'list' => [true, null, 'x', ['k' => []]]]));
show(Value::fromPhp('text'));
show(ListValue::fromPhpArray([]));
show(new Holder(['at' => new Timestamp(['seconds' => 1]), 'took' => Duration::fromSeconds(2.25),
                 'count' => new Int64Value(), 'meta' => Value::fromPhp(null)]));

echo "reading them:\n";
foreach ([
    '{"at":"1972-01-01T10:00:20.021+01:00","took":"-0.5s","mask":"a.fooBar,b","count":"12","meta":{"x":[1,"y",null]}}',
    '{"at":"0001-01-01T00:00:00Z","took":"315576000000s","count":null,"meta":null}',
    '{"count":5,"meta":false}',
] as $json) {
    $h = new Holder();
    $h->mergeFromJsonString($json);
    echo $h->serializeToJsonString(), "\n";
}

echo "out of range or malformed:\n";
foreach ([
    '{"at":"10000-01-01T00:00:00Z"}', '{"at":"0000-12-31T23:59:59Z"}', '{"at":"2024-02-30T00:00:00Z"}',
    '{"at":"2024-01-01T00:00:00"}', '{"at":1}', '{"took":"315576000001s"}', '{"took":"1.5"}', '{"took":"1.0000000001s"}',
    '{"mask":"a_b"}', '{"count":"x"}', '{"meta":{"a":1e999}}',
] as $json) {
    json_try(fn() => (new Holder())->mergeFromJsonString($json));
}
foreach ([new Timestamp(['seconds' => 253402300800]), new Timestamp(['nanos' => -1]), new Duration(['seconds' => 1, 'nanos' => -1]),
          new Duration(['seconds' => -315576000001]), Value::fromPhp(INF), new Value(), FieldMask::fromPaths(['fooBar'])] as $bad) {
    json_try(fn() => $bad->serializeToJsonString());
}

echo "Any: well-known contents under \"value\", other messages inline, unknown types refused:\n";
$any = new Any();
$any->pack(new Duration(['seconds' => 3]));
show($any);
$span = new Any();
$span->pack(new Span(['name' => 'packed', 'kind' => Kind::KIND_CLIENT]));
show($span);
$h = new Holder(['any' => $span, 'anys' => [$any, new Any()]]);
$copy = new Holder();
$copy->mergeFromJsonString($h->serializeToJsonString());
var_dump(Korvel::encode($copy) === Korvel::encode($h));
var_dump($copy->getAny()->unpack()->getName(), $copy->getAny()->is(Span::class), $copy->getAny()->is(Duration::class));
json_try(fn() => (new Any())->mergeFromJsonString('{"@type":"type.googleapis.com/nope.Missing","a":1}'));
json_try(fn() => (new Any())->mergeFromJsonString('{"name":"x"}'));
json_try(fn() => (new Any(['type_url' => 'type.googleapis.com/nope.Missing', 'value' => "\x08\x01"]))->serializeToJsonString());
json_try(fn() => (new Any(['type_url' => 'x/nope.Missing']))->unpack());
json_try(fn() => (new Any())->mergeFromJsonString('{"@type":"type.googleapis.com/test.Span","nope":1}'));
KorvelJson::registerType('other.Name', 'Span');
var_dump(KorvelJson::typeClass('other.Name'), is_subclass_of(KorvelJson::typeClass('google.protobuf.Empty'), 'KorvelMessage'),
         KorvelJson::typeClass('no.Such'));

echo "helpers:\n";
$ts = new Timestamp();
$ts->fromDateTime(new DateTimeImmutable('2024-02-29T12:34:56.789012+02:00'));
show($ts);
echo $ts->toDateTime()->format('Y-m-d\TH:i:s.uP'), "\n";
$d = Duration::fromDateInterval(new DateInterval('P1DT2H'));
show($d);
var_dump($d->toSeconds(), Duration::fromSeconds(1.25)->toDateInterval()->format('%s.%F'));
$mask = FieldMask::fromPaths(['a.b', 'c']);
var_dump($mask->covers('a.b.c'), $mask->covers('a'), $mask->union(FieldMask::fromPaths(['a', 'd']))->getPathList());
$data = ['name' => 'n', 'tags' => ['x', 'y'], 'nested' => ['on' => true, 'none' => null], 'n' => 2];
var_dump(Struct::fromPhpArray($data)->toPhpArray() == ['name' => 'n', 'tags' => ['x', 'y'], 'nested' => ['on' => true, 'none' => null], 'n' => 2.0]);
json_try(fn() => Value::fromPhp(new stdClass()));
--EXPECT--
special forms:
Google\Protobuf\Timestamp "1970-01-01T00:00:00Z"
Google\Protobuf\Timestamp "1970-01-01T00:00:01.500Z"
Google\Protobuf\Timestamp "1969-12-31T23:59:59.000999Z"
Google\Protobuf\Timestamp "9999-12-31T23:59:59.999999999Z"
Google\Protobuf\Timestamp "0001-01-01T00:00:00.000000001Z"
Google\Protobuf\Duration "0s"
Google\Protobuf\Duration "1.500s"
Google\Protobuf\Duration "-1.000000005s"
Google\Protobuf\Duration "-0.001s"
Google\Protobuf\Duration "315576000000s"
Google\Protobuf\FieldMask "user.displayName,photo"
Google\Protobuf\FieldMask ""
Google\Protobuf\DoubleValue 1.5
Google\Protobuf\FloatValue "NaN"
Google\Protobuf\Int64Value "-7"
Google\Protobuf\UInt64Value "18446744073709551615"
Google\Protobuf\Int32Value 0
Google\Protobuf\UInt32Value 7
Google\Protobuf\BoolValue true
Google\Protobuf\StringValue "é"
Google\Protobuf\BytesValue "/w=="
Google\Protobuf\Struct {"a":1,"list":[true,null,"x",{"k":[]}]}
Google\Protobuf\Value "text"
Google\Protobuf\ListValue []
Holder {"at":"1970-01-01T00:00:01Z","took":"2.250s","count":"0","meta":null}
reading them:
{"at":"1972-01-01T09:00:20.021Z","took":"-0.500s","mask":"a.fooBar,b","count":"12","meta":{"x":[1,"y",null]}}
{"at":"0001-01-01T00:00:00Z","took":"315576000000s","meta":null}
{"count":"5","meta":false}
out of range or malformed:
KorvelJsonException: $.at: "10000-01-01T00:00:00Z" is not a timestamp between 0001-01-01 and 9999-12-31
KorvelJsonException: $.at: "0000-12-31T23:59:59Z" is not a timestamp between 0001-01-01 and 9999-12-31
KorvelJsonException: $.at: "2024-02-30T00:00:00Z" is not a timestamp between 0001-01-01 and 9999-12-31
KorvelJsonException: $.at: "2024-01-01T00:00:00" is not a timestamp between 0001-01-01 and 9999-12-31
KorvelJsonException: $.at: expected an RFC 3339 timestamp, found a number
KorvelJsonException: $.took: "315576000001s" is not a duration within 315576000000s
KorvelJsonException: $.took: "1.5" is not a duration within 315576000000s
KorvelJsonException: $.took: "1.0000000001s" is not a duration within 315576000000s
KorvelJsonException: $.mask: FieldMask path "a_b" is not in lowerCamelCase
KorvelJsonException: $.count: "x" is not an integer
KorvelJsonException: $: invalid JSON text: Problem while parsing a number
KorvelJsonException: $: Timestamp out of range (seconds 253402300800, nanos 0)
KorvelJsonException: $: Timestamp out of range (seconds 0, nanos -1)
KorvelJsonException: $: Duration out of range (seconds 1, nanos -1)
KorvelJsonException: $: Duration out of range (seconds -315576000001, nanos 0)
KorvelJsonException: $: a Value cannot hold NaN or an infinity
KorvelJsonException: $: the Value has no kind set
KorvelJsonException: $: FieldMask path "fooBar" has no JSON form
Any: well-known contents under "value", other messages inline, unknown types refused:
Google\Protobuf\Any {"@type":"type.googleapis.com/google.protobuf.Duration","value":"3s"}
Google\Protobuf\Any {"@type":"type.googleapis.com/test.Span","name":"packed","kind":"KIND_CLIENT"}
bool(true)
string(6) "packed"
bool(true)
bool(false)
KorvelJsonException: $: the type of the Any, "type.googleapis.com/nope.Missing", is not registered
KorvelJsonException: $: the Any has no "@type" string
KorvelJsonException: $: the type of the Any, "type.googleapis.com/nope.Missing", is not registered
UnexpectedValueException: the message type "nope.Missing" of this Any is not known: register its class with KorvelJson::registerType()
KorvelJsonException: $: unknown field "nope"
string(4) "Span"
bool(true)
NULL
helpers:
Google\Protobuf\Timestamp "2024-02-29T10:34:56.789012Z"
2024-02-29T10:34:56.789012+00:00
Google\Protobuf\Duration "93600s"
float(93600)
string(8) "1.250000"
bool(true)
bool(false)
array(3) {
  [0]=>
  string(1) "a"
  [1]=>
  string(1) "c"
  [2]=>
  string(1) "d"
}
bool(true)
InvalidArgumentException: a Value holds null, bool, numbers, strings and arrays, not stdClass
