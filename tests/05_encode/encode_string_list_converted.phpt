--TEST--
Encoder: a list of texts is written whole when an element converted through __toString is longer than the room made for it
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
class Long
{
    function __toString(): string { return str_repeat('a', 3000); }
}
define_message('T', [2 => repeated(Korvel::TYPE_STRING, 'list'), 3 => field(Korvel::TYPE_INT32, 'n')]);
$list = [new Long()];
for ($i = 0; $i < 60; $i++) {
    $list[] = str_repeat(sprintf('line %03d ', $i), 10);
}
$list[] = str_repeat('é', 40);
// Expected: length and SHA-1 of python3-protobuf's serialization of the same texts.
foreach (['texts not yet known valid', 'the same texts again'] as $round) {
    $bytes = Korvel::encode(new T(['list' => $list, 'n' => 1]));
    echo $round, ': ', strlen($bytes) === 8607 && sha1($bytes) === 'bcd73d88eff057a19ec969f463ce9b6288400ead'
        ? 'as protobuf' : 'DIFFERENT ' . strlen($bytes) . ' ' . sha1($bytes), "\n";
}
?>
--EXPECT--
texts not yet known valid: as protobuf
the same texts again: as protobuf
