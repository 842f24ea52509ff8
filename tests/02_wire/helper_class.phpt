--TEST--
KorvelHelper: class shape, alias and static methods
--EXTENSIONS--
korvel
--FILE--
<?php
$rc = new ReflectionClass('KorvelHelper');
var_dump($rc->getParentClass(), $rc->getInterfaceNames(), $rc->isInternal());
var_dump(new ReflectionClass('Korvel\Helper') == $rc, Korvel\Helper::class, get_class(new Korvel\Helper()));
foreach ($rc->getMethods() as $m) {
    $params = array_map(fn($p) => '$' . $p->getName(), $m->getParameters());
    printf("%s %s(%s) required=%d\n", implode(' ', Reflection::getModifierNames($m->getModifiers())),
        $m->getName(), implode(', ', $params), $m->getNumberOfRequiredParameters());
}
?>
--EXPECT--
bool(false)
array(0) {
}
bool(true)
bool(true)
string(13) "Korvel\Helper"
string(12) "KorvelHelper"
public static writeVarint32($value) required=1
public static writeVarint64($value) required=1
public static zigzagEncode32($value) required=1
public static zigzagDecode32($value) required=1
public static zigzagEncode64($value) required=1
public static zigzagDecode64($value) required=1
public static debugZval($zval) required=1
