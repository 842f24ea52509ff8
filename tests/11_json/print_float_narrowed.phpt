--TEST--
JSON: printing: a float field prints the float its encoding holds: a double beyond the float range as an infinity, one below the smallest float as a zero with its sign
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

// Found by fuzz/json_driver.php: such a value printed as `inf` (not JSON) or as `-0` (reads back as +0).
class Floats extends KorvelMessage
{
    protected $one;
    protected $many = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.Floats');
            $b->addField(1, json_fd(Korvel::TYPE_FLOAT, 'one'));
            $b->addField(2, json_list(Korvel::TYPE_FLOAT, 'many', ['packable' => true]));
            $d = $b->build();
        }
        return $d;
    }
}

foreach ([1e300, -1e300, 3.5e38, -1e-300, 1e-46, 1e-45, 3.4028234663852886e38, 0.1] as $v) {
    foreach ([['one' => $v], ['many' => [$v]]] as $fields) {
        $m = new Floats($fields);
        $json = $m->serializeToJsonString();
        $back = new Floats();
        $back->mergeFromJsonString($json);
        printf("%-8s %-24s %-26s valid JSON: %s, reads back to the same bytes: %s\n", key($fields), var_export($v, true), $json,
            json_decode($json) !== null ? 'yes' : 'no', Korvel::encode($back) === Korvel::encode($m) ? 'yes' : 'no');
    }
}
?>
--EXPECT--
one      1.0E+300                 {"one":"Infinity"}         valid JSON: yes, reads back to the same bytes: yes
many     1.0E+300                 {"many":["Infinity"]}      valid JSON: yes, reads back to the same bytes: yes
one      -1.0E+300                {"one":"-Infinity"}        valid JSON: yes, reads back to the same bytes: yes
many     -1.0E+300                {"many":["-Infinity"]}     valid JSON: yes, reads back to the same bytes: yes
one      3.5E+38                  {"one":"Infinity"}         valid JSON: yes, reads back to the same bytes: yes
many     3.5E+38                  {"many":["Infinity"]}      valid JSON: yes, reads back to the same bytes: yes
one      -1.0E-300                {"one":-0.0}               valid JSON: yes, reads back to the same bytes: yes
many     -1.0E-300                {"many":[-0.0]}            valid JSON: yes, reads back to the same bytes: yes
one      1.0E-46                  {"one":0}                  valid JSON: yes, reads back to the same bytes: yes
many     1.0E-46                  {"many":[0]}               valid JSON: yes, reads back to the same bytes: yes
one      1.0E-45                  {"one":1e-45}              valid JSON: yes, reads back to the same bytes: yes
many     1.0E-45                  {"many":[1e-45]}           valid JSON: yes, reads back to the same bytes: yes
one      3.4028234663852886E+38   {"one":3.4028235e+38}      valid JSON: yes, reads back to the same bytes: yes
many     3.4028234663852886E+38   {"many":[3.4028235e+38]}   valid JSON: yes, reads back to the same bytes: yes
one      0.1                      {"one":0.1}                valid JSON: yes, reads back to the same bytes: yes
many     0.1                      {"many":[0.1]}             valid JSON: yes, reads back to the same bytes: yes
