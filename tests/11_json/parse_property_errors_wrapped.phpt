--TEST--
JSON: parsing: a typed or readonly property that refuses a value read from the text gives KorvelJsonException with the property's error as its previous exception, and the message is unchanged
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';

// Found by fuzz/json_driver.php: the engine's TypeError or Error reached the caller as it was, where a
// binary decode of the same value gives its malformed-input exception.
class Typed extends KorvelMessage
{
    protected ?string $name = null;
    protected ?int $count = null;
    protected readonly ?string $note;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('test.Typed');
            $b->addField(1, json_fd(Korvel::TYPE_STRING, 'name'));
            $b->addField(2, json_fd(Korvel::TYPE_UINT64, 'count'));
            $b->addField(3, json_fd(Korvel::TYPE_STRING, 'note'));
            $d = $b->build();
        }
        return $d;
    }
}

foreach (['{"count":"9223372036854775808"}', '{"name":"n","count":18446744073709551615}', '{"note":"x"}'] as $text) {
    $m = new Typed(['name' => 'kept']);
    $before = Korvel::encode($m);
    try {
        $m->mergeFromJsonString($text);
        echo "$text: mapped\n";
    } catch (Exception $e) {
        printf("%s: %s: %s\n  previous %s: %s\n  unchanged: %s\n", $text, get_class($e), $e->getMessage(),
            get_class($e->getPrevious()), $e->getPrevious()->getMessage(), var_export(Korvel::encode($m) === $before, true));
    }
}
$m = new Typed();
$m->mergeFromJsonString('{"name":"n","count":"42"}');
var_dump($m->getCount());
?>
--EXPECT--
{"count":"9223372036854775808"}: KorvelJsonException: $: the message refused a value of the text: Cannot assign string to property Typed::$count of type ?int
  previous TypeError: Cannot assign string to property Typed::$count of type ?int
  unchanged: true
{"name":"n","count":18446744073709551615}: KorvelJsonException: $: the message refused a value of the text: Cannot assign string to property Typed::$count of type ?int
  previous TypeError: Cannot assign string to property Typed::$count of type ?int
  unchanged: true
{"note":"x"}: KorvelJsonException: $: the message refused a value of the text: Cannot modify readonly property Typed::$note
  previous Error: Cannot modify readonly property Typed::$note
  unchanged: true
int(42)
