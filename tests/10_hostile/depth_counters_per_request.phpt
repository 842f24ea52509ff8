--TEST--
Hostile usage: a fatal error inside nested constructors does not carry their nesting count into later requests
--DESCRIPTION--
Found while writing the hostile-usage tests: the nesting counter of messages built from arrays was only
lowered when a constructor returned, and not reset per request, so every request that ended in a fatal
error inside a nested constructor left the process one level closer to refusing all nested building.
--SKIPIF--
<?php
require __DIR__ . '/../inc/cgi.inc';
if (!korvel_cgi_available()) die('skip php-cgi not available');
?>
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../inc/cgi.inc';
$code = '<?php
require ' . var_export(__DIR__ . '/hostile.inc', true) . ';
hostile_message("Inner", [1 => hf(Korvel::TYPE_INT32, "v")], [], \'
    public function __construct($params = []) {
        if (!empty($GLOBALS["fail"])) { trigger_error("constructor gives up", E_USER_ERROR); }
        parent::__construct($params);
    }\');
hostile_message("Outer", [1 => hf(Korvel::TYPE_MESSAGE, "inner", ["message" => "Inner"])]);
$counter = __FILE__ . ".count";
$n = (int)@file_get_contents($counter) + 1;
file_put_contents($counter, $n);
$GLOBALS["fail"] = $n <= 101;
try {
    $o = new Outer(["inner" => ["v" => $n]]);
    echo "request $n: ", bin2hex(Korvel::encode($o)), "\n";
} catch (Exception $e) {
    echo "request $n: ", $e->getMessage(), "\n";
}
if ($n >= 103) { unlink($counter); }
';
$out = korvel_cgi_run($code, 103);
$lines = array_values(array_filter(explode("\n", $out), fn($l) => str_starts_with($l, 'request')));
echo implode("\n", $lines), "\n";
var_dump(substr_count($out, 'constructor gives up'));
?>
--EXPECT--
request 102: 0a020866
request 103: 0a020867
int(101)
