<?php
// The korvel side of the conformance checks: a long-lived worker that reads framed requests
// (4-byte big-endian length, then a serialize()d array) on stdin and answers the same way on
// stdout. argv[1] is the generated classes file.
//
// Requests:
//   ['op' => 'decode', 'class' => C, 'bytes' => B, 'validate' => bool, 'via' => 'decode'|'parse']
//     decodes B, then reports the object's raw values, toArray(), jsonSerialize(), the accessors'
//     view, and the re-encoding.
//   ['op' => 'build', 'class' => C, 'recipe' => [[name, value], ...], 'mode' => 'set'|'call'|'ctor'|'append'|'raw',
//    'validate' => bool]
//     builds a message from native PHP values and reports its encoding.

require $argv[1];

$warnings = [];
set_error_handler(function ($no, $str) use (&$warnings) {
    $warnings[] = $str;
    return true;
});

function conformance_exception(Throwable $e)
{
    $out = ['class' => get_class($e), 'msg' => $e->getMessage()];
    if ($e->getPrevious()) {
        $out['prev'] = conformance_exception($e->getPrevious());
    }
    return $out;
}

// The raw values of a message, read from its storage as (array) sees it.
function conformance_dump($v, &$errs, $holder = null)
{
    if ($v instanceof KorvelMessage) {
        if ($holder !== null && $v->containerOf() !== $holder) {
            $errs[] = 'containerOf() of a nested ' . get_class($v) . ' is not its holder';
        }
        $f = [];
        foreach ((array)$v as $k => $x) {
            $k = (string)$k;
            $name = strncmp($k, "\0*\0", 3) === 0 ? substr($k, 3) : '!' . $k;
            $f[$name] = conformance_dump($x, $errs, $v);
        }
        return ['#' => get_class($v), 'f' => $f];
    }
    if ($v instanceof KorvelUnknownFieldSet) {
        $u = [];
        foreach ($v as $field) {
            $t = $field->getType();
            switch ($t) {
                case 0:
                    $vals = $field->getAsVarintList();
                    break;
                case 1:
                    $vals = array_map(null, $field->getAsLengthDelimitedList(), $field->getAsFixed64List(),
                        $field->getAsDoubleList());
                    break;
                case 5:
                    $vals = array_map(null, $field->getAsLengthDelimitedList(), $field->getAsFixed32List(),
                        $field->getAsFloatList());
                    break;
                default:
                    $vals = $field->getAsLengthDelimitedList();
            }
            $u[] = [$field->getNumber(), $t, $vals];
        }
        if (count($u) !== $v->count()) {
            $errs[] = 'KorvelUnknownFieldSet: count() is ' . $v->count() . ', iteration gave ' . count($u);
        }
        if ($v->valid() || $v->current() !== null || $v->key() !== count($u)) {
            $errs[] = 'KorvelUnknownFieldSet: after the last entry valid(), current() or key() is off';
        }
        // getField() gives the first entry of a number, as the same object
        $first = [];
        $v->rewind();
        foreach ($v as $field) {
            $first[$field->getNumber()] = $first[$field->getNumber()] ?? $field;
        }
        foreach ($first as $number => $field) {
            if ($v->getField($number) !== $field) {
                $errs[] = "KorvelUnknownFieldSet: getField($number) is not the first entry of that number";
            }
        }
        if ($v->getField(0) !== null) {
            $errs[] = 'KorvelUnknownFieldSet: getField(0) found an entry';
        }
        return ['#' => 'KorvelUnknownFieldSet', 'u' => $u];
    }
    if (is_object($v)) {
        return ['#' => get_class($v)];
    }
    if (is_array($v)) {
        $out = [];
        foreach ($v as $k => $x) {
            $out[$k] = conformance_dump($x, $errs, $holder);
        }
        return $out;
    }
    return $v;
}

// Floats travel as their eight bytes (serialize() would drop the sign of a NaN).
function conformance_exact($v)
{
    if (is_float($v)) {
        return ['#f' => pack('E', $v)];
    }
    if (is_array($v)) {
        foreach ($v as $k => $x) {
            $v[$k] = conformance_exact($x);
        }
    }
    return $v;
}

