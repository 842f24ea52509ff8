--TEST--
Hostile usage: a decode that the class's properties refuse ends in the malformed-input exception, the error as previous
--DESCRIPTION--
The initial values are written before any byte is read: a typed property that refuses its field's initial
value, a throwing __set reached for a field or the unknown-field set the class does not declare, and the
same in a nested message. None of them may leave the decode as a bare TypeError or RuntimeException.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$throwing_set = 'public function __set($name, $value) { throw new RuntimeException("no $name here"); }';
hostile_message('TypedList', [1 => hf_repeated(Korvel::TYPE_STRING, 'tags')], [], '', 'protected string $tags = "";');
hostile_message('TypedScalar', [1 => hf(Korvel::TYPE_INT32, 'id', ['default' => 'abc'])], [], '', 'protected int $id = 0;');
hostile_message('Undeclared', [1 => hf(Korvel::TYPE_STRING, 'name')], [], $throwing_set, '');
hostile_message('UnknownSet', [1 => hf(Korvel::TYPE_STRING, 'name')], ['unknown' => true], '',
    'protected $name; protected ?int $_unknown = null;');
hostile_message('Outer', [1 => hf(Korvel::TYPE_MESSAGE, 'inner', ['message' => 'TypedList'])]);
$cases = [
    'typed repeated property' => ['TypedList', ld(1, 'a')],
    'typed property refusing the default' => ['TypedScalar', wkey(1, 0) . varint(1)],
    'throwing __set for a field' => ['Undeclared', ld(1, 'a')],
    'typed unknown-field property' => ['UnknownSet', ld(2, 'a')],
    'in a nested message' => ['Outer', ld(1, ld(1, 'a'))],
];
foreach ($cases as $label => [$class, $bytes]) {
    attempt("$label", fn() => Korvel::decode($class, $bytes));
    attempt("  $label, parseFromString", fn() => $class::parseFromString($bytes));
}
?>
--EXPECT--
typed repeated property: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign array to property TypedList::$tags of type string
  typed repeated property, parseFromString: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign array to property TypedList::$tags of type string
typed property refusing the default: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign string to property TypedScalar::$id of type int
  typed property refusing the default, parseFromString: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign string to property TypedScalar::$id of type int
throwing __set for a field: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- RuntimeException: no name here
  throwing __set for a field, parseFromString: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- RuntimeException: no name here
typed unknown-field property: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign KorvelUnknownFieldSet to property UnknownSet::$_unknown of type ?int
  typed unknown-field property, parseFromString: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign KorvelUnknownFieldSet to property UnknownSet::$_unknown of type ?int
in a nested message: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign array to property TypedList::$tags of type string
  in a nested message, parseFromString: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- TypeError: Cannot assign array to property TypedList::$tags of type string
