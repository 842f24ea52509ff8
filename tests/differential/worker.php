<?php
// The korvel side of the differential test: reads a batch of requests (JSON, one per line) from
// argv[2], runs each through korvel with the classes protoc-gen-korvel generated into argv[1], and
// writes one JSON answer per line to argv[3]. Bytes travel as base64.
//
// Requests:
//   {"op": "decode", "cls": C, "in": B, "via": "decode"|"parse"}
//       decodes B into C and answers its re-encoding {"enc": ...}
//   {"op": "build", "cls": C, "ops": OPS, "mode": M}
//       builds a C from native values by the operations OPS (see apply_ops) and answers its encoding
//       and, for every oneof named in "oneofs", whichOneof()
//   {"op": "merge", "cls": C, "a": A, "b": B}   (A and B: bytes, or {"ops": OPS, "mode": M})
//       makes both messages, runs $a->mergeFrom($b) and answers the encoding of $a
// Every answer may carry "err" (an exception or a warning) instead.

spl_autoload_register(function ($class) use ($argv) {
    $file = $argv[1] . '/' . str_replace('\\', '/', $class) . '.php';
    if (is_file($file)) {
        require $file;
    }
});
set_error_handler(function ($no, $str) {
    throw new ErrorException($str, 0, $no);
});

// The PHP value of one value of a request.
function native($v)
{
    if (is_array($v)) {
        if (array_key_exists('d', $v)) {
            return unpack('E', hex2bin($v['d']))[1];
        }
        if (array_key_exists('f', $v)) {
            return unpack('G', hex2bin($v['f']))[1];
        }
        if (array_key_exists('s', $v)) {
            return base64_decode($v['s']);
        }
        if (array_key_exists('u', $v)) {
            return (string)$v['u'];
        }
        if (array_key_exists('m', $v)) {
            return make_message($v['m'], $v['ops'], $v['mode']);
        }
        return array_map('native', $v);
    }
    return $v;
}

function camel(string $name): string
{
    return str_replace(' ', '', ucwords(str_replace('_', ' ', $name)));
}

// Applies OPS, a list of [field name, value, how] in order, to $m. how: "set" (the field write by
// name), "call" (the generated-style setter through __call), "append" (a repeated field, element by
// element), "mutable" (a message field: the operations of the value applied to mutable()'s message).
// The modes "ctor" and "setfrom" give the operations as one params array (the runner has reduced them
// to one per field).
function apply_ops(KorvelMessage $m, array $ops)
{
    foreach ($ops as [$name, $value, $how]) {
        switch ($how) {
            case 'set':
                $m->set($name, native($value));
                break;
            case 'call':
                $m->{'set' . camel($name)}(native($value));
                break;
            case 'append':
                foreach ($value as $element) {
                    $m->{'append' . camel($name)}(native($element));
                }
                break;
            case 'mutable':
                apply_ops($m->mutable($name), $value['ops']);
                break;
            default:
                throw new LogicException("unknown operation $how");
        }
    }
}

function make_message(string $cls, array $ops, string $mode): KorvelMessage
{
    if ($mode === 'ctor' || $mode === 'setfrom') {
        $params = [];
        foreach ($ops as [$name, $value]) {
            $params[$name] = native($value);
        }
        if ($mode === 'ctor') {
            return new $cls($params);
        }
        $m = new $cls();
        $m->setFrom($params);
        return $m;
    }
    $m = new $cls();
    apply_ops($m, $ops);
    return $m;
}

function message_of(string $cls, $recipe): KorvelMessage
{
    if (is_string($recipe)) {
        return Korvel::decode($cls, base64_decode($recipe));
    }
    return make_message($cls, $recipe['ops'], $recipe['mode']);
}

function answer(array $req): array
{
    $cls = $req['cls'];
    switch ($req['op']) {
        case 'decode':
            $bytes = base64_decode($req['in']);
            $m = $req['via'] === 'parse' ? $cls::parseFromString($bytes) : Korvel::decode($cls, $bytes);
            break;
        case 'build':
            $m = make_message($cls, $req['ops'], $req['mode']);
            break;
        case 'merge':
            $m = message_of($cls, $req['a']);
            $m->mergeFrom(message_of($cls, $req['b']));
            break;
        default:
            throw new LogicException('unknown request ' . $req['op']);
    }
    $out = ['enc' => base64_encode($m->serializeToString() ?? '')];
    foreach (method_exists($m, 'whichOneof') ? $req['oneofs'] ?? [] : [] as $oneof) {
        $out['which'][$oneof] = $m->whichOneof($oneof);
    }
    return $out;
}

$in = fopen($argv[2], 'r');
$out = fopen($argv[3], 'w');
while (($line = fgets($in)) !== false) {
    $req = json_decode($line, true, 512, JSON_BIGINT_AS_STRING | JSON_THROW_ON_ERROR);
    try {
        $res = answer($req);
    } catch (Throwable $e) {
        $res = ['err' => get_class($e) . ': ' . $e->getMessage()];
    }
    fwrite($out, json_encode($res) . "\n");
}
fclose($out);
echo "DONE\n";
