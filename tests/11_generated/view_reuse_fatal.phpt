--TEST--
Generated getters: views kept for reuse are freed when a fatal error ends the request
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/views.inc';
$doc = new Doc(['ids' => [1, 2, 3]]);
$docs = [];
for ($i = 0; $i < 4; $i++) {
    // Views released in turns: some are kept for reuse, one is held when the request ends.
    count(KorvelRepeatedField::of($doc, 0));
    $docs[] = new Doc(['ids' => [$i]]);
}
$held = KorvelRepeatedField::of($doc, 0);
foreach ($held as $id) {
    echo $id, "\n";
    trigger_error('the request ends here', E_USER_ERROR);
}
?>
--EXPECTF--
1

Fatal error: the request ends here in %s on line %d
