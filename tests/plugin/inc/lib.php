<?php
// Shared by the plugin checks: autoloading of generated classes, the proto-name -> class map, the schema
// that reference.py exports, canonical dumps of korvel messages, building messages from dumps, and the
// PASS/FAIL report lines that run.sh counts.

const KT_INT_TYPES = [3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18];
const KT_TYPE_NAMES = [
    1 => 'TYPE_DOUBLE', 2 => 'TYPE_FLOAT', 3 => 'TYPE_INT64', 4 => 'TYPE_UINT64', 5 => 'TYPE_INT32',
    6 => 'TYPE_FIXED64', 7 => 'TYPE_FIXED32', 8 => 'TYPE_BOOL', 9 => 'TYPE_STRING', 10 => 'TYPE_GROUP',
    11 => 'TYPE_MESSAGE', 12 => 'TYPE_BYTES', 13 => 'TYPE_UINT32', 14 => 'TYPE_ENUM', 15 => 'TYPE_SFIXED32',
    16 => 'TYPE_SFIXED64', 17 => 'TYPE_SINT32', 18 => 'TYPE_SINT64',
];

function kt_report(bool $ok, string $name, string $detail = ''): bool
{
    echo ($ok ? 'PASS: ' : 'FAIL: '), $name, ($ok || $detail === '' ? '' : ': ' . $detail), "\n";
    return $ok;
}

/** Runs a check; an exception or error thrown inside counts as its failure. */
function kt_check(string $name, callable $fn): bool
{
    try {
        $res = $fn();
    } catch (Throwable $e) {
        return kt_report(false, $name, get_class($e) . ': ' . $e->getMessage());
    }
    if ($res === true || $res === null) {
        return kt_report(true, $name);
    }
    return kt_report(false, $name, is_string($res) ? $res : var_export($res, true));
}

function kt_autoload(string $dir): void
{
    spl_autoload_register(function ($class) use ($dir) {
        $file = $dir . '/' . str_replace('\\', '/', ltrim($class, '\\')) . '.php';
        if (is_file($file)) {
            require_once $file;
        }
    });
}

/** Every generated PHP file under the folder. */
function kt_generated_files(string $dir): array
{
    $files = [];
    $it = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($dir, FilesystemIterator::SKIP_DOTS));
    foreach ($it as $f) {
        if ($f->isFile() && substr($f->getFilename(), -4) === '.php') {
            $files[] = $f->getPathname();
        }
    }
    sort($files);
    return $files;
}

/**
 * Reads the generated files (as text, so that it needs no runtime): proto full name => PHP class for
 * messages and enums, and the extension registration classes.
 */
function kt_class_map(string $dir): array
{
    $map = ['messages' => [], 'enums' => [], 'registrations' => [], 'files' => [], 'single_property' => []];
    foreach (kt_generated_files($dir) as $file) {
        $src = file_get_contents($file);
        $ns = preg_match('/^namespace ([^;]+);/m', $src, $m) ? $m[1] . '\\' : '';
        if (!preg_match('/^(?:final )?class (\w+)/m', $src, $m)) {
            continue;
        }
        $class = $ns . $m[1];
        $map['files'][$class] = $file;
        if (preg_match('/extends \\\\KorvelMessage/', $src) && preg_match("/KorvelDescriptorBuilder::describe\\('([^']+)'/", $src, $m)) {
            $map['messages'][$m[1]] = $class;
            if (strpos($src, 'KorvelDescriptorBuilder::OPTION_SINGLE_PROPERTY') !== false) {
                $map['single_property'][$class] = true;
            }
        } elseif (preg_match('/extends \\\\KorvelEnum/', $src) && preg_match('/^ \* Enum (\S+) \(/m', $src, $m)) {
            $map['enums'][$m[1]] = $class;
        } elseif (strpos($src, 'KorvelExtensionRegistry::getInstance()') !== false) {
            $map['registrations'][] = $class;
        }
    }
    return $map;
}

function kt_load_json(string $file): array
{
    return json_decode(file_get_contents($file), true, 512, JSON_THROW_ON_ERROR);
}

function kt_fields(array $schema, string $type): array
{
    if (!isset($schema['messages'][$type])) {
        throw new RuntimeException("type $type is not in the schema");
    }
    $fields = $schema['messages'][$type]['fields'];
    usort($fields, fn($a, $b) => $a['number'] <=> $b['number']);
    return $fields;
}

