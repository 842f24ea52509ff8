--TEST--
Registry: a new message starts repeated fields empty, others at their default or null
--EXTENSIONS--
korvel
--FILE--
<?php
class Foo extends KorvelMessage
{
    protected $items = 'declared';
    protected $name;
    protected $id = 'declared';
    protected $note = 'untouched';
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'items', 'repeated' => true,
            'default' => 'ignored']));
        $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'name', 'default' => 'x']));
        $b->addField(3, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => null]));
        return $b->build();
    }
}
var_dump(new Foo());

class Single extends KorvelMessage
{
    protected $_properties;
    protected $items;
    protected $name;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'items', 'repeated' => true]));
        $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'name', 'default' => 'x']));
        $b->getOptions()->getExtension('php')->setUseSingleProperty(true);
        return $b->build();
    }
}
var_dump(new Single());

echo "-- defaults are copies: changing one message leaves the next one alone\n";
class WithArray extends KorvelMessage
{
    protected $tags;
    public static function getDescriptor()
    {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 9, 'name' => 'tags', 'default' => ['a']]));
        return $b->build();
    }
    public function addTag($tag) { $this->tags[] = $tag; }
}
$first = new WithArray();
$first->addTag('b');
var_dump($first, new WithArray());
?>
--EXPECTF--
object(Foo)#%d (4) {
  ["items":protected]=>
  array(0) {
  }
  ["name":protected]=>
  string(1) "x"
  ["id":protected]=>
  NULL
  ["note":protected]=>
  string(9) "untouched"
}
object(Single)#%d (3) {
  ["_properties":protected]=>
  array(0) {
  }
  ["items":protected]=>
  NULL
  ["name":protected]=>
  NULL
}
-- defaults are copies: changing one message leaves the next one alone
object(WithArray)#%d (1) {
  ["tags":protected]=>
  array(2) {
    [0]=>
    string(1) "a"
    [1]=>
    string(1) "b"
  }
}
object(WithArray)#%d (1) {
  ["tags":protected]=>
  array(1) {
    [0]=>
    string(1) "a"
  }
}
