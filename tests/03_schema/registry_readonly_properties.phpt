--TEST--
Registry: a readonly property receives its initial value once and then refuses changes
--EXTENSIONS--
korvel
--FILE--
<?php
class Frozen extends KorvelMessage
{
    protected readonly int $id;
    protected readonly array $items;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 5]));
        $b->addField(2, new KorvelFieldDescriptor(['type' => 5, 'name' => 'items', 'repeated' => true]));
        return $b->build();
    }
    public function change() { $this->id = 6; }
}
$f = new Frozen();
var_dump($f);
try {
    $f->change();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
try {
    $f->__construct();
} catch (Error $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
var_dump($f);
?>
--EXPECTF--
object(Frozen)#%d (2) {
  ["id":protected]=>
  int(5)
  ["items":protected]=>
  array(0) {
  }
}
Error: Cannot modify readonly property Frozen::$id
Error: Cannot modify readonly property Frozen::$id
object(Frozen)#%d (2) {
  ["id":protected]=>
  int(5)
  ["items":protected]=>
  array(0) {
  }
}
