--TEST--
JSON: implicit presence, oneofs, maps and native values
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

class P3 extends KorvelMessage
{
    protected $count;
    protected $label;
    protected $ratio;
    protected $opt;
    protected $text;
    protected $number;
    protected $labels = [];
    protected $by_id = [];
    protected $flags = [];
    protected $spans = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.P3');
            $b->addField(1, json_fd(Korvel::TYPE_INT64, 'count', ['implicit_presence' => true]));
            $b->addField(2, json_fd(Korvel::TYPE_STRING, 'label', ['implicit_presence' => true]));
            $b->addField(3, json_fd(Korvel::TYPE_DOUBLE, 'ratio', ['implicit_presence' => true]));
            $b->addField(4, json_fd(Korvel::TYPE_INT32, 'opt'));
            $b->addField(5, json_fd(Korvel::TYPE_STRING, 'text', ['oneof' => 'choice']));
            $b->addField(6, json_fd(Korvel::TYPE_INT32, 'number', ['oneof' => 'choice']));
            $b->addField(7, json_list(Korvel::TYPE_MESSAGE, 'labels', ['map' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_STRING]]));
            $b->addField(8, json_list(Korvel::TYPE_MESSAGE, 'by_id', ['map' => ['key' => Korvel::TYPE_INT64, 'value' => Korvel::TYPE_ENUM], 'enum' => 'Kind']));
            $b->addField(9, json_list(Korvel::TYPE_MESSAGE, 'flags', ['map' => ['key' => Korvel::TYPE_BOOL, 'value' => Korvel::TYPE_MESSAGE, 'message' => 'Span']]));
            $b->addField(10, json_list(Korvel::TYPE_MESSAGE, 'spans', ['message' => 'Span']));
            $b->getOptions()->getExtension('php')->setNativeValues(true);
            $d = $b->build();
        }
        return $d;
    }
}

echo "fields with implicit presence holding zero are left out; with explicit presence they are printed:\n";
echo (new P3(['count' => 0, 'label' => '', 'ratio' => 0.0, 'opt' => 0, 'number' => 0]))->serializeToJsonString(), "\n";
echo (new P3(['count' => 0, 'label' => '']))->serializeToJsonString(KorvelJson::PRINT_DEFAULTS), "\n";
echo (new P3(['count' => 5, 'ratio' => -0.0]))->serializeToJsonString(), "\n";

echo "maps print as objects with string keys and read back:\n";
$m = new P3();
$m->mergeFromJsonString('{"labels":{"a":"x","7":"y"},"byId":{"-5":"KIND_SERVER","9":3},"flags":{"true":{"name":"t"},"false":{}}}');
echo $m->serializeToJsonString(), "\n";
var_dump($m->get('by_id'));
echo "a map merges key by key:\n";
$m->mergeFromJsonString('{"labels":{"a":"z","b":"w"}}');
echo $m->serializeToJsonString(), "\n";

echo "native values are stored as PHP numbers:\n";
$n = new P3();
$n->mergeFromJsonString('{"count":"12","ratio":"1.5","opt":-3}');
var_dump($n->get('count'), $n->get('ratio'), $n->get('opt'));

echo "errors:\n";
foreach (['{"text":"a","number":1}', '{"byId":{"x":"KIND_SERVER"}}', '{"byId":{"1":"NOPE"}}', '{"flags":{"yes":{}}}',
          '{"labels":{"a":null}}', '{"labels":[]}'] as $json) {
    json_try(fn() => (new P3())->mergeFromJsonString($json));
}
--EXPECT--
fields with implicit presence holding zero are left out; with explicit presence they are printed:
{"opt":0,"number":0}
{"count":"0","label":"","ratio":0,"labels":{},"byId":{},"flags":{},"spans":[]}
{"count":"5","ratio":-0.0}
maps print as objects with string keys and read back:
{"labels":{"a":"x","7":"y"},"byId":{"-5":"KIND_SERVER","9":"KIND_CLIENT"},"flags":{"true":{"name":"t"},"false":{}}}
array(2) {
  [-5]=>
  int(2)
  [9]=>
  int(3)
}
a map merges key by key:
{"labels":{"a":"z","7":"y","b":"w"},"byId":{"-5":"KIND_SERVER","9":"KIND_CLIENT"},"flags":{"true":{"name":"t"},"false":{}}}
native values are stored as PHP numbers:
int(12)
float(1.5)
int(-3)
errors:
KorvelJsonException: $.number: a second member of the oneof
KorvelJsonException: $.byId["x"]: map key "x" is not an integer of its type
KorvelJsonException: $.byId["1"]: unknown enum value "NOPE"
KorvelJsonException: $.flags["yes"]: map key "yes" is not a boolean
KorvelJsonException: $.labels["a"]: null is not a map value
KorvelJsonException: $.labels: expected an object for a map, found an array
