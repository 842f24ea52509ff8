--TEST--
Message runtime: extension fields and mergeFrom round-trip with the reference implementation
--EXTENSIONS--
korvel
--SKIPIF--
<?php
if (!is_executable('/usr/bin/protoc') || shell_exec("/usr/bin/python3 -c 'import google.protobuf; print(1)' 2>/dev/null") !== "1\n") {
    die('skip protoc or python3-protobuf missing');
}
?>
--FILE--
<?php
require __DIR__ . '/messages.inc';
$dir = sys_get_temp_dir() . '/korvel-ref-' . getmypid();
@mkdir($dir);
$here = __DIR__ . '/reference';
exec('/usr/bin/protoc -I' . escapeshellarg($here) . ' --python_out=' . escapeshellarg($dir) . ' '
    . escapeshellarg("$here/ext_merge.proto") . ' 2>&1', $out, $rc);
if ($rc !== 0) {
    die("protoc failed: " . implode("\n", $out));
}
function reference(string $dir, string ...$args): array
{
    $cmd = '/usr/bin/python3 ' . escapeshellarg(__DIR__ . '/reference/ext_merge.py') . ' ' . escapeshellarg($dir);
    foreach ($args as $a) {
        $cmd .= ' ' . escapeshellarg($a);
    }
    exec($cmd . ' 2>&1', $lines);
    return $lines;
}

class Base extends KorvelMessage
{
    protected $id;
    protected $tags = [];
    protected $sub;
    protected $on;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('korvel_ref.Base');
            $b->addField(1, korvel_test_field('id', Korvel::TYPE_INT32));
            $b->addField(2, korvel_test_field('tags', Korvel::TYPE_STRING, ['repeated' => true, 'optional' => false]));
            $b->addField(3, korvel_test_field('sub', Korvel::TYPE_MESSAGE, ['message' => 'RefSub']));
            $b->addField(4, korvel_test_field('on', Korvel::TYPE_BOOL));
            $b->addExtensionRange(100, 199);
            $d = $b->build();
        }
        return $d;
    }
}
class RefSub extends KorvelMessage
{
    protected $name;
    protected $count;
    public static function getDescriptor()
    {
        return korvel_test_descriptor('korvel_ref.Sub', [
            1 => korvel_test_field('name', Korvel::TYPE_STRING),
            2 => korvel_test_field('count', Korvel::TYPE_INT64),
        ]);
    }
}
$registry = KorvelExtensionRegistry::getInstance();
$registry->add('Base', 100, korvel_test_field('note', Korvel::TYPE_STRING));
$registry->add('Base', 101, korvel_test_field('marks', Korvel::TYPE_SINT32, ['repeated' => true, 'optional' => false]));
$registry->add('Base', 102, korvel_test_field('extra', Korvel::TYPE_MESSAGE, ['message' => 'RefSub']));

[$hexA, $hexB, $hexMerged] = reference($dir, 'make');
$a = Korvel::decode('Base', hex2bin($hexA));
$b = Korvel::decode('Base', hex2bin($hexB));
echo "decoded A: note=", $a->getExtension('note'), " marks=", implode(',', $a->getExtension('marks')), "\n";
echo "decoded B: extra=", $b->getExtension('extra')->getName(), " count=", $b->getSub()->getCount(), "\n";
echo "A re-encodes to the reference's bytes: ", var_export(bin2hex(Korvel::encode($a)) === $hexA, true), "\n";

$a->mergeFrom($b);
echo "merged: tags=", implode(',', $a->getTags()), " sub=", $a->getSub()->getName(), "/", $a->getSub()->getCount(),
    " marks=", implode(',', $a->getExtension('marks')), "\n";
echo "reference reads the merge: ", implode("\n", reference($dir, 'check', bin2hex(Korvel::encode($a)))), "\n";
echo "same bytes as the reference's merge: ", var_export(bin2hex(Korvel::encode($a)) === $hexMerged, true), "\n";

array_map('unlink', glob("$dir/*"));
rmdir($dir);
?>
--EXPECT--
decoded A: note=héllo marks=-1,2
decoded B: extra=x count=1099511627776
A re-encodes to the reference's bytes: true
merged: tags=a,b,c sub=first/1099511627776 marks=-1,2,-300
reference reads the merge: equal
same bytes as the reference's merge: true
