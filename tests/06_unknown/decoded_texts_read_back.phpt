--TEST--
UnknownField: float and double texts read back as the stored values
--EXTENSIONS--
korvel
--FILE--
<?php
class Narrow extends KorvelMessage {
    protected $id;
    public static function getDescriptor() {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Narrow');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'id', 'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setProcessUnknownFields(true);
            $d = $b->build();
        }
        return $d;
    }
}
// Texts of fixed-width values must give back the very value when read again; the exact spelling of
// these values is the formatter's business, so only the round trip is checked here.
$floats = [0.1, 1e-7, 3.4028234663852886e38, 1.17549435e-38, 16777215.0, -2.5e-3, 1.0000001];
$payload = '';
foreach ($floats as $v) {
    $payload .= '1d' . bin2hex(pack('g', $v));
}
$doubles = [0.1 + 0.2, 1 / 3, 5e-324, 1.7976931348623157e308, 123456789012345678.0, -2.2250738585072014e-308];
foreach ($doubles as $v) {
    $payload .= '21' . bin2hex(pack('e', $v));
}
$set = Korvel::decode('Narrow', hex2bin($payload))->getUnknownFieldSet();
foreach ($set->getField(3)->getAsFloatList() as $i => $text) {
    $back = pack('g', (float)$text);
    printf("float %d: %s\n", $i, $back === pack('g', $floats[$i]) ? 'same' : "differs ($text)");
}
foreach ($set->getField(4)->getAsDoubleList() as $i => $text) {
    $back = pack('e', (float)$text);
    printf("double %d: %s\n", $i, $back === pack('e', $doubles[$i]) ? 'same' : "differs ($text)");
}
?>
--EXPECT--
float 0: same
float 1: same
float 2: same
float 3: same
float 4: same
float 5: same
float 6: same
double 0: same
double 1: same
double 2: same
double 3: same
double 4: same
double 5: same
