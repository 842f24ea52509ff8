--TEST--
Decoder: typed properties take decoded values as a non-strict assignment would; a refused value fails the decode
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
$fields = [1 => ['i', Korvel::TYPE_INT32], 2 => ['s', Korvel::TYPE_STRING], 3 => ['d', Korvel::TYPE_DOUBLE],
    4 => ['b', Korvel::TYPE_BOOL], 5 => ['list', Korvel::TYPE_INT32, 'repeated' => true]];
message_class('Typed', $fields, [], '',
    'protected ?int $i = null; protected ?string $s = null; protected ?float $d = null; protected ?bool $b = null;
     protected array $list = [];');
message_class('Narrow', $fields, [], '',
    'protected ?int $i = null; protected ?int $s = null; protected $d; protected $b; protected $list = [];');
message_class('Frozen', [1 => ['i', Korvel::TYPE_INT32]], [], '', 'protected readonly ?int $i;');
DecodeSchema::$brief = true;
decode_table('Typed', [
    'every type accepted' => '0896011201781900000000000000c0' . '2001' . '280128022a020304',
]);
decode_table('Narrow', [
    'a numeric string into int' => '120135',
    'a non-numeric string into int' => '12017808ff',
]);
decode_table('Frozen', [
    'a readonly property' => '0801',
]);
?>
--EXPECT--
every type accepted: Typed{i: int(150), s: "x", d: float(-2.0), b: true, list: ["1", "2", "3", "4"]}
a numeric string into int: Narrow{s: int(5)}
a non-numeric string into int: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign string to property Narrow::$s of type ?int
a readonly property: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property Frozen::$i
