<?php
// Run twice in one process (php-cgi -T 2): descriptors and extension registrations are per request, so
// the second request builds and registers again. Prints one line per request. Needs GEN_DIR.
require __DIR__ . '/lib.php';

kt_autoload(getenv('GEN_DIR'));
try {
    \Korvel_test\Ext\ExtensionsExtensions::register();
    $m = new \Korvel_test\Ext\Base(['id' => 3]);
    $m->setExtension('korvel_test.ext.ext_string', 'again');
    $back = \Korvel_test\Ext\Base::parseFromString($m->serializeToString());
    $ok = (string)$back->get('id') === '3' && $back->getExtension('korvel_test.ext.ext_string') === 'again';
    echo $ok ? "request ok\n" : "request wrong\n";
} catch (Throwable $e) {
    echo 'request failed: ', get_class($e), ': ', $e->getMessage(), "\n";
}
