--TEST--
Message core: a fatal error deep inside nested constructors leaves the next request its full nesting depth
--EXTENSIONS--
korvel
--SKIPIF--
<?php
require __DIR__ . '/../inc/cgi.inc';
if (!korvel_cgi_available()) {
    die('skip php-cgi or the module path is not available');
}
?>
--FILE--
<?php
require __DIR__ . '/../inc/cgi.inc';
$marker = tempnam(sys_get_temp_dir(), 'korvel-depth-');
unlink($marker);
$core = var_export(__DIR__ . '/core.inc', true);
$code = <<<PHP
<?php
require $core;
// The first request ends with a fatal error 50 levels down; the second builds 100 levels below the top.
class Deep extends KorvelMessage
{
    protected \$id;
    protected \$kid;

    public function __construct(\$params = [])
    {
        parent::__construct(\$params);
        if (\$this->id === 50 && !file_exists('$marker')) {
            touch('$marker');
            trigger_error('stopped', E_USER_ERROR);
        }
    }

    public static function getDescriptor()
    {
        static \$d;
        return \$d ??= core_descriptor('Deep', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Deep']),
        ]);
    }
}
\$p = ['id' => 100];
for (\$i = 99; \$i >= 0; \$i--) {
    \$p = ['id' => \$i, 'kid' => \$p];
}
try {
    new Deep(\$p);
    echo "built\\n";
} catch (Exception \$e) {
    echo get_class(\$e), ': ', \$e->getMessage(), "\\n";
}
PHP;
$out = korvel_cgi_run($code, 2);
@unlink($marker);
foreach (explode("\n", $out) as $line) {
    if (trim($line) !== '' && !str_starts_with($line, 'Elapsed time')) {
        echo strip_tags($line), "\n";
    }
}
?>
--EXPECTF--
Fatal error:  stopped in %s on line %d
built
