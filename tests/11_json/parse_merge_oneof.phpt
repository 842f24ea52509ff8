--TEST--
JSON: parsing: a member read from the text replaces the other member of its oneof that the message holds, as mergeFrom does
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

// Found by fuzz/json_driver.php: the text's member was added beside the one the message held.
foreach ([false, true] as $single) {
    eval('class Choice' . (int)$single . ' extends KorvelMessage {
        ' . ($single ? 'protected $_properties = [];' : 'protected $text; protected $number; protected $child; protected $other;') . '
        public static function getDescriptor() {
            static $d;
            if (!$d) {
                $b = new KorvelDescriptorBuilder();
                $b->setName("test.Choice' . (int)$single . '");
                $b->addField(1, json_fd(Korvel::TYPE_STRING, "text", ["oneof" => "pick"]));
                $b->addField(2, json_fd(Korvel::TYPE_INT32, "number", ["oneof" => "pick"]));
                $b->addField(3, json_fd(Korvel::TYPE_MESSAGE, "child", ["oneof" => "pick", "message" => self::class]));
                $b->addField(4, json_fd(Korvel::TYPE_STRING, "other"));
                $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setUseSingleProperty(' . ($single ? 'true' : 'false') . ');
                $d = $b->build();
            }
            return $d;
        }
    }');
}

$cases = [
    // held                                   text
    [['text' => 'a'],                          '{"number":5}'],
    [['number' => 7, 'other' => 'o'],          '{"child":{"text":"c"}}'],
    [['child' => ['number' => 1]],             '{"text":""}'],
    [['child' => ['number' => 1]],             '{"child":{"text":"c"}}'],
    [['text' => 'a'],                          '{"text":"b","other":"x"}'],
    [['text' => 'a'],                          '{"other":"x"}'],
];
foreach (['Choice0', 'Choice1'] as $class) {
    foreach ($cases as [$held, $text]) {
        $m = new $class($held);
        $m->mergeFromJsonString($text);
        $expected = new $class($held);
        $read = new $class();
        $read->mergeFromJsonString($text);
        $expected->mergeFrom($read);
        printf("%s %-26s %-32s %s %s\n", $class, json_encode($held), $text, $m->serializeToJsonString(),
            Korvel::encode($m) === Korvel::encode($expected) ? 'same as mergeFrom' : 'DIFFERS from mergeFrom');
    }
}
?>
--EXPECT--
Choice0 {"text":"a"}               {"number":5}                     {"number":5} same as mergeFrom
Choice0 {"number":7,"other":"o"}   {"child":{"text":"c"}}           {"child":{"text":"c"},"other":"o"} same as mergeFrom
Choice0 {"child":{"number":1}}     {"text":""}                      {"text":""} same as mergeFrom
Choice0 {"child":{"number":1}}     {"child":{"text":"c"}}           {"child":{"text":"c"}} same as mergeFrom
Choice0 {"text":"a"}               {"text":"b","other":"x"}         {"text":"b","other":"x"} same as mergeFrom
Choice0 {"text":"a"}               {"other":"x"}                    {"text":"a","other":"x"} same as mergeFrom
Choice1 {"text":"a"}               {"number":5}                     {"number":5} same as mergeFrom
Choice1 {"number":7,"other":"o"}   {"child":{"text":"c"}}           {"child":{"text":"c"},"other":"o"} same as mergeFrom
Choice1 {"child":{"number":1}}     {"text":""}                      {"text":""} same as mergeFrom
Choice1 {"child":{"number":1}}     {"child":{"text":"c"}}           {"child":{"text":"c"}} same as mergeFrom
Choice1 {"text":"a"}               {"text":"b","other":"x"}         {"text":"b","other":"x"} same as mergeFrom
Choice1 {"text":"a"}               {"other":"x"}                    {"text":"a","other":"x"} same as mergeFrom
