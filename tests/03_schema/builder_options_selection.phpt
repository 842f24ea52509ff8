--TEST--
DescriptorBuilder: build() applies only exact KorvelPHPMessageOptions elements, later ones overriding earlier ones
--EXTENSIONS--
korvel
--FILE--
<?php
class MyOptions extends KorvelPHPMessageOptions {}
function build_with(array $extensions)
{
    $b = new KorvelDescriptorBuilder();
    $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 7]));
    $b->options->extensions = $extensions;
    return $b->build();
}
function single(string $name, $use = true)
{
    $o = new KorvelPHPMessageOptions();
    $o->setUseSingleProperty($use);
    $o->setSinglePropertyName($name);
    return $o;
}
class Msg extends KorvelMessage
{
    public static $descriptor;
    protected $id;
    protected $first;
    protected $second;
    public static function getDescriptor() { return self::$descriptor; }
}
$subclass = new MyOptions();
$subclass->setUseSingleProperty(true);
$subclass->setSinglePropertyName('first');
$cases = [
    'subclass skipped' => [$subclass],
    'last wins' => [single('first'), 'x' => 'not an options object', single('second')],
    'later switch off' => [single('first'), single('second', false)],
];
$run = 0;
foreach ($cases as $label => $extensions) {
    echo "$label: ";
    Msg::$descriptor = build_with($extensions);
    // Each run uses a class of its own, whose descriptor the registry asks for anew.
    $class = 'Msg' . ++$run;
    eval("class $class extends Msg {}");
    $m = new $class();
    $props = [];
    foreach ((array)$m as $key => $value) {
        $props[] = substr($key, 3) . '=' . json_encode($value);
    }
    echo implode(' ', $props), "\n";
}

echo "-- an options property that is not an object, or no extensions array, changes nothing\n";
$b = new KorvelDescriptorBuilder();
$b->options = 'none';
var_dump($b->build() instanceof KorvelDescriptor);
$b->options = new stdClass;
var_dump($b->build() instanceof KorvelDescriptor);
$b->options = new KorvelMessageOptions();
var_dump($b->build() instanceof KorvelDescriptor);
?>
--EXPECT--
subclass skipped: id=7 first=null second=null
last wins: id=null first=null second=[]
later switch off: id=7 first=null second=null
-- an options property that is not an object, or no extensions array, changes nothing
bool(true)
bool(true)
bool(true)
