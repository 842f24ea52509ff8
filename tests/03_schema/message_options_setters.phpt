--TEST--
PHPMessageOptions: the switches take the engine's boolean conversion of any value, the caller's value unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
$o = new KorvelPHPMessageOptions();
$values = [1, 0, -1, 'yes', '', '0', '0.0', 'false', [1], [], 0.0, 0.1, null, true, false, new stdClass];
foreach (['setUseSingleProperty' => 'use_single_property',
          'setUseWakeupAndSleep' => 'use_wakeup_and_sleep',
          'setProcessUnknownFields' => 'process_unknown_fields',
          'setNativeValues' => 'native_values'] as $setter => $property) {
    $line = [];
    foreach ($values as $value) {
        $kept = $value;
        $result = $o->$setter($value);
        $line[] = var_export($o->$property, true);
        if ($kept !== $value || $result !== null) {
            echo "$setter changed its argument or returned a value\n";
        }
    }
    echo "$setter: ", implode(' ', $line), "\n";
}
var_dump($o);
?>
--EXPECT--
setUseSingleProperty: true false true true false false true true true false false true false true false true
setUseWakeupAndSleep: true false true true false false true true true false false true false true false true
setProcessUnknownFields: true false true true false false true true true false false true false true false true
setNativeValues: true false true true false false true true true false false true false true false true
object(KorvelPHPMessageOptions)#1 (5) {
  ["use_single_property"]=>
  bool(true)
  ["single_property_name"]=>
  string(11) "_properties"
  ["process_unknown_fields"]=>
  bool(true)
  ["use_wakeup_and_sleep"]=>
  bool(true)
  ["native_values"]=>
  bool(true)
}
