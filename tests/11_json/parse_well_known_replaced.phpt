--TEST--
JSON: parsing: a well-known type read from its own JSON form replaces the value the message holds (nested or top-level) instead of merging field by field
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
require __DIR__ . '/../../php/autoload.php';

use Google\Protobuf\Any;
use Google\Protobuf\BoolValue;
use Google\Protobuf\Duration;
use Google\Protobuf\FieldMask;
use Google\Protobuf\Int64Value;
use Google\Protobuf\ListValue;
use Google\Protobuf\Struct;
use Google\Protobuf\Timestamp;
use Google\Protobuf\Value;

// Found by fuzz/json_driver.php: {"took":"7s"} into a message holding 5.000000003s gave 7.000000003s,
// {"i64":"0"} left 5, and an Any kept the bytes of the type it held under the text's type URL.
class Holder extends KorvelMessage
{
    protected $took, $i64, $yes, $mask, $obj, $list, $val, $any, $at, $plain;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.Holder');
            foreach (['took' => Duration::class, 'i64' => Int64Value::class, 'yes' => BoolValue::class,
                      'mask' => FieldMask::class, 'obj' => Struct::class, 'list' => ListValue::class,
                      'val' => Value::class, 'any' => Any::class, 'at' => Timestamp::class,
                      'plain' => Holder::class] as $name => $class) {
                $b->addField(count($b->build()->getFields()) + 1, json_fd(Korvel::TYPE_MESSAGE, $name, ['message' => $class]));
            }
            $d = $b->build();
        }
        return $d;
    }
}

$packed = new Any();
$packed->pack(new Duration(['seconds' => 3]));
$cases = [
    [['took' => new Duration(['seconds' => 5, 'nanos' => 3])], '{"took":"7s"}'],
    [['i64' => new Int64Value(['value' => 5])], '{"i64":"0"}'],
    [['yes' => new BoolValue(['value' => true])], '{"yes":false}'],
    [['mask' => FieldMask::fromPaths(['a'])], '{"mask":"b"}'],
    [['obj' => Struct::fromPhpArray(['a' => 1])], '{"obj":{"b":2}}'],
    [['list' => ListValue::fromPhpArray([1])], '{"list":[2]}'],
    [['val' => Value::fromPhp(['a' => 1])], '{"val":{"b":2}}'],
    [['any' => $packed], '{"any":{"@type":"type.googleapis.com/google.protobuf.Int64Value","value":"0"}}'],
    [['at' => new Timestamp(['seconds' => 5, 'nanos' => 3])], '{"at":"1970-01-01T00:00:07Z"}'],
    // A message without a form of its own still merges, and the well-known types inside it are replaced.
    [['plain' => ['took' => new Duration(['nanos' => 9]), 'i64' => new Int64Value(['value' => 1])]], '{"plain":{"took":"1s"}}'],
];
foreach ($cases as [$held, $text]) {
    $m = new Holder($held);
    $before = $m->serializeToJsonString();
    $m->mergeFromJsonString($text);
    printf("%-42s + %-40s = %s\n", $before, $text, $m->serializeToJsonString());
}

$d = new Duration(['seconds' => 5, 'nanos' => 3]);
$d->mergeFromJsonString('"7s"');
$s = Struct::fromPhpArray(['a' => 1]);
$s->mergeFromJsonString('{"b":2}');
$f = FieldMask::fromPaths(['a']);
$f->mergeFromJsonString('"b"');
echo $d->serializeToJsonString(), ' ', $s->serializeToJsonString(), ' ', $f->serializeToJsonString(), "\n";
try {
    $f->mergeFromJsonString('"c_d"');
} catch (KorvelJsonException $e) {
    echo $e->getMessage(), ', still ', $f->serializeToJsonString(), "\n";
}
?>
--EXPECT--
{"took":"5.000000003s"}                    + {"took":"7s"}                            = {"took":"7s"}
{"i64":"5"}                                + {"i64":"0"}                              = {"i64":"0"}
{"yes":true}                               + {"yes":false}                            = {"yes":false}
{"mask":"a"}                               + {"mask":"b"}                             = {"mask":"b"}
{"obj":{"a":1}}                            + {"obj":{"b":2}}                          = {"obj":{"b":2}}
{"list":[1]}                               + {"list":[2]}                             = {"list":[2]}
{"val":{"a":1}}                            + {"val":{"b":2}}                          = {"val":{"b":2}}
{"any":{"@type":"type.googleapis.com/google.protobuf.Duration","value":"3s"}} + {"any":{"@type":"type.googleapis.com/google.protobuf.Int64Value","value":"0"}} = {"any":{"@type":"type.googleapis.com/google.protobuf.Int64Value","value":"0"}}
{"at":"1970-01-01T00:00:05.000000003Z"}    + {"at":"1970-01-01T00:00:07Z"}            = {"at":"1970-01-01T00:00:07Z"}
{"plain":{"took":"0.000000009s","i64":"1"}} + {"plain":{"took":"1s"}}                  = {"plain":{"took":"1s","i64":"1"}}
"7s" {"b":2} "b"
$: FieldMask path "c_d" is not in lowerCamelCase, still "b"
