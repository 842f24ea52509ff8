<?php
// The benchmark workloads as korvel message classes, and builders of their data.

function bench_field(array $settings): KorvelFieldDescriptor
{
    return new KorvelFieldDescriptor($settings + [
        'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]);
}

function bench_repeated(array $settings): KorvelFieldDescriptor
{
    return bench_field($settings + ['optional' => false, 'repeated' => true]);
}

class BenchPhone extends KorvelMessage
{
    protected $number;
    protected $type;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Phone');
            $b->addField(1, bench_field(['type' => Korvel::TYPE_STRING, 'name' => 'number']));
            $b->addField(2, bench_field(['type' => Korvel::TYPE_INT32, 'name' => 'type']));
            $d = $b->build();
        }
        return $d;
    }
}

class BenchPerson extends KorvelMessage
{
    protected $id;
    protected $name;
    protected $email;
    protected $phones = [];
    protected $created_at;
    protected $score;
    protected $active;
    protected $tags = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Person');
            $b->addField(1, bench_field(['type' => Korvel::TYPE_INT32, 'name' => 'id']));
            $b->addField(2, bench_field(['type' => Korvel::TYPE_STRING, 'name' => 'name']));
            $b->addField(3, bench_field(['type' => Korvel::TYPE_STRING, 'name' => 'email']));
            $b->addField(4, bench_repeated(['type' => Korvel::TYPE_MESSAGE, 'name' => 'phones', 'message' => 'BenchPhone']));
            $b->addField(5, bench_field(['type' => Korvel::TYPE_INT64, 'name' => 'created_at']));
            $b->addField(6, bench_field(['type' => Korvel::TYPE_DOUBLE, 'name' => 'score']));
            $b->addField(7, bench_field(['type' => Korvel::TYPE_BOOL, 'name' => 'active']));
            $b->addField(8, bench_repeated(['type' => Korvel::TYPE_INT32, 'name' => 'tags', 'packable' => true]));
            $d = $b->build();
        }
        return $d;
    }
}

class BenchAddressBook extends KorvelMessage
{
    protected $people = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('AddressBook');
            $b->addField(1, bench_repeated(['type' => Korvel::TYPE_MESSAGE, 'name' => 'people', 'message' => 'BenchPerson']));
            $d = $b->build();
        }
        return $d;
    }
}

class BenchSeries extends KorvelMessage
{
    protected $ts = [];
    protected $values = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Series');
            $b->addField(1, bench_repeated(['type' => Korvel::TYPE_INT64, 'name' => 'ts', 'packable' => true]));
            $b->addField(2, bench_repeated(['type' => Korvel::TYPE_DOUBLE, 'name' => 'values', 'packable' => true]));
            $d = $b->build();
        }
        return $d;
    }
}

class BenchLines extends KorvelMessage
{
    protected $lines = [];

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('Lines');
            $b->addField(1, bench_repeated(['type' => Korvel::TYPE_STRING, 'name' => 'lines']));
            $d = $b->build();
        }
        return $d;
    }
}

// Plain-array forms, shared with every peer.
function bench_person_array(int $i): array
{
    $phones = [];
    for ($p = 0; $p < 3; $p++) {
        $phones[] = ['number' => sprintf('+1-555-%05d', ($i * 3 + $p) % 100000), 'type' => $p];
    }
    $tags = [];
    for ($t = 0; $t < 8; $t++) {
        $tags[] = 1 + (($i * 37 + $t * 41) % 300);
    }
    return [
        'id' => 12345 + $i,
        'name' => sprintf('Person %05d', $i % 100000) . '',
        'email' => sprintf('p%05d@mail.example.test', $i % 100000),
        'phones' => $phones,
        'created_at' => 1700000000123 + $i,
        'score' => 98.25 + $i / 4,
        'active' => $i % 5 !== 4,
        'tags' => $tags,
    ];
}

function bench_workloads(): array
{
    $book = ['people' => []];
    for ($i = 0; $i < 1000; $i++) {
        $book['people'][] = bench_person_array($i);
    }
    $series = ['ts' => [], 'values' => []];
    for ($i = 0; $i < 10000; $i++) {
        $series['ts'][] = 1700000000000 + $i * 1000;
        $series['values'][] = sin($i / 100) * 1000 + $i / 7;
    }
    $lines = ['lines' => []];
    for ($i = 0; $i < 1000; $i++) {
        $lines['lines'][] = substr(str_repeat(sprintf('line %06d ', $i), 10), 0, 100);
    }
    return [
        'W1 person' => ['BenchPerson', bench_person_array(0)],
        'W2 book' => ['BenchAddressBook', $book],
        'W3 series' => ['BenchSeries', $series],
        'W4 lines' => ['BenchLines', $lines],
    ];
}
