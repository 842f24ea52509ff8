--TEST--
Decoder: extension fields decode like declared ones, also when registered while the message is being decoded
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('Ext', [1 => ['id', Korvel::TYPE_INT32],
    2 => ['late', Korvel::TYPE_MESSAGE, 'message' => 'Late']]);
function ext(int $type, string $name, array $more = []): KorvelFieldDescriptor
{
    return new KorvelFieldDescriptor($more + ['type' => $type, 'name' => $name, 'required' => false,
        'optional' => empty($more['repeated']), 'repeated' => false, 'packable' => false, 'default' => null]);
}
// Late's getDescriptor(), first called in the middle of a decode of Ext, registers one more extension
// of Ext: the scheme array of the message being decoded grows while it is in use.
eval('class Late extends KorvelMessage {
    protected $v;
    public static function getDescriptor() {
        echo "  Late::getDescriptor registers extension 3\n";
        KorvelExtensionRegistry::getInstance()->add("Ext", 3, ext(Korvel::TYPE_INT32, "third"));
        $b = new KorvelDescriptorBuilder();
        $b->setName("Late");
        $b->addField(1, ext(Korvel::TYPE_INT32, "v"));
        return $b->build();
    }
}');
$registry = KorvelExtensionRegistry::getInstance();
$registry->add('Ext', 100, ext(Korvel::TYPE_STRING, 'label'));
$registry->add('Ext', 50, ext(Korvel::TYPE_SINT64, 'big', ['repeated' => true]));

function show(string $hex): void
{
    $m = Korvel::decode('Ext', hex2bin($hex));
    foreach (['label', 'big', 'third'] as $name) {
        try {
            $value = describe($m->getExtension($name));
        } catch (InvalidArgumentException $e) {
            $value = $e->getMessage();
        }
        echo "  $name: $value\n";
    }
    echo "  id: ", describe($m->field("id")), ", late: ", describe($m->field("late")), "\n";
    echo "  encoded: ", bin2hex(Korvel::encode($m)), "\n";
}
echo "extensions 100 and 50:\n";
show('0807' . 'a2060568656c6c6f' . '900303900304' . '1805');
echo "extension 3 before and after it is registered:\n";
show('1801' . '0801' . ld_hex(2, '0809') . '1802');
?>
--EXPECT--
extensions 100 and 50:
  label: "hello"
  big: ["-2", "2"]
  third: extension third does not find
  id: "7", late: null
  encoded: 0807900303900304a2060568656c6c6f
extension 3 before and after it is registered:
  Late::getDescriptor registers extension 3
  label: null
  big: null
  third: "2"
  id: "1", late: Late{v: "9"}
  encoded: 0801120208091802
