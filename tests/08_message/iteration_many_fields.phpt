--TEST--
Message iteration over more than 65,535 fields, with an extension registered after the first rewind
--EXTENSIONS--
korvel
--FILE--
<?php
class Wide extends KorvelMessage
{
    protected $_properties;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $fields = [];
            for ($i = 1; $i <= 70000; $i++) {
                $fields[$i] = ['type' => Korvel::TYPE_INT32, 'name' => "f$i"];
            }
            $b = new KorvelDescriptorBuilder();
            $b->setName('Wide');
            $b->addFields($fields);
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setUseSingleProperty(true);
            $b->addExtensionRange(100000, 100010);
            $d = $b->build();
        }
        return $d;
    }
}

function walk(KorvelMessage $m): string
{
    $n = 0;
    $first = $last = null;
    foreach ($m as $k => $v) {
        $first ??= "$k=" . var_export($v, true);
        $last = "$k=" . var_export($v, true);
        $n++;
    }
    return "$n fields, $first .. $last";
}

$m = new Wide();
$m->set('f1', 7);
$m->set('f70000', 9);
echo walk($m), "\n";
KorvelExtensionRegistry::getInstance()->add('Wide', 100001,
    new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT32, 'name' => 'late']));
// The walked range stays what the first rewind() saw; a message not walked before sees the extension.
echo walk($m), "\n";
echo walk(new Wide()), "\n";
$m->rewind();
for ($i = 0; $i < 65536; $i++) {
    $m->next();
}
var_dump($m->key(), $m->valid());
for ($i = 0; $i < 4465; $i++) {
    $m->next();
}
var_dump($m->key(), $m->valid());
?>
--EXPECT--
70000 fields, f1=7 .. f70000=9
70000 fields, f1=7 .. f70000=9
70001 fields, f1=NULL .. late=NULL
string(6) "f65537"
bool(true)
NULL
bool(false)
