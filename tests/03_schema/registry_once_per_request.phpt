--TEST--
Registry: getDescriptor() runs once per class and request, again in the next request
--EXTENSIONS--
korvel
--SKIPIF--
<?php
if (!getenv('KORVEL_SO') || !getenv('KORVEL_CGI')) die('skip needs KORVEL_SO and KORVEL_CGI');
?>
--FILE--
<?php
require __DIR__ . '/include/two_requests.inc';
echo korvel_two_requests(<<<'PHP'
<?php
abstract class Described extends KorvelMessage
{
    public static function getDescriptor()
    {
        echo "getDescriptor ", static::class, "\n";
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id', 'default' => 1]));
        return $b->build();
    }
}
class Foo extends Described { protected $id; }
class Bar extends Described { protected $id; }
new Foo();
new Foo();
new Bar();
new Foo();
new Bar();
echo "end of request\n";
PHP);
?>
--EXPECT--
getDescriptor Foo
getDescriptor Bar
end of request
getDescriptor Foo
getDescriptor Bar
end of request
