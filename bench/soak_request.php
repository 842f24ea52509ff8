<?php
// One request of the load check (bench/soak.sh), run by php-fpm workers and by php-cgi -T: it prints the
// memory in use at its start and the process's resident size, then does one kind of work chosen by its
// number: decode, encode, merge, export, register extensions, build descriptors, fail on bad input, or
// end in the engine's memory-limit fatal error.
$soak_memory = memory_get_usage();
$soak_rss = 0;
if (preg_match('/^VmRSS:\s+(\d+) kB/m', (string)@file_get_contents('/proc/self/status'), $m)) {
    $soak_rss = (int)$m[1];
}
// The worker's own count of its requests (a counter file per process), and the request number that chooses
// the work: from the query (php-fpm), else that count (php-cgi -T repeats one request).
$counter = getenv('SOAK_COUNTER') . '.' . getmypid();
$soak_seq = (int)@file_get_contents($counter) + 1;
file_put_contents($counter, (string)$soak_seq);
$soak_i = isset($_GET['i']) ? (int)$_GET['i'] : $soak_seq - 1;
echo "START $soak_seq $soak_memory $soak_rss ", getmypid(), " $soak_i\n";

function soak_field(int $type, string $name, array $more = []): KorvelFieldDescriptor
{
    return new KorvelFieldDescriptor($more + ['type' => $type, 'name' => $name, 'required' => false,
        'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]);
}

class SoakLeaf extends KorvelMessage
{
    protected $id;
    protected $label;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('SoakLeaf');
            $b->addField(1, soak_field(Korvel::TYPE_INT64, 'id'));
            $b->addField(2, soak_field(Korvel::TYPE_STRING, 'label'));
            $b->addExtensionRange(100, 199);
            $d = $b->build();
        }
        return $d;
    }
}

class SoakTree extends KorvelMessage
{
    protected $name;
    protected $ratio;
    protected $flags;
    protected $leaf;
    protected $leaves;
    protected $blob;
    protected $_unknown;
    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('SoakTree');
            $b->addField(1, soak_field(Korvel::TYPE_STRING, 'name'));
            $b->addField(2, soak_field(Korvel::TYPE_DOUBLE, 'ratio'));
            $b->addField(3, soak_field(Korvel::TYPE_SINT32, 'flags', ['repeated' => true, 'packable' => true,
                'optional' => false]));
            $b->addField(4, soak_field(Korvel::TYPE_MESSAGE, 'leaf', ['message' => 'SoakLeaf']));
            $b->addField(5, soak_field(Korvel::TYPE_MESSAGE, 'leaves', ['message' => 'SoakLeaf',
                'repeated' => true, 'optional' => false]));
            $b->addField(6, soak_field(Korvel::TYPE_BYTES, 'blob'));
            $b->getOptions()->getExtension('php')->setProcessUnknownFields(true);
            $d = $b->build();
        }
        return $d;
    }
}

function soak_tree(int $seed): SoakTree
{
    $leaves = [];
    for ($k = 0; $k < 20; $k++) {
        $leaves[] = ['id' => $seed * 100 + $k, 'label' => "leaf $k of $seed"];
    }
    return new SoakTree(['name' => "tree $seed", 'ratio' => $seed / 7, 'flags' => range(-10, 40),
        'leaf' => ['id' => $seed, 'label' => 'root'], 'leaves' => $leaves, 'blob' => random_bytes(64)]);
}

// The kinds of work, by request number. Every 25th request ends in the memory-limit fatal error.
$kinds = ['decode', 'encode', 'merge', 'export', 'extensions', 'describe', 'bad_input'];
$kind = $soak_i % 25 === 24 ? 'memory_fatal' : $kinds[$soak_i % count($kinds)];
$tree = soak_tree($soak_i);
$bytes = $tree->serializeToString();
switch ($kind) {
    case 'decode':
        // With unknown fields appended: the set keeps them and they are written back.
        $again = SoakTree::parseFromString($bytes . "\xa0\x06\x01\xaa\x06\x03abc");
        $ok = $again->getUnknownFieldSet()->count() === 2;
        break;
    case 'encode':
        $ok = Korvel::encode($tree) === $bytes && strlen((string)json_encode($tree, JSON_INVALID_UTF8_SUBSTITUTE)) > 0;
        break;
    case 'merge':
        $into = soak_tree($soak_i + 1);
        $into->mergeFrom($tree);
        $ok = count($into->getLeaves()) === 40;
        break;
    case 'export':
        $ok = count($tree->toArray()['leaves']) === 20 && count(iterator_to_array($tree)) > 0;
        break;
    case 'extensions':
        $registry = KorvelExtensionRegistry::getInstance();
        $registry->add('SoakLeaf', 100, soak_field(Korvel::TYPE_STRING, 'note'));
        $registry->add('SoakLeaf', 101, soak_field(Korvel::TYPE_MESSAGE, 'child', ['message' => 'SoakLeaf']));
        try {
            $registry->add('SoakLeaf', 100, soak_field(Korvel::TYPE_STRING, 'again'));
            $ok = false;
        } catch (RuntimeException $e) {
            $ok = true;
        }
        $leaf = new SoakLeaf(['id' => 5]);
        $leaf->setExtension('note', 'noted');
        $ok = $ok && SoakLeaf::parseFromString($leaf->serializeToString())->getExtension('note') === 'noted';
        break;
    case 'describe':
        // Descriptors built and dropped within the request, one of them refused.
        $ok = true;
        for ($k = 0; $k < 20; $k++) {
            $b = new KorvelDescriptorBuilder();
            $b->setName("Built$k");
            for ($f = 1; $f <= 10; $f++) {
                $b->addField($f, soak_field(Korvel::TYPE_INT32, "f$f"));
            }
            $ok = $ok && count($b->build()->getFields()) === 10;
        }
        try {
            $b = new KorvelDescriptorBuilder();
            $b->addField(1, soak_field(Korvel::TYPE_MESSAGE, 'bad', ['message' => 'stdClass']));
            $b->build();
            $ok = false;
        } catch (RuntimeException $e) {
        }
        break;
    case 'bad_input':
        $ok = true;
        $broken = [substr($bytes, 0, (int)(strlen($bytes) / 2)), str_repeat("\xff", 11), "\x22\x05\x0a\x03\xff\xfe",
            "\x0a\x7f" . 'short', $bytes . "\x0f"];
        foreach ($broken as $input) {
            try {
                SoakTree::parseFromString($input);
                $ok = false;
            } catch (KorvelInvalidProtocolBufferException $e) {
            }
        }
        $invalid = new SoakTree();
        $invalid->setName("\xff\xfe");
        try {
            $invalid->serializeToString();
            $ok = false;
        } catch (KorvelInvalidByteSequenceException $e) {
        }
        break;
    case 'memory_fatal':
        // A packed run of a million elements decoded under a small memory limit: the request ends in the
        // engine's fatal error in the middle of the decode.
        ini_set('memory_limit', '16M');
        echo "FATAL_EXPECTED\n";
        SoakTree::parseFromString("\x1a\xc0\x84\x3d" . str_repeat("\x02", 1000000));
        $ok = false;
        break;
}
echo $ok ? "OK $kind\n" : "WRONG $kind\n";