function conformance_camel($name)
{
    return implode('', array_map('ucfirst', explode('_', $name)));
}

// The accessors must show what the storage holds.
function conformance_accessors(KorvelMessage $m, &$errs)
{
    $class = get_class($m);
    [$single, $prop, $fields] = CONFORMANCE_SCHEMA[$class];
    $raw = (array)$m;
    if ($single) {
        $raw = $raw["\0*\0" . $prop] ?? [];
    }
    $i = 0;
    foreach ($fields as $name => [$type, $repeated, $fclass, $ext]) {
        $i++;
        $key = $single && !$ext ? strtolower($name) : ($single ? $name : "\0*\0" . $name);
        $present = array_key_exists($key, $raw);
        $stored = $present ? $raw[$key] : null;
        try {
            $got = $ext ? $m->getExtension($name) : ($i % 2 ? $m->get($name) : $m->{'get' . conformance_camel($name)}());
        } catch (Throwable $e) {
            $errs[] = "get $name threw " . get_class($e) . ': ' . $e->getMessage();
            continue;
        }
        // a message field that is stored as null reads as a new message of its class (an extension
        // also when it is repeated); a field that is not stored at all reads as null
        if ($present && $stored === null && $fclass !== null && (!$repeated || $ext)) {
            if (!($got instanceof $fclass)) {
                $errs[] = "get $name of an unset message field did not give a new $fclass";
            }
        } elseif ($got !== $stored) {
            $errs[] = "get $name gave " . var_export($got, true) . ', the storage holds ' . var_export($stored, true);
        }
    }
}

function conformance_decode(array $req)
{
    global $warnings;
    ini_set('korvel.validate_string', $req['validate'] ? '1' : '0');
    ini_set('precision', (string)($req['precision'] ?? 14));
    $class = $req['class'];
    $out = ['errs' => []];
    if (ini_get('precision') !== (string)($req['precision'] ?? 14)) {
        $out['errs'][] = 'worker: the precision setting ' . ($req['precision'] ?? 14) . ' was refused';
        return $out;
    }
    $warnings = [];
    try {
        $m = $req['via'] === 'parse' ? $class::parseFromString($req['bytes']) : Korvel::decode($class, $req['bytes']);
    } catch (Throwable $e) {
        $out['dex'] = conformance_exception($e);
        $out['dwarn'] = $warnings;
        return $out;
    }
    $out['dwarn'] = $warnings;
    if (!($m instanceof $class)) {
        $out['errs'][] = 'decode returned ' . get_debug_type($m);
        return $out;
    }
    $errs = [];
    $out['dump'] = conformance_exact(conformance_dump($m, $errs));
    conformance_accessors($m, $errs);
    $warnings = [];
    try {
        $out['arr'] = conformance_exact($m->toArray());
    } catch (Throwable $e) {
        $out['aex'] = conformance_exception($e);
    }
    $out['awarn'] = $warnings;
    $warnings = [];
    try {
        $out['json'] = conformance_exact($m->jsonSerialize());
    } catch (Throwable $e) {
        $out['jex'] = conformance_exception($e);
    }
    $out['jwarn'] = $warnings;
    $warnings = [];
    try {
        $out['enc'] = $req['via'] === 'parse' ? $m->serializeToString() : Korvel::encode($m);
    } catch (Throwable $e) {
        $out['eex'] = conformance_exception($e);
    }
    $out['ewarn'] = $warnings;
    // encoding and exporting leave the message as it was
    $after = [];
    if (conformance_exact(conformance_dump($m, $after)) !== $out['dump']) {
        $errs[] = 'the message changed while it was exported or encoded';
    }
    $out['errs'] = $errs;
    return $out;
}

class ConformanceText
{
    private $t;

    public function __construct($t)
    {
        $this->t = $t;
    }

    public function __toString(): string
    {
        return $this->t;
    }
}

