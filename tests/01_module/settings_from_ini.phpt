--TEST--
Module: settings given by the configuration apply from the start of the request
--EXTENSIONS--
korvel
--INI--
korvel.validate_string=0
korvel.strict_mode=0
--FILE--
<?php
class Msg extends KorvelMessage {
    protected $text;
    public static function getDescriptor() {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'text']));
        return $b->build();
    }
}
var_dump(ini_get('korvel.validate_string'), ini_get('korvel.strict_mode'));
echo bin2hex(Korvel::encode(new Msg(['text' => "\xff"]))), "\n";
echo bin2hex((new Msg(['text' => "\xff"]))->toArray()['text']), "\n";
?>
--EXPECT--
string(1) "0"
string(1) "0"
0a01ff
ff
