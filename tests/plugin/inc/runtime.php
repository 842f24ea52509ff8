<?php
// What the generated classes do with the korvel runtime: the descriptors they build, enum descriptors,
// proto2 defaults in new messages, the documented accessors, extension registration.
// Usage: php runtime.php GENERATED_DIR SCHEMA_JSON
require __DIR__ . '/lib.php';

[$_, $dir, $schemaFile] = $argv;
kt_autoload($dir);
$schema = kt_load_json($schemaFile);
$map = kt_class_map($dir);

/** What KorvelDescriptor::dump() prints for the proto type, from the reference's view of it. */
function kt_expected_dump(string $proto, array $schema, array $map): string
{
    $s = "{\n  \"name\": \"$proto\",\n  \"fields\": {\n";
    $fields = kt_fields($schema, $proto);
    foreach ($fields as $i => $f) {
        $s .= "    \"{$f['number']}\": {\n";
        $s .= '      type: "' . KT_TYPE_NAMES[$f['type']] . "\",\n";
        $s .= '      name: "' . strtolower($f['name']) . "\",\n";
        if ($f['type'] === 11) {
            $s .= '      message: "' . $map['messages'][$f['message']] . "\",\n";
        }
        if (isset($f['oneof'])) {
            $s .= '      oneof: "' . $f['oneof'] . "\",\n";
        }
        // proto3 scalars without presence, except the key and value of map entries
        if (!$f['presence'] && !$f['repeated'] && $f['type'] !== 11 && !$f['map_entry_field']) {
            $s .= "      implicit_presence: true,\n";
        }
        // only a JSON name other than protoc's default one (underscores dropped, the next letter upper-cased)
        $implied = rtrim(preg_replace_callback('/_+([^_])/', fn($m) => strtoupper($m[1]), $f['name']), '_');
        if ($f['json_name'] !== $implied) {
            $s .= '      json_name: "' . $f['json_name'] . "\",\n";
        }
        $s .= '      repeated: ' . ($f['repeated'] ? 'true' : 'false') . ",\n";
        $s .= '      packed: ' . ($f['packed'] ? 'true' : 'false') . "\n";
        $s .= '    }' . ($i + 1 < count($fields) ? ",\n" : "\n");
    }
    $s .= "  }\n  \"extension_ranges\": {\n";
    $ranges = $schema['messages'][$proto]['ranges'];
    foreach ($ranges as $i => [$begin, $end]) {
        // ends beyond the largest field number (2^29 - 1) are clamped to the one past it
        $end = min($end, 536870912);
        $s .= "    \"$i\": {\n      begin: $begin,\n      end: $end,\n    }" . ($i + 1 < count($ranges) ? ",\n" : "\n");
    }
    return $s . "  }\n}\n";
}

foreach ($map['messages'] as $proto => $class) {
    if (!isset($schema['messages'][$proto])) {
        continue;
    }
    kt_check("descriptor of $class: name, fields, types, labels, packed and ranges as the .proto says", function () use ($class, $proto, $schema, $map) {
        $d = $class::getDescriptor();
        if (!$d instanceof KorvelDescriptor) {
            return 'getDescriptor() returned ' . get_debug_type($d);
        }
        if ($class::getDescriptor() !== $d) {
            return 'getDescriptor() builds a new descriptor on each call';
        }
        if ($d->getName() !== $proto) {
            return 'getName() is ' . var_export($d->getName(), true);
        }
        ob_start();
        $d->dump();
        $got = ob_get_clean();
        $want = kt_expected_dump($proto, $schema, $map);
        if ($got !== $want) {
            $g = explode("\n", $got);
            $w = explode("\n", $want);
            foreach ($w as $i => $line) {
                if (($g[$i] ?? null) !== $line) {
                    return 'dump() line ' . ($i + 1) . ': expected ' . json_encode($line) . ', got ' . json_encode($g[$i] ?? null);
                }
            }
            return 'dump() has extra lines';
        }
    });
}

