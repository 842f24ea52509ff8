--TEST--
Module: KorvelExtensionRegistry is final, and the information page shows the module block without settings
--EXTENSIONS--
korvel
--FILE--
<?php
ob_start();
phpinfo(INFO_MODULES);
$info = ob_get_clean();
$start = strpos($info, "PHP Korvel Extension");
$block = substr($info, $start, 200);
echo implode("\n", array_slice(explode("\n", $block), 0, 4)), "\n";
var_dump(strpos($info, 'korvel.validate_string'), strpos($info, 'korvel.strict_mode'));
var_dump(ini_get('korvel.validate_string'), ini_get('korvel.strict_mode'));
eval('final class Sub extends KorvelExtensionRegistry {}');
?>
--EXPECTF--
PHP Korvel Extension

Korvel Support => enabled
Version => 0.2.4
bool(false)
bool(false)
string(1) "1"
string(1) "1"

Fatal error: Class Sub cannot extend final class KorvelExtensionRegistry in %s on line %d
