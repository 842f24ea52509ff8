--TEST--
Decoder: the single-property layout fills one array by lower-cased names; losing that array fails the decode
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
// Inner's __wakeup() does to its holder what $action says.
final class Action { public static $do = null; }
message_class('Inner', [1 => ['a', Korvel::TYPE_INT32]], ['wakeup' => true],
    'public function __wakeup() { if (Action::$do) { (Action::$do)($this->containerOf()); } }');
message_class('S', [1 => ['Id', Korvel::TYPE_INT32], 2 => ['Tags', Korvel::TYPE_STRING, 'repeated' => true],
    3 => ['child', Korvel::TYPE_MESSAGE, 'message' => 'Inner'], 4 => ['after', Korvel::TYPE_INT32]],
    ['single' => true, 'unknown' => true],
    'public function dump() { return describe($this->_properties); }
     public function raw($v) { $this->_properties = $v; }
     public function drop() { unset($this->_properties); }');
message_class('Named', [1 => ['Id', Korvel::TYPE_INT32]], ['single' => 'values'],
    'public function dump() { return describe($this->values); }');

$m = Korvel::decode('S', hex2bin('0805' . '120178' . '120179' . '4807' . ld_hex(3, '0801') . '2002'));
echo $m->dump(), "\n";
echo Korvel::decode('Named', hex2bin('0806'))->dump(), "\n";
// No value for a field: the array holds only what was decoded (and the unknown-field set).
echo Korvel::decode('S', hex2bin('4807'))->dump(), "\n";

$actions = [
    'the holder\'s array is replaced by another array' => fn($holder) => $holder->raw(['id' => 'kept?']),
    'the holder\'s array is replaced by a string' => fn($holder) => $holder->raw('not an array'),
    'the holder\'s property is unset' => fn($holder) => $holder->drop(),
];
foreach ($actions as $label => $action) {
    Action::$do = $action;
    try {
        $outcome = Korvel::decode('S', hex2bin('0805' . ld_hex(3, '0801') . '2002'))->dump();
    } catch (Throwable $e) {
        $outcome = describe_exception($e);
    }
    echo "$label: $outcome\n";
}
?>
--EXPECT--
['_unknown' => unknown{9/0 ["7"]}, 'id' => "5", 'tags' => ["x", "y"], 'child' => Inner{a: "1"}, 'after' => "2"]
['id' => "6"]
['_unknown' => unknown{9/0 ["7"]}]
the holder's array is replaced by another array: ['id' => "kept?", 'child' => Inner{a: "1"}, 'after' => "2"]
the holder's array is replaced by a string: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- InvalidArgumentException: single property is not an array.
the holder's property is unset: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- InvalidArgumentException: the class does not have property.
