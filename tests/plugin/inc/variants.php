<?php
// Unknown-field parameters: the reference's Wide message decoded as Keeper (generated with
// unknown_fields) and as Dropper (generated without); prints the bytes each re-encodes for
// reference.py verify. Usage: php variants.php GENERATED_DIR CASES_JSONL
require __DIR__ . '/lib.php';

[$_, $dir, $casesFile] = $argv;
kt_autoload($dir);
$map = kt_class_map($dir);
$case = null;
foreach (file($casesFile) as $line) {
    $c = json_decode($line, true);
    if ($c['type'] === 'korvel_test.variants.Wide') {
        $case = $c;
    }
}
$bytes = hex2bin($case['hex']);

kt_check('unknown fields: Keeper (unknown_fields) keeps what it does not know in its unknown-field set', function () use ($map, $bytes, $case) {
    $keeper = Korvel::decode($map['messages']['korvel_test.variants.Keeper'], $bytes);
    if ((string)$keeper->get('id') !== $case['dump']['id']) {
        return 'id is ' . var_export($keeper->get('id'), true);
    }
    $set = $keeper->getUnknownFieldSet();
    if (!$set instanceof KorvelUnknownFieldSet) {
        return 'getUnknownFieldSet() gave ' . get_debug_type($set);
    }
    echo "HEX kept_unknown {$case['id']} ", bin2hex((string)$keeper->serializeToString()), "\n";
});
kt_check('unknown fields: Dropper (no unknown_fields) decodes the known field and drops the rest', function () use ($map, $bytes, $case) {
    $dropper = Korvel::decode($map['messages']['korvel_test.variants.Dropper'], $bytes);
    if ((string)$dropper->get('id') !== $case['dump']['id']) {
        return 'id is ' . var_export($dropper->get('id'), true);
    }
    echo "HEX dropped_unknown {$case['id']} ", bin2hex((string)$dropper->serializeToString()), "\n";
});

// korvel starts a single-property value array empty and writes only fields that are in it; the generated
// constructor and __wakeup() put every field in, so new and decoded messages take every setter.
kt_check('single property: new Flat(params) and its setters fill the value array', function () use ($map) {
    $class = $map['messages']['korvel_test.variants.Flat'];
    $m = new $class(['id' => 7, 'name' => 'n']);
    $m->appendValues(3);
    $m->setChild(new $class(['id' => 2]));
    $m->setD(0.5);
    $want = '0807' . '12016e' . '1a0103' . '2202080' . '2' . '31000000000000e03f';
    $got = bin2hex((string)$m->serializeToString());
    return $got === $want ? true : "encodes as $got, expected $want";
});
kt_check('single property: a decoded Flat takes setters for fields its bytes did not carry', function () use ($map) {
    $class = $map['messages']['korvel_test.variants.Flat'];
    $m = $class::parseFromString(hex2bin('0805'));
    $m->setName('y');
    $m->appendValues(4);
    $m->appendValues(5);
    if ($m->getValues() !== [4, 5] || $m->getName() !== 'y' || $m->get('id') !== '5') {
        return 'holds ' . json_encode($m->toArray());
    }
    $got = bin2hex((string)$m->serializeToString());
    return $got === '08051201791a020405' ? true : "encodes as $got";
});
kt_check('single property: nested Flat messages decoded from bytes take setters too', function () use ($map) {
    $class = $map['messages']['korvel_test.variants.Flat'];
    $m = $class::parseFromString(hex2bin('22020809'));
    $m->getChild()->setName('z');
    $got = bin2hex((string)$m->serializeToString());
    return $got === '2205' . '0809' . '12017a' ? true : "encodes as $got";
});
echo "DONE\n";
