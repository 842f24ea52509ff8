--TEST--
Message accessors: __call derives the snake_case field name from the method name
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';

class Names extends KorvelMessage
{
    protected $foo_bar, $id, $url, $xml_parser, $foo2_bar, $foo_b, $foob, $a__b;
    protected $xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $fields = [];
            $tag = 1;
            foreach (['foo_bar', 'id', 'url', 'xml_parser', 'foo2_bar', 'foo_b', 'foob', 'a__b', str_repeat('x', 100)] as $name) {
                $fields[$tag++] = korvel_test_field($name, Korvel::TYPE_STRING);
            }
            $d = korvel_test_descriptor('Names', $fields);
        }
        return $d;
    }
}

// remainder of the method name => snake_case form
$cases = [
    'FooBar' => 'foo_bar',
    'fooBar' => 'foo_bar',
    'Id' => 'id',
    'URL' => 'url',
    'XMLParser' => 'xml_parser',
    'Foo2Bar' => 'foo2_bar',
    'FooB' => 'foo_b',
    'FOOB' => 'foob',
    'A_B' => 'a__b',
    'foo_bar' => 'foo_bar',
];

// The derived form is what a class without such a field reports as missing.
class Bare extends KorvelMessage
{
    public static function getDescriptor()
    {
        static $d;
        return $d ??= korvel_test_descriptor('Bare', []);
    }
}
$other = new Bare();
foreach ($cases as $remainder => $snake) {
    try {
        $other->{'get' . $remainder}();
    } catch (InvalidArgumentException $e) {
        printf("%-10s -> %-10s %s\n", $remainder, $snake, $e->getMessage() === "$snake does not find" ? 'ok' : 'got ' . $e->getMessage());
    }
}

// Each form reaches the field through every prefix.
foreach ($cases as $remainder => $snake) {
    $m = new Names();
    $m->{'set' . $remainder}("v-$remainder");
    $ok = $m->get($snake) === "v-$remainder"
        && $m->{'get' . $remainder}() === "v-$remainder"
        && $m->{'has' . $remainder}() === true
        && $m->{'mutable' . $remainder}() === "v-$remainder";
    $m->{'clear' . $remainder}();
    $ok = $ok && $m->{'has' . $remainder}() === false;
    echo $remainder, ': ', $ok ? 'ok' : 'FAILED', "\n";
}

// Long names are derived as well (beyond any fixed buffer).
$m = new Names();
$long = str_repeat('x', 100);
$m->{'set' . ucfirst($long)}('long');
var_dump($m->get($long));
try {
    $other->{'get' . str_repeat('Ab', 70)}();
} catch (InvalidArgumentException $e) {
    var_dump($e->getMessage() === str_repeat('ab_', 69) . 'ab does not find');
}
try {
    $other->{'has' . str_repeat('URL', 50)}();
} catch (InvalidArgumentException $e) {
    var_dump($e->getMessage() === str_repeat('url', 50) . ' does not find');
}
?>
--EXPECT--
FooBar     -> foo_bar    ok
fooBar     -> foo_bar    ok
Id         -> id         ok
URL        -> url        ok
XMLParser  -> xml_parser ok
Foo2Bar    -> foo2_bar   ok
FooB       -> foo_b      ok
FOOB       -> foob       ok
A_B        -> a__b       ok
foo_bar    -> foo_bar    ok
FooBar: ok
fooBar: ok
Id: ok
URL: ok
XMLParser: ok
Foo2Bar: ok
FooB: ok
FOOB: ok
A_B: ok
foo_bar: ok
string(4) "long"
bool(true)
bool(true)
