<?php
// Memory per element of a decoded packed run: N varints of two bytes each in one packed int64 field,
// decoded with native values (default) or as texts (--texts), measured as the engine's memory in use and
// as the process's resident set, over what was in use before the decode.
//   php -d extension=korvel.so -d memory_limit=4G bench/packed_memory.php [N] [--texts]
$n = 20000000;
$native = true;
foreach (array_slice($argv, 1) as $arg) {
    if ($arg === '--texts') {
        $native = false;
    } else {
        $n = (int)$arg;
    }
}

class PackedRun extends KorvelMessage
{
    protected $v = [];
    public static bool $native = true;

    public static function getDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('PackedRun');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_INT64, 'name' => 'v',
                'repeated' => true, 'packable' => true]));
            $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION)->setNativeValues(self::$native);
            $d = $b->build();
        }
        return $d;
    }
}

function rss_kib(): int
{
    preg_match('/^VmRSS:\s+(\d+)/m', (string)file_get_contents('/proc/self/status'), $m);
    return (int)($m[1] ?? 0);
}

PackedRun::$native = $native;
$payload = str_repeat("\x80\x01", $n);   // 128, two bytes each
$len = strlen($payload);
$prefix = '';
for ($l = $len; $l >= 0x80; $l >>= 7) {
    $prefix .= chr(($l & 0x7f) | 0x80);
}
$prefix .= chr($l);
$bytes = "\x0a" . $prefix . $payload;
unset($payload);
PackedRun::getDescriptor();

$base = memory_get_usage();
$rss = rss_kib();
$t = microtime(true);
$m = PackedRun::parseFromString($bytes);
$t = microtime(true) - $t;
printf("%s: %d elements from %.1f MB: %.2f bytes per element in use, %.2f at the peak, %.2f resident; %.3f s\n",
    $native ? 'native values' : 'texts', $n, strlen($bytes) / 1048576, (memory_get_usage() - $base) / $n,
    (memory_get_peak_usage() - $base) / $n, (rss_kib() - $rss) * 1024 / $n, $t);
