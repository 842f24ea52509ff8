--TEST--
Module: every request starts with fresh caches and the settings as configured; ini_set() lasts one request
--EXTENSIONS--
korvel
--SKIPIF--
<?php require __DIR__ . '/../inc/cgi.inc'; if (!korvel_cgi_available()) die('skip php-cgi not available'); ?>
--FILE--
<?php
require __DIR__ . '/../inc/cgi.inc';
$code = <<<'PHP'
<?php
class Msg extends KorvelMessage {
    protected $text;
    public static function getDescriptor() {
        echo "getDescriptor\n";
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'text',
            'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
        return $b->build();
    }
}
new Msg();
new Msg();
// The configuration switches the UTF-8 check off; ini_set() switches it on for the rest of the request.
echo ini_get('korvel.validate_string'), ini_get('korvel.strict_mode'), "\n";
echo bin2hex(Korvel::encode(new Msg(['text' => "\xff"]))), "\n";
ini_set('korvel.validate_string', '1');
try {
    Korvel::encode(new Msg(['text' => "\xff"]));
    echo "no check\n";
} catch (KorvelInvalidByteSequenceException $e) {
    echo $e->getMessage(), "\n";
}
PHP;
echo korvel_cgi_run($code, 2, ['korvel.validate_string' => 0, 'korvel.strict_mode' => 0]);
?>
--EXPECT--
getDescriptor
00
0a01ff
passed string is not valid utf8 string
getDescriptor
00
0a01ff
passed string is not valid utf8 string
