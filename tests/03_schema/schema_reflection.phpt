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
KorvelFieldDescriptor
  public __construct($params?) required 0
  public getName() required 0
  public getType() required 0
  public getDefault() required 0
  public isExtension() required 0
  public getImplicitPresence() required 0
  public getOneof() required 0
  public getJsonName() required 0
  public getMap() required 0
KorvelDescriptor
  private __construct() required 0
  public getName() required 0
  public getField($tag) required 1
  public getFields() required 0
  public dump() required 0
  protected $fields = NULL
KorvelDescriptorBuilder
  public __construct() required 0
  public addField($index, $field, $force_add?) required 2
  public addFields($fields) required 1
  public getName() required 0
  public setName($name) required 1
  public build() required 0
  public addExtensionRange($begin, $end) required 2
  public getOptions() required 0
  public static describe($name, $fields, $options?, $extension_ranges?, $single_property_name?) required 2
  public $name = NULL
  public $fields = NULL
  public $options = NULL
  public $extension_ranges = NULL
KorvelMessageOptions
  public getExtension($name) required 1
  public $extensions = NULL
KorvelPHPMessageOptions
  public setUseSingleProperty($use) required 1
  public setUseWakeupAndSleep($name) required 1
  public setSinglePropertyName($name) required 1
  public setProcessUnknownFields($use) required 1
  public setNativeValues($use) required 1
  public $use_single_property = false
  public $single_property_name = '_properties'
  public $process_unknown_fields = false
  public $use_wakeup_and_sleep = false
  public $native_values = false
KorvelEnum (abstract)
  private __construct() required 0
  public static isValid($value) required 1
  public static getName($value) required 1
  abstract public static getEnumDescriptor() required 0 from KorvelEnumDescribable
KorvelEnumDescriptor
  private __construct() required 0
KorvelEnumValueDescriptor
  public __construct($params) required 1
  protected $name = ''
  protected $value = 0
KorvelEnumDescriptorBuilder
  public __construct() required 0
  public addValue($value, $force_add?) required 1
  public build() required 0
  protected $values = NULL
KorvelExtensionRegistry (final)
  private __construct() required 0
  public static getInstance() required 0
  public add($message_class_name, $extension, $descriptor) required 3
