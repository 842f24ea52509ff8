--TEST--
Message core: a replaced value whose destructor changes the message (write, clear, append) leaves it sound
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// Runs a callback when released.
class OnRelease
{
    public function __construct(private Closure $run)
    {
    }

    public function __destruct()
    {
        ($this->run)();
    }
}
class Listed extends KorvelMessage
{
    protected $_properties;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Listed', [
            1 => core_field('tags', Korvel::TYPE_STRING, ['repeated' => true]),
            2 => core_field('ids', Korvel::TYPE_INT32, ['repeated' => true]),
        ], function ($php) {
            $php->setUseSingleProperty(true);
        });
    }

    public function put($value): void
    {
        $this->_properties = $value;
    }

    public function raw()
    {
        return $this->_properties;
    }
}

echo "the destructor replaces the single array:\n";
$m = new Listed();
$m->put(['tags' => new OnRelease(fn() => $m->put(['tags' => 'other', 'ids' => [str_repeat('x', 3)]]))]);
$m->appendTags('a');
var_dump($m->raw());

echo "the destructor removes the single array:\n";
$m = new Listed();
$m->put(['tags' => new OnRelease(fn() => $m->put(null))]);
$m->appendTags('a');
var_dump($m->raw());

echo "writes and clears whose old value's destructor replaces or removes the single array:\n";
foreach (['set' => fn($m) => $m->setIds([1]), 'clear' => fn($m) => $m->clear('ids'),
        'clearAll' => fn($m) => $m->clearAll()] as $label => $change) {
    foreach (['replaced' => ['ids' => ['kept'], 'tags' => ['kept']], 'removed' => null] as $how => $after) {
        $m = new Listed();
        $m->put(['ids' => new OnRelease(fn() => $m->put($after)), 'tags' => ['t']]);
        $change($m);
        echo "  $label, $how: ", core_show($m->raw()), "\n";
    }
}

echo "the destructor registers extensions, moving the scheme array:\n";
$n = new Node();
(fn() => $this->children = new OnRelease(function () {
    for ($tag = 100; $tag < 110; $tag++) {
        KorvelExtensionRegistry::getInstance()->add('Node', $tag, core_field("ext$tag", Korvel::TYPE_INT32));
    }
}))->call($n);
$n->appendChildren(new Node(['id' => 1]));
var_dump(count($n->getChildren()), $n->getChildren(0)->getId());
?>
--EXPECT--
the destructor replaces the single array:
array(2) {
  ["tags"]=>
  string(5) "other"
  ["ids"]=>
  array(1) {
    [0]=>
    string(3) "xxx"
  }
}
the destructor removes the single array:
NULL
writes and clears whose old value's destructor replaces or removes the single array:
  set, replaced: [ids => [0 => string('kept')], tags => [0 => string('kept')]]
  set, removed: null(NULL)
  clear, replaced: [ids => [0 => string('kept')], tags => [0 => string('kept')]]
  clear, removed: null(NULL)
  clearAll, replaced: [ids => [0 => string('kept')], tags => [0 => string('kept')]]
  clearAll, removed: null(NULL)
the destructor registers extensions, moving the scheme array:
int(1)
int(1)
