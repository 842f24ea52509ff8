--TEST--
Module: the extension loads with its name and version
--EXTENSIONS--
korvel
--FILE--
<?php
var_dump(extension_loaded('korvel'), phpversion('korvel'));
var_dump(get_extension_funcs('korvel'));
?>
--EXPECT--
bool(true)
string(5) "0.2.4"
bool(false)
