--TEST--
UnknownField: list getters of another wire type throw RuntimeException on a varint field
--EXTENSIONS--
korvel
--FILE--
<?php
$f = new KorvelUnknownField();
foreach (['getAsLengthDelimitedList', 'getAsFloatList', 'getAsDoubleList', 'getAsFixed32List',
          'getAsFixed64List'] as $getter) {
    try {
        var_dump($f->$getter());
    } catch (RuntimeException $e) {
        printf("%s: %s %s (code %d)\n", $getter, get_class($e), $e->getMessage(), $e->getCode());
    }
}
// The field is unchanged by the refused calls.
var_dump($f->getType(), $f->getAsVarintList());
?>
--EXPECT--
getAsLengthDelimitedList: RuntimeException wiretype mismatched. expected 2. but 0 (code 0)
getAsFloatList: RuntimeException wiretype mismatched. expected 5. but 0 (code 0)
getAsDoubleList: RuntimeException wiretype mismatched. expected 1. but 0 (code 0)
getAsFixed32List: RuntimeException wiretype mismatched. expected 5. but 0 (code 0)
getAsFixed64List: RuntimeException wiretype mismatched. expected 1. but 0 (code 0)
int(0)
array(0) {
}
