--TEST--
ExtensionRegistry: registrations last for one request; the next request starts with a new registry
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
class Msg extends KorvelMessage
{
    protected $id;
    public static function getDescriptor()
    {
        echo "getDescriptor\n";
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, new KorvelFieldDescriptor(['type' => 5, 'name' => 'id']));
        return $b->build();
    }
}
$r = KorvelExtensionRegistry::getInstance();
echo spl_object_id($r) > 0 ? "registry\n" : "none\n";
$r->add('Msg', 100, new KorvelFieldDescriptor(['type' => 5, 'name' => 'ext']));
try {
    $r->add('Msg', 100, new KorvelFieldDescriptor(['type' => 5, 'name' => 'ext']));
} catch (RuntimeException $e) {
    echo $e->getMessage(), "\n";
}
var_dump(array_keys((array)new Msg()) === ["\0*\0id", "\0*\0ext"]);
echo "end\n";
PHP);
?>
--EXPECT--
registry
getDescriptor
can't override specified extension number: already exists
bool(true)
end
registry
getDescriptor
can't override specified extension number: already exists
bool(true)
end
