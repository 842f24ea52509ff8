--TEST--
PHPMessageOptions: a setter whose property PHP code removed does nothing; a reference is written through
--EXTENSIONS--
korvel
--FILE--
<?php
$o = new KorvelPHPMessageOptions();
unset($o->use_single_property, $o->single_property_name);
$o->setUseSingleProperty(true);
$o->setSinglePropertyName('x');
var_dump($o);

$o = new KorvelPHPMessageOptions();
$ref = &$o->use_wakeup_and_sleep;
$o->setUseWakeupAndSleep('on');
var_dump($ref);

echo "-- a typed reference refuses what its type refuses\n";
class Holder { public string $name = 'start'; }
$h = new Holder();
$o->single_property_name = &$h->name;
$o->setSinglePropertyName('typed');
var_dump($h->name);
$o->use_single_property = &$h->name;
try {
    $o->setUseSingleProperty(true);
} catch (TypeError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($h->name);
?>
--EXPECT--
object(KorvelPHPMessageOptions)#1 (3) {
  ["process_unknown_fields"]=>
  bool(false)
  ["use_wakeup_and_sleep"]=>
  bool(false)
  ["native_values"]=>
  bool(false)
}
bool(true)
-- a typed reference refuses what its type refuses
string(5) "typed"
string(1) "1"