function kt_canon_scalar(int $type, $v)
{
    if (in_array($type, KT_INT_TYPES, true)) {
        if (!is_int($v) && !(is_string($v) && preg_match('/^-?[0-9]+$/', $v))) {
            throw new UnexpectedValueException('integer field holds ' . var_export($v, true));
        }
        return (string)$v;
    }
    switch ($type) {
        case 8:
            if (!is_bool($v)) {
                throw new UnexpectedValueException('bool field holds ' . var_export($v, true));
            }
            return $v;
        case 1:
            return 'd:' . bin2hex(pack('E', (float)$v));
        case 2:
            return 'f:' . bin2hex(pack('G', (float)$v));
        case 9:
        case 12:
            if (!is_string($v)) {
                throw new UnexpectedValueException('string field holds ' . var_export($v, true));
            }
            return 'x:' . bin2hex($v);
    }
    throw new UnexpectedValueException("field type $type");
}

function kt_zero_canon(int $type)
{
    if (in_array($type, KT_INT_TYPES, true)) {
        return '0';
    }
    switch ($type) {
        case 8: return false;
        case 1: return 'd:' . bin2hex(pack('E', 0.0));
        case 2: return 'f:' . bin2hex(pack('G', 0.0));
    }
    return 'x:';
}

function kt_canon_value(array $field, $v, array $schema)
{
    if ($field['type'] === 11) {
        if (!$v instanceof KorvelMessage) {
            throw new UnexpectedValueException("message field {$field['name']} holds " . gettype($v));
        }
        return kt_dump($v, $field['message'], $schema);
    }
    return kt_canon_scalar($field['type'], $v);
}

/** A map entry: a missing key or value reads as the type's zero value, as on the wire. */
function kt_canon_entry(array $field, KorvelMessage $entry, array $schema): array
{
    $out = [];
    foreach (kt_fields($schema, $field['message']) as $f) {
        $v = $entry->get($f['name']);
        if ($f['type'] === 11) {
            $out[$f['name']] = kt_dump($v, $f['message'], $schema);
        } elseif ($v === null) {
            $out[$f['name']] = kt_zero_canon($f['type']);
        } else {
            $out[$f['name']] = kt_canon_scalar($f['type'], $v);
        }
    }
    return $out;
}

/** The canonical form of a korvel message, as reference.py's dump() gives it for the reference. */
function kt_dump(KorvelMessage $msg, string $type, array $schema): array
{
    $out = [];
    foreach (kt_fields($schema, $type) as $f) {
        $name = $f['name'];
        if ($f['map']) {
            $entries = [];
            foreach ((array)$msg->get($name) as $e) {
                $entries[] = kt_canon_entry($f, $e, $schema);
            }
            usort($entries, fn($a, $b) => strcmp(json_encode($a['key']), json_encode($b['key'])));
            if ($entries) {
                $out[$name] = $entries;
            }
        } elseif ($f['repeated']) {
            $list = $msg->get($name);
            if (!is_array($list)) {
                throw new UnexpectedValueException("repeated field $name holds " . gettype($list));
            }
            if ($list) {
                $out[$name] = array_map(fn($v) => kt_canon_value($f, $v, $schema), array_values($list));
            }
        } elseif (!$msg->has($name)) {
            continue;
        } elseif ($f['type'] === 11 || $f['presence'] || $f['explicit_default']) {
            $out[$name] = kt_canon_value($f, $msg->get($name), $schema);
        } else {
            $c = kt_canon_scalar($f['type'], $msg->get($name));
            if ($c !== kt_zero_canon($f['type'])) {
                $out[$name] = $c;
            }
        }
    }
    foreach ($schema['messages'][$type]['extensions'] ?? [] as $x) {
        $key = '[' . $x['full_name'] . ']';
        if (!$msg->hasExtension($x['full_name'])) {
            continue;
        }
        $v = $msg->getExtension($x['full_name']);
        if ($x['repeated']) {
            if ($v) {
                $out[$key] = array_map(fn($e) => kt_canon_value($x, $e, $schema), array_values($v));
            }
        } else {
            $out[$key] = kt_canon_value($x, $v, $schema);
        }
    }
    return $out;
}

function kt_uncanon_scalar(int $type, $c)
{
    if (in_array($type, KT_INT_TYPES, true)) {
        // Values beyond PHP's integer travel as decimal strings.
        return ((string)(int)$c === $c) ? (int)$c : $c;
    }
    switch ($type) {
        case 8: return $c;
        case 1: return unpack('E', hex2bin(substr($c, 2)))[1];
        case 2: return unpack('G', hex2bin(substr($c, 2)))[1];
        case 9:
        case 12: return hex2bin(substr($c, 2));
    }
    throw new UnexpectedValueException("field type $type");
}

