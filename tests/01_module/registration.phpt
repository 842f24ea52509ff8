--TEST--
Module: every class, interface and alias is registered with its parent, flags, interfaces and properties
--EXTENSIONS--
korvel
--FILE--
<?php
// class => [alias, parent, kind, own interfaces, declared properties "visibility name=default"]
$table = [
    'Korvel' => [null, null, '', [], []],
    'KorvelInvalidByteSequenceException' => ['Korvel\InvalidByteSequenceException', 'Exception', '', [], null],
    'KorvelInvalidProtocolBufferException' => ['Korvel\InvalidProtocolBufferException', 'Exception', '', [], null],
    'KorvelUninitializedMessageException' => ['Korvel\UninitializedMessageException', 'Exception', '', [], null],
    'KorvelDescriptor' => ['Korvel\Descriptor', null, '', [], ['protected fields=NULL']],
    'KorvelFieldDescriptor' => ['Korvel\FieldDescriptor', null, '', [], []],
    'KorvelDescribable' => ['Korvel\Describable', null, 'interface', [], []],
    'KorvelEnumDescribable' => ['Korvel\EnumDescribable', null, 'interface', [], []],
    'KorvelMessage' => ['Korvel\Message', null, 'abstract', ['Iterator', 'KorvelDescribable', 'JsonSerializable'], []],
    'KorvelMessageOptions' => ['Korvel\MessageOptions', null, '', [], ['public extensions=NULL']],
    'KorvelEnum' => ['Korvel\Enum', null, 'abstract', ['KorvelEnumDescribable'], []],
    'KorvelEnumDescriptor' => ['Korvel\EnumDescriptor', null, '', [], []],
    'KorvelEnumValueDescriptor' => ['Korvel\EnumValueDescriptor', null, '', [], ["protected name=''", 'protected value=0']],
    'KorvelEnumDescriptorBuilder' => ['Korvel\EnumDescriptorBuilder', null, '', [], ['protected values=NULL']],
    'KorvelPHPMessageOptions' => ['Korvel\PHPMessageOptions', null, '', [], [
        'public use_single_property=false', "public single_property_name='_properties'",
        'public process_unknown_fields=false', 'public use_wakeup_and_sleep=false',
        'public native_values=false']],
    'KorvelDescriptorBuilder' => ['Korvel\DescriptorBuilder', null, '', [], [
        'public name=NULL', 'public fields=NULL', 'public options=NULL', 'public extension_ranges=NULL']],
    'KorvelUnknownField' => ['Korvel\UnknownField', null, '', [], []],
    'KorvelUnknownFieldSet' => ['Korvel\UnknownFieldSet', null, '', ['Iterator'], ['protected fields=NULL']],
    'KorvelHelper' => ['Korvel\Helper', null, '', [], []],
    'KorvelExtensionRegistry' => ['Korvel\ExtensionRegistry', null, 'final', [], []],
];
$problems = 0;
$check = function ($what, $got, $want) use (&$problems) {
    if ($got !== $want) {
        $problems++;
        echo "$what: got ", var_export($got, true), ", want ", var_export($want, true), "\n";
    }
};
foreach ($table as $class => [$alias, $parent, $kind, $interfaces, $props]) {
    $rc = new ReflectionClass($class);
    $check("$class internal", $rc->isInternal(), true);
    $check("$class name", $rc->getName(), $class);
    if ($alias !== null) {
        $check("$class alias", (new ReflectionClass($alias))->getName(), $class);
    }
    $check("$class parent", $rc->getParentClass() ? $rc->getParentClass()->getName() : null, $parent);
    $gotKind = $rc->isInterface() ? 'interface' : ($rc->isFinal() ? 'final' : ($rc->isAbstract() ? 'abstract' : ''));
    $check("$class kind", $gotKind, $kind);
    $own = array_values(array_diff($rc->getInterfaceNames(), ['Traversable', 'Stringable', 'Throwable']));
    if ($parent === null) {
        $check("$class interfaces", $own, $interfaces);
    }
    if ($props !== null) {
        $defaults = $rc->getDefaultProperties();
        $got = [];
        foreach ($rc->getProperties() as $p) {
            $vis = $p->isPublic() ? 'public' : ($p->isProtected() ? 'protected' : 'private');
            $got[] = $vis . ' ' . $p->getName() . '=' . var_export($defaults[$p->getName()], true);
        }
        $check("$class properties", $got, $props);
    }
}
$check('Korvel has no alias', class_exists('Korvel\Korvel', false), false);
echo "checked ", count($table), " classes, $problems problems\n";

// An alias names the class of its own row, also for interfaces.
class E implements Korvel\EnumDescribable { public static function getEnumDescriptor() {} }
var_dump(new E instanceof KorvelEnumDescribable, get_class(new Korvel\DescriptorBuilder()));
try {
    new KorvelMessage();
} catch (Error $e) {
    echo $e->getMessage(), "\n";
}
?>
--EXPECT--
checked 20 classes, 0 problems
bool(true)
string(23) "KorvelDescriptorBuilder"
Cannot instantiate abstract class KorvelMessage
