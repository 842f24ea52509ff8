<?php
// Autoloader of the drop-in program on korvel: the classes protoc-gen-korvel wrote into $DROPIN_CLASSES
// (PSR-4 from that folder). Run with korvel loaded.
$root = getenv('DROPIN_CLASSES') ?: __DIR__ . '/korvel-classes';
spl_autoload_register(function (string $class) use ($root) {
    $file = $root . '/' . str_replace('\\', '/', $class) . '.php';
    if (is_file($file)) {
        require $file;
    }
});
