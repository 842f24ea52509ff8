--TEST--
Message extensions: an old value whose destructor changes or replaces the holder's table during setExtension
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$registry = KorvelExtensionRegistry::getInstance();
for ($i = 0; $i < 40; $i++) {
    $registry->add('M', 100 + $i, korvel_test_field("e$i", Korvel::TYPE_INT32));
    $registry->add('Packed', 100 + $i, korvel_test_field("e$i", Korvel::TYPE_INT32));
}
class Meddler
{
    public function __construct(private KorvelMessage $holder, private bool $replace) {}
    public function __destruct()
    {
        if ($this->replace) {
            // Frees the single-property array the extension lives in.
            $this->holder->prepare(['id' => 9]);
        } else {
            // Grows the holder's property table, so that it is moved.
            for ($i = 1; $i < 40; $i++) {
                $this->holder->setExtension("e$i", $i);
            }
        }
    }
}
$m = new M();
$m->setExtension('e0', new Meddler($m, false));
$m->setExtension('e0', 5);
var_dump($m->getExtension('e0'), $m->getExtension('e39'));

$p = (new Packed())->prepare();
$p->setExtension('e0', new Meddler($p, true));
$p->setExtension('e0', 6);
var_dump($p->getId(), $p->hasExtension('e0'));
echo "done\n";
?>
--EXPECT--
int(5)
int(39)
int(9)
bool(false)
done