foreach ($map['enums'] as $proto => $class) {
    if (!isset($schema['enums'][$proto])) {
        continue;
    }
    kt_check("enum $class: getEnumDescriptor(), isValid() and getName() know every value", function () use ($class, $proto, $schema) {
        if (!$class::getEnumDescriptor() instanceof KorvelEnumDescriptor) {
            return 'getEnumDescriptor() gives no KorvelEnumDescriptor';
        }
        $first = [];
        foreach ($schema['enums'][$proto] as [$name, $number]) {
            $first[$number] ??= $name;
        }
        foreach ($first as $number => $name) {
            if ($class::isValid($number) !== true) {
                return "isValid($number) is not true";
            }
            if ($class::getName($number) !== $name) {
                return "getName($number) is " . var_export($class::getName($number), true);
            }
        }
        $unused = max(array_keys($first)) + 1;
        if ($class::isValid($unused) !== false || $class::getName($unused) !== false) {
            return "$unused is not a value but is accepted";
        }
    });
}

kt_check('defaults: a new proto2 message starts with the explicit defaults, other fields null or empty', function () use ($map) {
    $class = $map['messages']['korvel_test.scalars2.Defaults'];
    $m = new $class();
    $want = [
        'd_int32' => -42, 'd_int64' => PHP_INT_MIN, 'd_uint64' => '18446744073709551615', 'd_uint32' => 4294967295,
        'd_double' => 2.5, 'd_float' => -0.75, 'd_bool' => true, 'd_string' => "it's \"quoted\" \$x \\ done",
        'd_bytes' => "\0\1\xff", 'd_enum' => 2, 'd_inf' => INF, 'd_neg_inf' => -INF, 'd_sint64' => PHP_INT_MAX,
        'd_empty' => '', 'no_default' => null,
    ];
    foreach ($want as $name => $v) {
        if ($m->get($name) !== $v) {
            return "$name is " . var_export($m->get($name), true);
        }
    }
    $all = $map['messages']['korvel_test.scalars3.AllTypes'];
    $a = new $all();
    if ($a->get('f_int32') !== null || $a->get('r_int32') !== [] || $a->get('o_string') !== null) {
        return 'proto3 fields do not start as null and []';
    }
});

/** A value of the field's type for the accessor checks, and what reading it back gives. */
function kt_sample(array $f, array $map): array
{
    if ($f['type'] === 11) {
        $class = $map['messages'][$f['message']];
        $v = new $class();
        return [$v, $v];
    }
    switch ($f['type']) {
        case 1: case 2: return [1.5, 1.5];
        case 8: return [true, true];
        case 9: return [7, '7'];
        case 12: return ["\0b", "\0b"];
    }
    return [7, 7];
}

/** What a singular field holds after clear() in the single-property layout. */
function kt_single_clear_value(array $f)
{
    if (in_array($f['type'], [3, 4, 5, 13, 17, 18], true)) {
        return 0;
    }
    switch ($f['type']) {
        case 1: case 2: return 0.0;
        case 8: return false;
        case 9: return '';
    }
    return null;
}