function kt_uncanon_value(array $field, $c, array $schema, array $map)
{
    if ($field['type'] === 11) {
        return kt_build($field['message'], $c, $schema, $map);
    }
    return kt_uncanon_scalar($field['type'], $c);
}

/** A new korvel message of the proto type holding what the canonical dump says, set field by field. */
function kt_build(string $type, array $dump, array $schema, array $map): KorvelMessage
{
    $class = $map['messages'][$type] ?? null;
    if ($class === null) {
        throw new RuntimeException("no generated class for $type");
    }
    $msg = new $class();
    $byName = [];
    foreach (kt_fields($schema, $type) as $f) {
        $byName[$f['name']] = $f;
    }
    $exts = [];
    foreach ($schema['messages'][$type]['extensions'] ?? [] as $x) {
        $exts['[' . $x['full_name'] . ']'] = $x;
    }
    foreach ($dump as $name => $c) {
        if (isset($exts[$name])) {
            $x = $exts[$name];
            $v = $x['repeated'] ? array_map(fn($e) => kt_uncanon_value($x, $e, $schema, $map), $c)
                                : kt_uncanon_value($x, $c, $schema, $map);
            $msg->setExtension($x['full_name'], $v);
            continue;
        }
        $f = $byName[$name] ?? null;
        if ($f === null) {
            throw new RuntimeException("$type has no field $name");
        }
        if ($f['repeated'] && $f['type'] === 11) {
            // append() takes message objects as they are (set() builds messages from arrays).
            foreach ($c as $e) {
                $msg->append($name, kt_uncanon_value($f, $e, $schema, $map));
            }
        } elseif ($f['repeated']) {
            $msg->set($name, array_map(fn($e) => kt_uncanon_value($f, $e, $schema, $map), $c));
        } else {
            $msg->set($name, kt_uncanon_value($f, $c, $schema, $map));
        }
    }
    return $msg;
}

/** First difference between two canonical dumps, or null. */
function kt_diff($want, $got, string $path = ''): ?string
{
    if (is_array($want) && is_array($got)) {
        $keys = array_unique(array_merge(array_keys($want), array_keys($got)));
        sort($keys);
        foreach ($keys as $k) {
            if (!array_key_exists($k, $want)) {
                return "$path/$k: only korvel's side has " . substr(json_encode($got[$k]), 0, 120);
            }
            if (!array_key_exists($k, $got)) {
                return "$path/$k: missing on korvel's side (expected " . substr(json_encode($want[$k]), 0, 120) . ')';
            }
            $d = kt_diff($want[$k], $got[$k], "$path/$k");
            if ($d !== null) {
                return $d;
            }
        }
        return null;
    }
    if ($want !== $got) {
        return "$path: expected " . json_encode($want) . ', found ' . json_encode($got);
    }
    return null;
}

/** The remainder of a generated-style method name as the runtime turns it into a snake_case name. */
function kt_derive(string $r): string
{
    $out = '';
    $prevUpper = false;
    $m = strlen($r);
    for ($i = 0; $i < $m; $i++) {
        $c = $r[$i];
        if ($c >= 'A' && $c <= 'Z') {
            $nextLower = $i + 1 < $m && $r[$i + 1] >= 'a' && $r[$i + 1] <= 'z';
            if ($i !== 0 && ($nextLower || ($i + 1 === $m && !$prevUpper))) {
                $out .= '_';
            }
            $out .= strtolower($c);
            $prevUpper = true;
        } else {
            $out .= $c;
            $prevUpper = false;
        }
    }
    return $out;
}

/** The field (by number order) that the runtime's name lookup finds for a method-name remainder. */
function kt_resolve(array $fields, string $r): ?string
{
    $snake = kt_derive($r);
    foreach ($fields as $f) {
        $lower = strtolower($f['name']);
        if ($lower === $snake) {
            return $f['name'];
        }
        if ($lower !== $f['name'] && strcasecmp($r, $f['name']) === 0) {
            return $f['name'];
        }
    }
    return null;
}

/** The @method lines of a class docblock: [name, return type, parameter text]. */
function kt_doc_methods(string $class): array
{
    $doc = (new ReflectionClass($class))->getDocComment() ?: '';
    preg_match_all('/@method (.+?) (\w+)\(([^)]*)\)/', $doc, $m, PREG_SET_ORDER);
    return array_map(fn($x) => [$x[2], $x[1], $x[3]], $m);
}
