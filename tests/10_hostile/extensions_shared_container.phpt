--TEST--
Hostile usage: classes sharing one descriptor share its extension numbers and names
--DESCRIPTION--
A subclass that inherits its parent's getDescriptor() shares the parent's container. A number or a name
that an extension holds in that container is refused whichever class name the second registration comes
through, and the refused registration leaves nothing behind: the container keeps one extension per
number and name, and each message decodes every number into that one extension.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Base', [1 => hf(Korvel::TYPE_INT32, 'id')], ['dynamic' => true]);
eval('#[AllowDynamicProperties] class Sub extends Base {}');
eval('#[AllowDynamicProperties] class SubSub extends Sub {}');
$r = KorvelExtensionRegistry::getInstance();
$attempts = [
    ['Base', 100, 'tag'],
    ['Sub', 100, 'label'],     // number taken through Base
    ['SubSub', 101, 'tag'],    // name taken through Base
    ['Sub', 101, 'TAG'],       // the same name in other letter case
    ['Sub', 102, 'label'],
    ['Base', 102, 'other'],    // number taken through Sub
    ['Base', 103, 'label'],    // name taken through Sub
    ['SubSub', 103, 'third'],
];
foreach ($attempts as [$class, $number, $name]) {
    attempt("add $class $number $name", fn() => $r->add($class, $number, hf(Korvel::TYPE_STRING, $name)));
}
ob_start();
Base::getDescriptor()->dump();
preg_match_all('/"(\d+)": \{\s+type: "\w+",\s+name: "(\w+)"/', ob_get_clean(), $found, PREG_SET_ORDER);
echo 'container: ', implode(' ', array_map(fn($f) => "$f[1]:$f[2]", $found)), "\n";
$bytes = ld(100, 'a') . ld(102, 'b') . ld(103, 'c');
foreach (['Base', 'Sub', 'SubSub'] as $class) {
    $m = Korvel::decode($class, $bytes);
    $seen = [];
    foreach (['tag', 'label', 'third'] as $name) {
        try {
            $seen[] = "$name=" . var_export($m->getExtension($name), true);
        } catch (InvalidArgumentException $e) {
            $seen[] = "$name:-";
        }
    }
    echo "$class: ", implode(' ', $seen), ' ', bin2hex(Korvel::encode($m)) === bin2hex($bytes) ? 'same bytes' : 'other bytes', "\n";
}
?>
--EXPECT--
add Base 100 tag: NULL
add Sub 100 label: RuntimeException: can't override specified extension number: already exists
add SubSub 101 tag: RuntimeException: can't override specified extension number: already exists
add Sub 101 TAG: RuntimeException: can't override specified extension number: already exists
add Sub 102 label: NULL
add Base 102 other: RuntimeException: can't override specified extension number: already exists
add Base 103 label: RuntimeException: can't override specified extension number: already exists
add SubSub 103 third: NULL
container: 1:id 100:tag 102:label 103:third
Base: tag='a' label:- third:- same bytes
Sub: tag:- label='b' third:- same bytes
SubSub: tag:- label:- third='c' same bytes
