<?php
// protobuf-style names: for every class protoc --php_out writes (first folder), protoc-gen-korvel's api=protobuf
// output (second folder) has the class at the same path, with the same public methods and constants. Known
// differences: the map entry and deprecated alias files protobuf adds, class names PHP refuses (Object,
// Mixed, Never, and PHP's own classes in the global namespace such as Exception: protobuf writes them as
// they are, korvel prefixes PB), and methods that would be
// KorvelMessage's own (named in the class's docblock).
require __DIR__ . '/lib.php';

[$pbDir, $kDir] = [$argv[1], $argv[2]];

// Class name => [path, public methods, constants] of every class definition under a folder.
function pbn_scan(string $dir): array
{
    $out = [];
    $it = new RecursiveIteratorIterator(new RecursiveDirectoryIterator($dir, FilesystemIterator::SKIP_DOTS));
    foreach ($it as $file) {
        $path = substr((string)$file, strlen($dir) + 1);
        if (substr($path, -4) !== '.php' || strncmp($path, 'GPBMetadata/', 12) === 0) {
            continue;
        }
        $src = file_get_contents((string)$file);
        if (!preg_match('/^(?:final )?class (\w+)/m', $src, $cm)) {
            continue;  // protobuf's deprecated alias files hold no class
        }
        preg_match('/^namespace ([\w\\\\]+);/m', $src, $nm);
        preg_match_all('/public (?:static )?function (\w+)/', $src, $mm);
        preg_match_all('/^\s*const (\w+) =/m', $src, $km);
        $class = (isset($nm[1]) ? $nm[1] . '\\' : '') . $cm[1];
        $out[$class] = [$path, array_values(array_diff($mm[1], ['__construct'])), $km[1], $src];
    }
    ksort($out);
    return $out;
}

$pb = pbn_scan($pbDir);
$k = pbn_scan($kDir);
foreach ($pb as $class => [$path, $methods, $consts]) {
    $expect = preg_replace_callback('/(^|\\\\)(Object|Mixed|Never)(\\\\|$)/i', fn($m) => $m[1] . 'PB' . $m[2] . $m[3], $class);
    if (strpos($class, '\\') === false && (class_exists($class, false) || interface_exists($class, false))) {
        $expect = 'PB' . $class;  // PHP's own classes in the global namespace
    }
    kt_check("protobuf names: $class", function () use ($k, $expect, $class, $path, $methods, $consts) {
        if (!isset($k[$expect])) {
            return "no class $expect in korvel's output";
        }
        [$kpath, $kmethods, $kconsts, $ksrc] = $k[$expect];
        if ($expect === $class && $kpath !== $path) {
            return "at $kpath, protobuf's at $path";
        }
        $missing = [];
        foreach ($methods as $m) {
            // A method that KorvelMessage has is left out and named in the docblock.
            if (!in_array($m, $kmethods, true) && strpos($ksrc, " $m()") === false) {
                $missing[] = $m;
            }
        }
        if ($missing) {
            return 'missing methods ' . implode(', ', $missing);
        }
        if ($consts !== $kconsts) {
            return 'constants ' . implode(',', $kconsts) . ', protobuf has ' . implode(',', $consts);
        }
        return true;
    });
}
echo "DONE\n";
