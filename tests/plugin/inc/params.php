<?php
// Effects of the plugin parameters no_defaults, wakeup_sleep and namespace_prefix on scalars2.proto,
// generated into its own folder. Usage: php params.php GENERATED_DIR
require __DIR__ . '/lib.php';

[$_, $dir] = $argv;
kt_autoload($dir);
$map = kt_class_map($dir);

kt_check('parameters: namespace_prefix=Vendor.Gen puts every class under Vendor\Gen', function () use ($map) {
    foreach (array_merge($map['messages'], $map['enums']) as $proto => $class) {
        if (strpos($class, 'Vendor\Gen\Korvel_test\Scalars2\\') !== 0) {
            return "$proto became $class";
        }
    }
    return count($map['messages']) === 3 ? true : 'expected 3 message classes';
});
kt_check('parameters: no_defaults declares null for fields with a proto2 default', function () use ($map) {
    $d = (new ReflectionClass($map['messages']['korvel_test.scalars2.Defaults']))->getDefaultProperties();
    foreach ($d as $name => $v) {
        if ($v !== null) {
            return "$name defaults to " . var_export($v, true);
        }
    }
});
kt_check('parameters: wakeup_sleep switches __sleep/__wakeup on in every descriptor', function () use ($map) {
    foreach ($map['messages'] as $class) {
        if (strpos(file_get_contents($map['files'][$class]), 'KorvelDescriptorBuilder::OPTION_WAKEUP_AND_SLEEP') === false) {
            return "$class does not set it";
        }
    }
});
kt_check('parameters: a message generated with no_defaults starts with null fields', function () use ($map) {
    $class = $map['messages']['korvel_test.scalars2.Defaults'];
    $m = new $class();
    foreach (['d_int32', 'd_string', 'd_bool', 'd_enum'] as $f) {
        if ($m->get($f) !== null) {
            return "$f is " . var_export($m->get($f), true);
        }
    }
    $bytes = (string)$m->serializeToString();
    return $bytes === '' ? true : 'a new message encodes to ' . bin2hex($bytes);
});
echo "DONE\n";
