--TEST--
JSON: printing: what the extension fuzzer's JSON round trip found: map keys that are not UTF-8, integral doubles beyond 64 bits read back
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

class KeyedMaps extends KorvelMessage
{
    protected $names = [];
    protected $values = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.KeyedMaps');
            $b->addField(1, json_list(Korvel::TYPE_MESSAGE, 'names', ['map' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_STRING]]));
            $b->addField(2, json_list(Korvel::TYPE_MESSAGE, 'values', ['map' => ['key' => Korvel::TYPE_INT32, 'value' => Korvel::TYPE_DOUBLE]]));
            $d = $b->build();
        }
        return $d;
    }
}

echo "a map key that is not UTF-8 is refused like a string value (it printed as invalid JSON):\n";
$m = new KeyedMaps();
$m->set('names', ["ok" => 'a', "bad\xff" => 'b']);
json_try(fn() => $m->serializeToJsonString());

echo "an integral double beyond 64 bits prints as its digits and reads back (the JSON library refuses such literals):\n";
$m = new KeyedMaps();
$m->set('values', [1 => -1719156028258604285952.0, 2 => 123456789012345.0, 3 => 1e300]);
echo $json = $m->serializeToJsonString(), "\n";
$back = new KeyedMaps();
$back->mergeFromJsonString($json);
var_dump($back->serializeToJsonString() === $json, $back->get('values')[1] == -1719156028258604285952.0);
--EXPECT--
a map key that is not UTF-8 is refused like a string value (it printed as invalid JSON):
KorvelJsonException: $.names: a map key is not valid UTF-8
an integral double beyond 64 bits prints as its digits and reads back (the JSON library refuses such literals):
{"values":{"1":-1719156028258604285952,"2":123456789012345,"3":1e+300}}
bool(true)
bool(true)
