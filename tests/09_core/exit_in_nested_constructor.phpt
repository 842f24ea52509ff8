--TEST--
Message core: exit() in a nested constructor ends the script; no later constructor or write runs
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
class Quitter extends KorvelMessage
{
    protected $id;
    protected $kid;
    protected $kids = [];

    public function __construct($params = [])
    {
        echo 'construct ', json_encode($params), "\n";
        parent::__construct($params);
        if ($this->id === 2) {
            exit("exit in the constructor of 2\n");
        }
        echo 'constructed ', json_encode($params), "\n";
    }

    public function __destruct()
    {
        echo "destruct {$this->id}\n";
    }

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Quitter', [
            1 => core_field('id', Korvel::TYPE_INT32),
            2 => core_field('kid', Korvel::TYPE_MESSAGE, ['message' => 'Quitter']),
            3 => core_field('kids', Korvel::TYPE_MESSAGE, ['message' => 'Quitter', 'repeated' => true]),
        ]);
    }
}
register_shutdown_function(function () {
    echo "shutdown\n";
});
try {
    new Quitter(['id' => 0, 'kids' => [['id' => 1], ['id' => 2], ['id' => 3]], 'kid' => ['id' => 4]]);
} finally {
    echo "finally\n";
}
echo "not reached\n";
?>
--EXPECT--
construct {"id":0,"kids":[{"id":1},{"id":2},{"id":3}],"kid":{"id":4}}
construct {"id":1}
constructed {"id":1}
construct {"id":2}
exit in the constructor of 2
destruct 1
destruct 2
shutdown
