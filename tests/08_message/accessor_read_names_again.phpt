--TEST--
Message accessors: get() by the same names again, on several types, by names made at run time, after an extension grows the type
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['id' => 1, 'fooBar' => 'fb', 'UserName' => 'un', 'items' => [1, 2]]);
$s = new Sub(['id' => 2, 'name' => 'sub']);
$o = new Other(['id' => 3]);
// The same literal names, read in turns from types that have them at other positions or not at all.
for ($round = 0; $round < 2; $round++) {
    echo json_encode([$m->get('id'), $s->get('id'), $o->get('id'), $m->get('foobar'), $m->get('fooBar'),
                      $m->get('username'), $s->get('name'), $m->get('items'), $m->get('items', 1)]), "\n";
}
echo "names made at run time find the same fields:\n";
$names = ['i' => 'd', 'foo' => 'bar', 'user' => 'name'];
foreach ($names as $head => $tail) {
    var_dump($m->get($head . $tail));
}
echo "names the type lacks, again:\n";
foreach ([$m, $o] as $msg) {
    foreach (['name', 'name'] as $name) {
        try {
            var_dump($msg->get($name));
        } catch (Throwable $t) {
            echo get_class($t), ': ', $t->getMessage(), "\n";
        }
    }
}
echo "after an extension grows the type, its fields are found as before:\n";
KorvelExtensionRegistry::getInstance()->add('Other', 100, korvel_test_field('note', Korvel::TYPE_STRING));
$o2 = new Other(['id' => 4]);
var_dump($o->get('id'), $o2->get('id'));
try {
    $o2->get('note');
} catch (Throwable $t) {
    echo get_class($t), ': ', $t->getMessage(), "\n";
}
$o2->setExtension('note', 'n');
var_dump($o2->getExtension('note'), $o2->get('id'));
?>
--EXPECT--
[1,2,3,"fb","fb","un","sub",[1,2],2]
[1,2,3,"fb","fb","un","sub",[1,2],2]
names made at run time find the same fields:
int(1)
string(2) "fb"
string(2) "un"
names the type lacks, again:
InvalidArgumentException: name does not find
InvalidArgumentException: name does not find
InvalidArgumentException: name does not find
InvalidArgumentException: name does not find
after an extension grows the type, its fields are found as before:
int(3)
int(4)
InvalidArgumentException: get method can't use for extension value
string(1) "n"
int(4)