foreach ($map['messages'] as $proto => $class) {
    if (!isset($schema['messages'][$proto])) {
        continue;
    }
    kt_check("accessors of $class: the documented get/set/has/clear/append/mutable reach their fields", function () use ($class, $proto, $schema, $map) {
        $fields = [];
        foreach (kt_fields($schema, $proto) as $f) {
            $fields[$f['name']] = $f;
        }
        $methods = [];
        foreach (kt_doc_methods($class) as [$name]) {
            preg_match('/^(get|set|mutable|append|clear|has)(.+)$/', $name, $m);
            $methods[kt_resolve(array_values($fields), $m[2])][$m[1]] = $name;
        }
        $single = isset($map['single_property'][$class]);
        foreach ($methods as $field => $ops) {
            $f = $fields[$field];
            $msg = new $class();
            [$in, $out] = kt_sample($f, $map);
            if ($f['repeated']) {
                // A field whose set or get would be one of KorvelMessage's own methods (a field named
                // extension) is documented with the others only; the named forms reach it.
                $set = isset($ops['set']) ? [$msg, $ops['set']] : fn($v) => $msg->set($field, $v);
                $get = isset($ops['get']) ? [$msg, $ops['get']] : fn($i = null) => $msg->get($field, $i);
                $set([$in]);
                if ($msg->get($field) !== [$out]) {
                    return ($ops['set'] ?? "set('$field')") . " did not store [value] in $field";
                }
                // append() stores its value as passed (no conversion by field type), so it gets a value
                // of the documented parameter type.
                $msg->{$ops['append']}($out);
                if ($get() !== [$out, $out] || $get(1) !== $out) {
                    return "{$ops['append']}() or " . ($ops['get'] ?? "get('$field')") . " failed for $field";
                }
            } else {
                if (isset($ops['mutable'])) {
                    $sub = $msg->{$ops['mutable']}();
                    if (!$sub instanceof KorvelMessage || $msg->get($field) !== $sub) {
                        return "{$ops['mutable']}() did not store a new message in $field";
                    }
                }
                if (isset($ops['set'])) {
                    $msg->{$ops['set']}($in);
                } else {
                    $msg->set($field, $in);
                }
                if ($msg->get($field) !== $out) {
                    return "set of $field stored " . var_export($msg->get($field), true);
                }
                if (isset($ops['get']) && $msg->{$ops['get']}() !== $out) {
                    return "{$ops['get']}() read " . var_export($msg->{$ops['get']}(), true);
                }
            }
            if (isset($ops['has']) && $msg->{$ops['has']}() !== true) {
                return "{$ops['has']}() is not true after a set";
            }
            if (isset($ops['clear'])) {
                $msg->{$ops['clear']}();
                // In the single-property layout korvel's clear leaves a singular scalar field holding its
                // type's zero value (0, 0.0, false, ''), other fields null or [].
                $cleared = $f['repeated'] ? [] : ($single ? kt_single_clear_value($f) : null);
                if ($f['type'] === 11 && !$f['repeated']) {
                    if ($msg->has($field) !== false) {
                        return "{$ops['clear']}() left $field set";
                    }
                } elseif ($msg->get($field) !== $cleared) {
                    return "{$ops['clear']}() left $field holding " . var_export($msg->get($field), true);
                }
            }
        }
    });
}

kt_check('extensions: register() adds every extension once per request, a second call does nothing', function () use ($map) {
    $reg = 'Korvel_test\Ext\ExtensionsExtensions';
    $reg::register();
    $reg::register();
    $base = $map['messages']['korvel_test.ext.Base'];
    $m = new $base();
    foreach (['korvel_test.ext.ext_int32', 'korvel_test.ext.Scope.scoped_flag', 'korvel_test.ext.ext_payload'] as $n) {
        if ($m->hasExtension($n) !== false) {
            return "$n is not registered (or not empty)";
        }
    }
    $m->setExtension('korvel_test.ext.ext_int32', 5);
    if ($m->getExtension('korvel_test.ext.ext_int32') !== 5) {
        return 'setExtension()/getExtension() do not round-trip';
    }
    // An empty packed run (ext_packed, 104) is not written.
    $bytes = $m->serializeToString();
    if ($bytes !== "\xa0\x06\x05") {
        return 'extension 100 encodes as ' . bin2hex((string)$bytes);
    }
});
kt_check('extensions: a message set type (extensions 4 to max) registers and writes its extension', function () use ($map) {
    $reg = 'Korvel_test\Ext\ExtensionsExtensions';
    $reg::register();
    $container = $map['messages']['korvel_test.ext.Container'];
    $payload = $map['messages']['korvel_test.ext.Payload'];
    $m = new $container();
    $m->setExtension('korvel_test.ext.in_set', new $payload(['text' => 'x']));
    $bytes = bin2hex((string)$m->serializeToString());
    return $bytes === '5203' . '0a0178' ? true : "encodes as $bytes";
});

echo "DONE\n";
