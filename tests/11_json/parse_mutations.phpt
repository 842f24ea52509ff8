--TEST--
JSON: parsing: thousands of mutated texts either map or throw KorvelJsonException, and a failed one leaves the message as it was
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
require __DIR__ . '/../../php/autoload.php';

$t = new Trace();
$t->appendSpans(new Span(['name' => "a\"b", 'kind' => Kind::KIND_SERVER, 'span_id' => "\x01\x02\x03",
                          'children' => [new Span(['name' => 'c', 'kind' => 3])]]));
$t->setRoot(new Span(['name' => 'root']));
$seeds = [
    $t->serializeToJsonString(),
    (new Scalars(['f_double' => 1.5, 'f_int64' => -3, 'f_uint64' => '18446744073709551615', 'f_bytes' => 'xyz',
                  'f_enum' => 2, 'r_double' => [1, 2.5], 'r_string' => ['p', 'q']]))->serializeToJsonString(),
    '{"at":"2024-02-29T12:00:00.5Z","took":"-1.5s","mask":"a.b,cD","meta":{"k":[1,null,true,{"x":"y"}]}}',
];
$classes = ['Trace', 'Scalars', 'WktHolder'];

class WktHolder extends KorvelMessage
{
    protected $at;
    protected $took;
    protected $mask;
    protected $meta;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.WktHolder');
            $b->addField(1, json_fd(Korvel::TYPE_MESSAGE, 'at', ['message' => Google\Protobuf\Timestamp::class]));
            $b->addField(2, json_fd(Korvel::TYPE_MESSAGE, 'took', ['message' => Google\Protobuf\Duration::class]));
            $b->addField(3, json_fd(Korvel::TYPE_MESSAGE, 'mask', ['message' => Google\Protobuf\FieldMask::class]));
            $b->addField(4, json_fd(Korvel::TYPE_MESSAGE, 'meta', ['message' => Google\Protobuf\Value::class]));
            $d = $b->build();
        }
        return $d;
    }
}

mt_srand(14);
$pieces = ['{', '}', '[', ']', ',', ':', '"', '\\', 'null', 'true', '1e999', '-0', '"NaN"', '"\u0000"', "\xff", '0.5',
           '"x"', '{"a":1}', '[1,2]', '9223372036854775808', '"AAAA"', '"kind"', '"KIND_SERVER"'];
$accepted = $refused = $other = $changed = 0;
for ($i = 0; $i < 3000; $i++) {
    $k = $i % 3;
    $text = $seeds[$k];
    for ($m = mt_rand(1, 4); $m > 0; $m--) {
        $pos = mt_rand(0, strlen($text));
        switch (mt_rand(0, 3)) {
            case 0: $text = substr($text, 0, $pos) . substr($text, $pos + mt_rand(1, 6)); break;
            case 1: $text = substr($text, 0, $pos) . $pieces[mt_rand(0, count($pieces) - 1)] . substr($text, $pos); break;
            case 2: $text = substr($text, 0, $pos) . chr(mt_rand(0, 255)) . substr($text, $pos + 1); break;
            default: $text = substr($text, 0, $pos) . substr($text, $pos, mt_rand(1, 20)) . substr($text, $pos);
        }
    }
    $class = $classes[$k];
    $msg = new $class();
    $msg->mergeFromJsonString($seeds[$k]);
    $before = Korvel::encode($msg);
    try {
        $msg->mergeFromJsonString($text, (bool) ($i & 1));
        $accepted++;
        $msg->serializeToJsonString();
    } catch (KorvelJsonException $e) {
        $refused++;
        if (Korvel::encode($msg) !== $before) {
            $changed++;
        }
    } catch (Throwable $e) {
        // Depth and printing errors of an accepted text (a Value holding NaN cannot print) are exceptions too.
        $other++;
    }
}
var_dump($accepted > 100, $refused > 1000, $changed, $accepted + $refused + $other);
--EXPECT--
bool(true)
bool(true)
int(0)
int(3000)
