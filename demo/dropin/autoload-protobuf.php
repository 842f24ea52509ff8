<?php
// Autoloader of the drop-in program on protobuf's pure-PHP runtime (Debian's php-google-protobuf in
// /usr/share/php): the runtime, and the classes protoc --php_out wrote into $DROPIN_CLASSES.
// The runtime creates dynamic properties, which PHP 8.2 reports as deprecated: that is not the program's output.
error_reporting(E_ALL & ~E_DEPRECATED);
$root = getenv('DROPIN_CLASSES') ?: __DIR__ . '/protobuf-classes';
spl_autoload_register(function (string $class) use ($root) {
    foreach (['Google\\Protobuf\\' => '/usr/share/php/Google/Protobuf/',
              'GPBMetadata\\Google\\' => '/usr/share/php/GPBMetadata/Google/',
              '' => $root . '/'] as $prefix => $dir) {
        if (strncmp($class, $prefix, strlen($prefix)) === 0) {
            $file = $dir . str_replace('\\', '/', substr($class, strlen($prefix))) . '.php';
            if (is_file($file)) {
                require $file;
            }
            return;
        }
    }
});
