--TEST--
Registry: initial values respect typed properties: nullable types take null, others coerce or stay uninitialised
--EXTENSIONS--
korvel
--FILE--
<?php
class Typed extends KorvelMessage
{
    protected ?int $id = null;
    protected ?int $count = 5;
    protected int $size;
    protected string $label;
    protected int $fromString = 0;
    protected array $list;
    protected ?Typed $child = null;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 7]));
        $b->addField(2, new KorvelFieldDescriptor(['type' => 5, 'name' => 'count', 'default' => null]));
        $b->addField(3, new KorvelFieldDescriptor(['type' => 5, 'name' => 'size', 'default' => null]));
        $b->addField(4, new KorvelFieldDescriptor(['type' => 9, 'name' => 'label', 'default' => 12]));
        $b->addField(5, new KorvelFieldDescriptor(['type' => 5, 'name' => 'fromString', 'default' => '42']));
        $b->addField(6, new KorvelFieldDescriptor(['type' => 5, 'name' => 'list', 'repeated' => true]));
        $b->addField(7, new KorvelFieldDescriptor(['type' => 11, 'name' => 'child', 'message' => 'Typed']));
        return $b->build();
    }
    public function sizeIsSet() { return isset($this->size); }
}
$t = new Typed();
var_dump($t, $t->sizeIsSet());
?>
--EXPECTF--
object(Typed)#%d (6) {
  ["id":protected]=>
  int(7)
  ["count":protected]=>
  NULL
  ["size":protected]=>
  uninitialized(int)
  ["label":protected]=>
  string(2) "12"
  ["fromString":protected]=>
  int(42)
  ["list":protected]=>
  array(0) {
  }
  ["child":protected]=>
  NULL
}
bool(false)
