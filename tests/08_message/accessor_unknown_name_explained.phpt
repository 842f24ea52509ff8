--TEST--
Message accessors: a name that no field has throws "<name> does not find", explained by its previous exception: the class, its fields, the closest one
--EXTENSIONS--
korvel
--FILE--
<?php
function message_type(string $class, array $names): void
{
    $props = implode('', array_map(fn($n) => "protected \$$n;\n", $names));
    eval("class $class extends KorvelMessage { $props public static \$names; public static function getDescriptor() {
        \$b = new KorvelDescriptorBuilder();
        foreach (self::\$names as \$i => \$n) {
            \$b->addField(\$i + 1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => \$n]));
        }
        return \$b->build(); } }");
    $class::$names = $names;
}
message_type('Person', ['id', 'name', 'email', 'user_id']);
message_type('Wide', array_map(fn($i) => "f$i", range(1, 22)));
message_type('Bare', []);

$calls = [
    'get a typo' => fn() => (new Person())->get('nmae'),
    'setter a typo' => fn() => (new Person())->setEmial('a@b'),
    'has a near name' => fn() => (new Person())->has('userid'),
    'clear a far name' => fn() => (new Person())->clear('address'),
    'constructor' => fn() => new Person(['mail' => 'a@b']),
    'more than 20 fields' => fn() => (new Wide())->get('g1'),
    'no fields' => fn() => (new Bare())->get('id'),
];
foreach ($calls as $label => $call) {
    try {
        $call();
        echo "$label: no exception\n";
    } catch (InvalidArgumentException $e) {
        echo "$label: ", $e->getMessage(), "\n  ", get_class($e->getPrevious()), ": ", $e->getPrevious()->getMessage(), "\n";
    }
}
?>
--EXPECT--
get a typo: nmae does not find
  InvalidArgumentException: Person has no field named "nmae"; its fields: id, name, email, user_id. Did you mean "name"?
setter a typo: emial does not find
  InvalidArgumentException: Person has no field named "emial"; its fields: id, name, email, user_id. Did you mean "email"?
has a near name: userid does not find
  InvalidArgumentException: Person has no field named "userid"; its fields: id, name, email, user_id. Did you mean "user_id"?
clear a far name: address does not find
  InvalidArgumentException: Person has no field named "address"; its fields: id, name, email, user_id
constructor: mail does not find
  InvalidArgumentException: Person has no field named "mail"; its fields: id, name, email, user_id. Did you mean "email"?
more than 20 fields: g1 does not find
  InvalidArgumentException: Wide has no field named "g1"; its fields: f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20 and 2 more. Did you mean "f1"?
no fields: id does not find
  InvalidArgumentException: Bare has no field named "id"; it has no fields