// A native value of the build recipe: ['@msg' => class, 'recipe' => [...]] is a message object,
// ['@arr' => [...]] an array given to a message field (the field write builds the object),
// ['@str' => text] an object with __toString, ['@list' => [[k, v], ...]] an array with these keys.
function conformance_value($v, $mode)
{
    if (is_array($v)) {
        if (array_key_exists('@f', $v)) {
            return unpack('E', $v['@f'])[1];
        }
        if (array_key_exists('@msg', $v)) {
            return conformance_build($v['@msg'], $v['recipe'], $mode);
        }
        if (array_key_exists('@arr', $v)) {
            $a = [];
            foreach ($v['@arr'] as [$k, $x]) {
                $a[$k] = conformance_value($x, $mode);
            }
            return $a;
        }
        if (array_key_exists('@str', $v)) {
            return new ConformanceText($v['@str']);
        }
        if (array_key_exists('@list', $v)) {
            $a = [];
            foreach ($v['@list'] as [$k, $x]) {
                $a[$k] = conformance_value($x, $mode);
            }
            return $a;
        }
        return array_map(function ($x) use ($mode) {
            return conformance_value($x, $mode);
        }, $v);
    }
    return $v;
}

function conformance_build($class, array $recipe, $mode)
{
    [$single, $prop, $fields] = CONFORMANCE_SCHEMA[$class];
    $params = [];
    $later = [];
    $rawset = function ($name, $v) use ($single, $prop) {
        if ($single) {
            $this->{$prop}[strtolower($name)] = $v;
        } else {
            $this->{$name} = $v;
        }
    };
    foreach ($recipe as [$name, $v]) {
        $v = conformance_value($v, $mode);
        [$type, $repeated, $fclass, $ext] = $fields[$name];
        if ($mode === 'ctor' && !$ext && !$single) {
            $params[$name] = $v;
        } else {
            $later[] = [$name, $v, $repeated, $ext];
        }
    }
    $m = $params ? new $class($params) : new $class();
    foreach ($later as [$name, $v, $repeated, $ext]) {
        if ($ext) {
            $m->setExtension($name, $v);
        } elseif ($mode === 'raw' || $single) {
            $rawset->call($m, $name, $v);
        } elseif ($mode === 'append' && $repeated && is_array($v)) {
            foreach ($v as $x) {
                $m->append($name, $x);
            }
        } elseif ($mode === 'call') {
            $m->{'set' . conformance_camel($name)}($v);
        } else {
            $m->set($name, $v);
        }
    }
    return $m;
}

function conformance_build_encode(array $req)
{
    global $warnings;
    ini_set('korvel.validate_string', $req['validate'] ? '1' : '0');
    ini_set('precision', (string)($req['precision'] ?? 14));
    $out = ['errs' => []];
    $warnings = [];
    $m = null;
    try {
        $m = conformance_build($req['class'], $req['recipe'], $req['mode']);
        $out['enc'] = Korvel::encode($m);
    } catch (Throwable $e) {
        $out['eex'] = conformance_exception($e);
    }
    $out['ewarn'] = $warnings;
    if ($m !== null) {
        $warnings = [];
        try {
            $out['arr'] = conformance_exact($m->toArray());
        } catch (Throwable $e) {
            $out['aex'] = conformance_exception($e);
        }
        $out['awarn'] = $warnings;
    }
    return $out;
}

function conformance_read($n)
{
    $buf = '';
    while (strlen($buf) < $n) {
        $chunk = fread(STDIN, $n - strlen($buf));
        if ($chunk === false || $chunk === '') {
            return null;
        }
        $buf .= $chunk;
    }
    return $buf;
}

conformance_register_extensions();
while (($hdr = conformance_read(4)) !== null) {
    $req = unserialize(conformance_read(unpack('N', $hdr)[1]));
    try {
        $resp = $req['op'] === 'build' ? conformance_build_encode($req) : conformance_decode($req);
    } catch (Throwable $e) {
        $resp = ['errs' => ['worker: ' . get_class($e) . ': ' . $e->getMessage()]];
    }
    $s = serialize($resp);
    fwrite(STDOUT, pack('N', strlen($s)) . $s);
    fflush(STDOUT);
}
