--TEST--
UnknownFieldSet: a cloned message holds its own copy of the kept unknown fields
--EXTENSIONS--
korvel
--FILE--
<?php
function make(string $class, bool $single): void
{
    $props = $single ? 'protected $_properties = [];' : 'protected $a; protected $_unknown;';
    eval("class $class extends KorvelMessage {
        $props
        public static function getDescriptor() {
            static \$d;
            if (!\$d) {
                \$b = new KorvelDescriptorBuilder();
                \$b->setName('$class');
                \$b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'a',
                    'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
                \$php = \$b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION);
                \$php->setProcessUnknownFields(true);
                \$php->setUseSingleProperty(" . var_export($single, true) . ");
                \$d = \$b->build();
            }
            return \$d;
        }
    }");
}
make('PerField', false);
make('Single', true);
foreach (['PerField', 'Single'] as $class) {
    echo "$class:\n";
    // field 1 known; field 5 (varint 7) and field 6 (bytes "x") unknown
    $original = Korvel::decode($class, hex2bin('0801' . '2807' . '320178'));
    $copy = clone $original;
    $copy->discardUnknownFields();
    echo "  original after the clone's discard: ", bin2hex(Korvel::encode($original)), "\n";
    echo "  clone: ", bin2hex(Korvel::encode($copy)), "\n";
    // Entries are copies: adding to one set leaves the other alone.
    $copy = clone $original;
    $copy->getUnknownFieldSet()->addField(clone $copy->getUnknownFieldSet()->getField(5));
    echo "  clone after an addField: ", bin2hex(Korvel::encode($copy)), "\n";
    echo "  original: ", bin2hex(Korvel::encode($original)), "\n";
    var_dump($copy->getUnknownFieldSet() !== $original->getUnknownFieldSet(),
        $copy->getUnknownFieldSet()->getField(5) !== $original->getUnknownFieldSet()->getField(5));
}
?>
--EXPECT--
PerField:
  original after the clone's discard: 08012807320178
  clone: 0801
  clone after an addField: 080128073201782807
  original: 08012807320178
bool(true)
bool(true)
Single:
  original after the clone's discard: 08012807320178
  clone: 0801
  clone after an addField: 080128073201782807
  original: 08012807320178
bool(true)
bool(true)
