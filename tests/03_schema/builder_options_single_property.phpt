--TEST--
DescriptorBuilder: the PHP options switch messages to one array property under the configured name
--EXTENSIONS--
korvel
--FILE--
<?php
function describe(?string $property, $use = true)
{
    $b = new KorvelDescriptorBuilder();
    $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 7]));
    $b->addField(2, new KorvelFieldDescriptor(['type' => 9, 'name' => 'name', 'repeated' => true]));
    $php = $b->getOptions()->getExtension('php');
    $php->setUseSingleProperty($use);
    if ($property !== null) {
        $php->setSinglePropertyName($property);
    }
    return $b->build();
}
class DefaultName extends KorvelMessage
{
    protected $_properties;
    protected $id;
    protected $name;
    public static function getDescriptor() { return describe(null); }
}
class OtherName extends KorvelMessage
{
    protected $values;
    protected $id;
    public static function getDescriptor() { return describe('values'); }
}
class PrefixName extends KorvelMessage
{
    protected $_prop;
    protected $_properties;
    public static function getDescriptor() { return describe('_prop'); }
}
class SwitchedOff extends KorvelMessage
{
    protected $_properties;
    protected $id;
    protected $name;
    public static function getDescriptor() { return describe('values', 0); }
}
var_dump(new DefaultName(), new OtherName(), new PrefixName(), new SwitchedOff());
?>
--EXPECTF--
object(DefaultName)#%d (3) {
  ["_properties":protected]=>
  array(0) {
  }
  ["id":protected]=>
  NULL
  ["name":protected]=>
  NULL
}
object(OtherName)#%d (2) {
  ["values":protected]=>
  array(0) {
  }
  ["id":protected]=>
  NULL
}
object(PrefixName)#%d (2) {
  ["_prop":protected]=>
  array(0) {
  }
  ["_properties":protected]=>
  NULL
}
object(SwitchedOff)#%d (3) {
  ["_properties":protected]=>
  NULL
  ["id":protected]=>
  int(7)
  ["name":protected]=>
  array(0) {
  }
}
