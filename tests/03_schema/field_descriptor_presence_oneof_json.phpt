--TEST--
FieldDescriptor: implicit_presence, oneof and json_name: defaults, conversions and protoc's JSON names
--EXTENSIONS--
korvel
--FILE--
<?php
function show(KorvelFieldDescriptor $fd) {
    return json_encode([$fd->getImplicitPresence(), $fd->getOneof(), $fd->getJsonName(), $fd->getMap()]);
}
echo "-- defaults\n";
echo show(new KorvelFieldDescriptor()), "\n";
echo show(new KorvelFieldDescriptor(['name' => 'user_id'])), "\n";

echo "-- given values, converted as the other settings are\n";
foreach ([
    ['implicit_presence' => true, 'oneof' => 'kind', 'json_name' => 'ID'],
    ['implicit_presence' => 'yes', 'oneof' => 7, 'json_name' => ''],
    ['implicit_presence' => 0, 'oneof' => '', 'name' => 'a_b'],
    ['oneof' => "with\0nul", 'json_name' => "j\0x"],
] as $params) {
    echo show(new KorvelFieldDescriptor($params)), "\n";
}

echo "-- default JSON names, as protoc computes them\n";
foreach (['foo_bar', 'foo__bar', '_foo', 'foo_', 'foo_1bar', 'FooBar', 'foo_bar_Baz', 'x', 'a_b_c', ''] as $name) {
    printf("%-12s %s\n", $name, (new KorvelFieldDescriptor(['name' => $name]))->getJsonName());
}
?>
--EXPECT--
-- defaults
[false,null,"",null]
[false,null,"userId",null]
-- given values, converted as the other settings are
[true,"kind","ID",null]
[true,"7","",null]
[false,null,"aB",null]
[false,"with","j",null]
-- default JSON names, as protoc computes them
foo_bar      fooBar
foo__bar     fooBar
_foo         Foo
foo_         foo
foo_1bar     foo1bar
FooBar       FooBar
foo_bar_Baz  fooBarBaz
x            x
a_b_c        aBC
             
