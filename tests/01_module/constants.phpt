--TEST--
Module: the constants of Korvel in declaration order
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ((new ReflectionClass('Korvel'))->getConstants() as $name => $value) {
    echo $name, ' = ', var_export($value, true), "\n";
}
var_dump(Korvel::MAX_FIELD_TYPE === Korvel::TYPE_SINT64);
?>
--EXPECT--
WIRETYPE_VARINT = 0
WIRETYPE_FIXED64 = 1
WIRETYPE_LENGTH_DELIMITED = 2
WIRETYPE_START_GROUP = 3
WIRETYPE_END_GROUP = 4
WIRETYPE_FIXED32 = 5
TYPE_DOUBLE = 1
TYPE_FLOAT = 2
TYPE_INT64 = 3
TYPE_UINT64 = 4
TYPE_INT32 = 5
TYPE_FIXED64 = 6
TYPE_FIXED32 = 7
TYPE_BOOL = 8
TYPE_STRING = 9
TYPE_GROUP = 10
TYPE_MESSAGE = 11
TYPE_BYTES = 12
TYPE_UINT32 = 13
TYPE_ENUM = 14
TYPE_SFIXED32 = 15
TYPE_SFIXED64 = 16
TYPE_SINT32 = 17
TYPE_SINT64 = 18
MAX_FIELD_TYPE = 18
PHP_MESSAGE_OPTION = 'php'
bool(true)
