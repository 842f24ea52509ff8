--TEST--
Descriptor: dump() names every field type by its constant
--EXTENSIONS--
korvel
--FILE--
<?php
class M extends KorvelMessage { public static function getDescriptor() { return null; } }
$b = new KorvelDescriptorBuilder();
foreach ([1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18] as $type) {
    $b->addField($type, new KorvelFieldDescriptor(['type' => $type, 'name' => "f$type", 'message' => 'M']));
}
ob_start();
$b->build()->dump();
preg_match_all('/type: "(\w+)"/', ob_get_clean(), $m);
echo implode("\n", $m[1]), "\n";
?>
--EXPECT--
TYPE_DOUBLE
TYPE_FLOAT
TYPE_INT64
TYPE_UINT64
TYPE_INT32
TYPE_FIXED64
TYPE_FIXED32
TYPE_BOOL
TYPE_STRING
TYPE_MESSAGE
TYPE_BYTES
TYPE_UINT32
TYPE_ENUM
TYPE_SFIXED32
TYPE_SFIXED64
TYPE_SINT32
TYPE_SINT64
