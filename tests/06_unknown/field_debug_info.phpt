--TEST--
UnknownField: dumps show exactly number, type and count
--EXTENSIONS--
korvel
--FILE--
<?php
class TaggedField extends KorvelUnknownField {
    public $label = 'extra';
}
var_dump(new KorvelUnknownField());
print_r(new TaggedField());
echo "\n";
var_dump(new TaggedField());
?>
--EXPECTF--
object(KorvelUnknownField)#%d (3) {
  ["number"]=>
  int(0)
  ["type"]=>
  int(0)
  ["count"]=>
  int(0)
}
TaggedField Object
(
    [number] => 0
    [type] => 0
    [count] => 0
)

object(TaggedField)#%d (3) {
  ["number"]=>
  int(0)
  ["type"]=>
  int(0)
  ["count"]=>
  int(0)
}
