--TEST--
Schema classes: reflection shows the parameter names, required counts, flags and declared properties
--EXTENSIONS--
korvel
--FILE--
<?php
foreach (['KorvelFieldDescriptor', 'KorvelDescriptor', 'KorvelDescriptorBuilder', 'KorvelMessageOptions',
          'KorvelPHPMessageOptions', 'KorvelEnum', 'KorvelEnumDescriptor', 'KorvelEnumValueDescriptor',
          'KorvelEnumDescriptorBuilder', 'KorvelExtensionRegistry'] as $class) {
    $rc = new ReflectionClass($class);
    $flags = [];
    if ($rc->isFinal()) $flags[] = 'final';
    if ($rc->isAbstract()) $flags[] = 'abstract';
    echo $class, $flags ? ' (' . implode(' ', $flags) . ')' : '', "\n";
    foreach ($rc->getMethods() as $m) {
        $mods = implode(' ', Reflection::getModifierNames($m->getModifiers()));
        $params = [];
        foreach ($m->getParameters() as $p) {
            $params[] = '$' . $p->getName() . ($p->isOptional() ? '?' : '');
        }
        printf("  %s %s(%s) required %d%s\n", $mods, $m->getName(), implode(', ', $params),
            $m->getNumberOfRequiredParameters(), $m->getDeclaringClass()->getName() !== $class ? ' from ' . $m->getDeclaringClass()->getName() : '');
    }
    foreach ($rc->getProperties() as $p) {
        $mods = implode(' ', Reflection::getModifierNames($p->getModifiers()));
        echo "  $mods \$", $p->getName(), " = ", var_export($p->getDefaultValue(), true), "\n";
    }
}
?>
--EXPECT--
