<?php
// Shape of the generated classes, read through reflection and the files' text: what loads, what each
// class declares and what its docblock promises. Needs the module loaded (for the base classes) but none
// of its runtime. Usage: php shape.php GENERATED_DIR SCHEMA_JSON
require __DIR__ . '/lib.php';

[$_, $dir, $schemaFile] = $argv;
kt_autoload($dir);
$schema = kt_load_json($schemaFile);
$map = kt_class_map($dir);

// Names the generator gives: nested types in the namespace of their parent, reserved words escaped.
$expected = [
    'korvel_test.nested.Outer.Inner.Deep' => 'Korvel_test\Nested\Outer\Inner\Deep',
    'korvel_test.nested.Outer_Inner' => 'Korvel_test\Nested\Outer_Inner',
    'korvel_test.list.function.Class' => 'Korvel_test\List_\Function_\Class_',
    'korvel_test.list.function.Object.Static' => 'Korvel_test\List_\Function_\Object_\Static_',
    'korvel_test.list.function.Exception' => 'Korvel_test\List_\Function_\Exception',
    'Exception' => 'Exception_',
    'Iterator' => 'Iterator_',
    'GlobalThing' => 'GlobalThing',
    'korvel_test.renamed.Thing.Part' => 'Acme\Proto\Renamed\PbThing\PbPart',
    'korvel_test.maps.Maps.StringValueEntry' => 'Korvel_test\Maps\Maps\StringValueEntry',
];
kt_check('names: nested, escaped, global and renamed types get the expected classes', function () use ($map, $expected) {
    foreach ($expected as $proto => $class) {
        $got = $map['messages'][$proto] ?? null;
        if ($got !== $class) {
            return "$proto: expected class $class, got " . var_export($got, true);
        }
    }
    $enum = $map['enums']['korvel_test.list.function.Fn'] ?? null;
    return $enum === 'Korvel_test\List_\Function_\Fn_' ? true : "enum Fn became " . var_export($enum, true);
});

kt_check('names: every file is where PSR-4 autoloading looks for its class', function () use ($map, $dir) {
    foreach ($map['files'] as $class => $file) {
        $want = $dir . '/' . str_replace('\\', '/', $class) . '.php';
        if (realpath($want) !== realpath($file)) {
            return "$class is in $file";
        }
    }
});

foreach ($map['messages'] as $proto => $class) {
    if (!isset($schema['messages'][$proto])) {
        continue;
    }
    kt_check("class $class ($proto): loads, extends KorvelMessage, declares one protected property per field", function () use ($class, $proto, $schema) {
        if (!class_exists($class)) {
            return 'does not load';
        }
        $rc = new ReflectionClass($class);
        if ($rc->getParentClass() === false || $rc->getParentClass()->getName() !== 'KorvelMessage') {
            return 'parent is not KorvelMessage';
        }
        $m = $rc->getMethod('getDescriptor');
        if (!$m->isStatic() || $m->getDeclaringClass()->getName() !== $class) {
            return 'getDescriptor() is not its own static method';
        }
        $props = [];
        foreach ($rc->getProperties() as $p) {
            if (!$p->isProtected() || $p->isStatic()) {
                return 'property ' . $p->getName() . ' is not protected';
            }
            $props[] = $p->getName();
        }
        $names = array_map(fn($f) => $f['name'], $schema['messages'][$proto]['fields']);
        // Generated with single_property: one array property holds every field.
        $src = file_get_contents($rc->getFileName());
        if (preg_match("/OPTION_SINGLE_PROPERTY, (?:null|\[.*?\]), '([^']+)'\\);/", $src, $m)) {
            $d = $rc->getDefaultProperties();
            return $props === [$m[1]] && $d[$m[1]] === [] ? true : 'single property class declares ' . implode(',', $props);
        }
        sort($props);
        sort($names);
        if ($props !== $names) {
            return 'properties ' . implode(',', $props) . ' but fields ' . implode(',', $names);
        }
        $defaults = $rc->getDefaultProperties();
        foreach ($schema['messages'][$proto]['fields'] as $f) {
            $d = $defaults[$f['name']];
            if ($f['repeated']) {
                if ($d !== []) {
                    return "{$f['name']}: declared default is not []";
                }
            } elseif ($f['explicit_default']) {
                $c = kt_canon_scalar($f['type'], $d);
                if ($c !== $f['default']) {
                    return "{$f['name']}: declared default " . var_export($d, true) . " is not the proto default";
                }
            } elseif ($d !== null) {
                return "{$f['name']}: declared default is not null";
            }
        }
    });

    kt_check("class $class: each @method accessor resolves to its field and is not a real method", function () use ($class, $proto, $schema) {
        $fields = kt_fields($schema, $proto);
        $seen = [];
        foreach (kt_doc_methods($class) as [$method, $ret, $params]) {
            if (!preg_match('/^(get|set|mutable|append|clear|has)(.+)$/', $method, $m)) {
                return "$method has no accessor prefix";
            }
            if (method_exists($class, $method)) {
                return "$method is a real method, so __call never sees it";
            }
            $field = kt_resolve($fields, $m[2]);
            if ($field === null) {
                return "$method resolves to no field";
            }
            $seen[$field][$m[1]] = true;
        }
        $doc = (new ReflectionClass($class))->getDocComment();
        foreach ($fields as $f) {
            $has = $seen[$f['name']] ?? [];
            $need = $f['repeated'] ? ['get', 'set', 'append', 'has', 'clear'] : ['get', 'set', 'has', 'clear'];
            if (!$f['repeated'] && $f['type'] === 11) {
                $need[] = 'mutable';
            }
            foreach ($need as $p) {
                if (empty($has[$p]) && strpos($doc, "Field {$f['name']}") === false) {
                    return "field {$f['name']} has no @method $p... and no note saying why";
                }
            }
        }
    });
}

