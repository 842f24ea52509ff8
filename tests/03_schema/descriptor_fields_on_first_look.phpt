--TEST--
Descriptor: the field objects show what build() saw, however late they are first looked at
--DESCRIPTION--
A built descriptor makes its KorvelFieldDescriptor objects when they are first looked at (getFields,
getField, var_dump, property views). They stay those of build(): extensions registered before that look
are not among them, in ascending and in other field orders.
--EXTENSIONS--
korvel
--FILE--
<?php
function make(string $class, array $numbers): void
{
    $adds = $props = '';
    foreach ($numbers as $n) {
        $adds .= "\$b->addField($n, new KorvelFieldDescriptor(['type' => 5, 'name' => 'f$n']));\n";
        $props .= "protected \$f$n;\n";
    }
    eval("class $class extends KorvelMessage {
        $props
        protected \$ext;
        public static \$d;
        public static function getDescriptor() {
            if (!self::\$d) {
                \$b = new KorvelDescriptorBuilder();
                \$b->setName('$class');
                $adds
                \$b->addExtensionRange(100, 200);
                self::\$d = \$b->build();
            }
            return self::\$d;
        }
    }");
}
make('Up', [1, 2, 7]);
make('Shuffled', [7, 1, 2]);
$r = KorvelExtensionRegistry::getInstance();
foreach (['Up', 'Shuffled'] as $class) {
    // The registry builds the descriptor; an extension joins the container before anyone looks.
    $r->add($class, 150, new KorvelFieldDescriptor(['type' => 5, 'name' => 'ext', 'extension' => true]));
    $d = $class::getDescriptor();
    echo "$class: ", implode(',', array_keys($d->getFields())), ' ', $d->getField(7)->getName(), ' ',
        var_export($d->getField(150), true), "\n";
    Korvel::decode($class, hex2bin('0801'));
}
make('Seen', [1, 3]);
var_dump(Seen::getDescriptor());
make('Viewed', [4]);
$cast = (array)Viewed::getDescriptor();
echo count($cast["\0*\0fields"]), ' ', $cast["\0*\0fields"][4]->getName(), "\n";
var_dump($cast["\0*\0fields"] === Viewed::getDescriptor()->getFields());
?>
--EXPECTF--
Up: 1,2,7 f7 NULL
Shuffled: 7,1,2 f7 NULL
object(KorvelDescriptor)#%d (1) {
  ["fields":protected]=>
  array(2) {
    [1]=>
    object(KorvelFieldDescriptor)#%d (3) {
      ["name":protected]=>
      string(2) "f1"
      ["type":protected]=>
      int(5)
      ["extension":protected]=>
      bool(false)
    }
    [3]=>
    object(KorvelFieldDescriptor)#%d (3) {
      ["name":protected]=>
      string(2) "f3"
      ["type":protected]=>
      int(5)
      ["extension":protected]=>
      bool(false)
    }
  }
}
1 f4
bool(true)
