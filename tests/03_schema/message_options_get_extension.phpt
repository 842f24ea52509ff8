--TEST--
MessageOptions: getExtension("php") creates the PHP options once, other names are refused
--EXTENSIONS--
korvel
--FILE--
<?php
$options = (new KorvelDescriptorBuilder())->getOptions();
$php = $options->getExtension(Korvel::PHP_MESSAGE_OPTION);
var_dump($php);
var_dump($php instanceof Korvel\PHPMessageOptions);
$php->setUseSingleProperty(true);
$again = $options->getExtension('php');
var_dump($again === $php, $again->use_single_property);
var_dump(array_keys($options->extensions));

foreach (['json', 'PHP', "php\0", '', 'php '] as $name) {
    try {
        $options->getExtension($name);
    } catch (Exception $e) {
        echo get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}
var_dump(array_keys($options->extensions));

echo "-- an element stored under another name is returned as it is\n";
$options->extensions['json'] = 'anything';
var_dump($options->getExtension('json'));

echo "-- an options object made with new starts its array on the first use\n";
$fresh = new KorvelMessageOptions();
var_dump($fresh->extensions);
$php = $fresh->getExtension('php');
var_dump(get_class($php), $fresh->extensions['php'] === $php, $fresh->getExtension('php') === $php);

echo "-- argument parsing\n";
try {
    $fresh->getExtension();
} catch (ArgumentCountError $e) {
    echo $e->getMessage(), "\n";
}
try {
    $fresh->getExtension([]);
} catch (TypeError $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
object(KorvelPHPMessageOptions)#1 (5) {
  ["use_single_property"]=>
  bool(false)
  ["single_property_name"]=>
  string(11) "_properties"
  ["process_unknown_fields"]=>
  bool(false)
  ["use_wakeup_and_sleep"]=>
  bool(false)
  ["native_values"]=>
  bool(false)
}
bool(true)
bool(true)
bool(true)
array(1) {
  [0]=>
  string(3) "php"
}
InvalidArgumentException (0): json extension does not support. now only supports php extension
InvalidArgumentException (0): PHP extension does not support. now only supports php extension
InvalidArgumentException (0): php extension does not support. now only supports php extension
InvalidArgumentException (0):  extension does not support. now only supports php extension
InvalidArgumentException (0): php  extension does not support. now only supports php extension
array(1) {
  [0]=>
  string(3) "php"
}
-- an element stored under another name is returned as it is
string(8) "anything"
-- an options object made with new starts its array on the first use
NULL
string(23) "KorvelPHPMessageOptions"
bool(true)
bool(true)
-- argument parsing
KorvelMessageOptions::getExtension() expects exactly 1 argument, 0 given
KorvelMessageOptions::getExtension(): Argument #1 ($name) must be of type string, array given