kt_check('keywords: fields whose accessors would be real methods are documented instead', function () use ($map) {
    $class = $map['messages']['korvel_test.list.function.Class'];
    $names = array_column(kt_doc_methods($class), 0);
    foreach (['getExtension', 'setFrom', 'clearAll', 'getDescriptor', 'getUnknownFieldSet'] as $real) {
        if (in_array($real, $names, true)) {
            return "$real is listed as an accessor";
        }
    }
    foreach (['getClass', 'setFunction', 'getThis', 'hasList', 'getFrom', 'setAll', 'setDescriptor', 'getFooBar', 'getUserId', 'get_private', 'getUrl'] as $acc) {
        if (!in_array($acc, $names, true)) {
            return "$acc is missing";
        }
    }
    $doc = (new ReflectionClass($class))->getDocComment();
    foreach (['extension', 'from', 'all', 'descriptor', 'unknown_field_set'] as $f) {
        if (strpos($doc, "Field $f:") === false) {
            return "no note for field $f";
        }
    }
});

kt_check('docblock: value types follow what korvel stores and returns', function () use ($map) {
    $want = [
        'getFInt64' => 'int|string|null', 'getFDouble' => 'float|string|null', 'getFBool' => 'bool|null',
        'getFString' => 'string|\Stringable|null', 'getFBytes' => 'string|null', 'getFEnum' => 'int|string|null',
        'getRInt32' => 'array<int,', 'setFFloat' => 'float|int|string $value', 'appendRBool' => 'bool $value',
    ];
    $got = [];
    foreach (kt_doc_methods($map['messages']['korvel_test.scalars3.AllTypes']) as [$n, $ret, $params]) {
        $got[$n] = $n[0] === 's' || $n[0] === 'a' ? $params : $ret;
    }
    foreach ($want as $n => $t) {
        if (!isset($got[$n]) || strpos($got[$n], $t) !== 0) {
            return "$n: expected $t, got " . var_export($got[$n] ?? null, true);
        }
    }
    $outer = [];
    foreach (kt_doc_methods($map['messages']['korvel_test.nested.Outer']) as [$n, $ret, $params]) {
        $outer[$n] = [$ret, $params];
    }
    if (($outer['getInner'][0] ?? '') !== '\Korvel_test\Nested\Outer\Inner') {
        return 'getInner() should return \Korvel_test\Nested\Outer\Inner';
    }
    if (($outer['setInner'][1] ?? '') !== '\Korvel_test\Nested\Outer\Inner|array $value') {
        return 'setInner() should take the class or an array';
    }
    if (($outer['mutableChild'][0] ?? '') !== '\Korvel_test\Nested\Outer') {
        return 'mutableChild() missing';
    }
});

foreach ($map['enums'] as $proto => $class) {
    if (!isset($schema['enums'][$proto])) {
        continue;
    }
    kt_check("enum $class ($proto): extends KorvelEnum with one constant per value", function () use ($class, $proto, $schema) {
        $rc = new ReflectionClass($class);
        if ($rc->getParentClass() === false || $rc->getParentClass()->getName() !== 'KorvelEnum') {
            return 'parent is not KorvelEnum';
        }
        $consts = $rc->getConstants();
        $want = [];
        foreach ($schema['enums'][$proto] as [$name, $number]) {
            $want[strcasecmp($name, 'class') === 0 ? $name . '_' : $name] = $number;
        }
        ksort($consts);
        ksort($want);
        if ($consts !== $want) {
            return 'constants ' . json_encode($consts) . ' expected ' . json_encode($want);
        }
        if (!$rc->getMethod('getEnumDescriptor')->isStatic()) {
            return 'getEnumDescriptor() is not static';
        }
    });
}

kt_check('extensions: one registration class for the file that declares them', function () use ($map) {
    if ($map['registrations'] !== ['Korvel_test\Ext\ExtensionsExtensions']) {
        return 'registration classes: ' . json_encode($map['registrations']);
    }
    $rc = new ReflectionClass('Korvel_test\Ext\ExtensionsExtensions');
    if (!$rc->isFinal() || !$rc->getMethod('register')->isStatic()) {
        return 'not a final class with a static register()';
    }
    $src = file_get_contents($rc->getFileName());
    foreach (['korvel_test.ext.ext_int32', 'korvel_test.ext.Scope.scoped_flag', 'korvel_test.ext.ext_far'] as $n) {
        if (strpos($src, "'name' => '$n'") === false) {
            return "no registration of $n";
        }
    }
});

echo "DONE\n";
