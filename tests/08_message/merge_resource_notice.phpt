--TEST--
Message mergeFrom: a resource cannot be merged; the notice names its type number and the merge goes on
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$a = new M(['data' => 'kept', 'id' => 1]);
$b = new M(['id' => 2, 'url' => 'u', 'ratio' => 3.5]);
$b->setData(STDIN);
$a->mergeFrom($b);
var_dump($a->getData(), $a->getId(), $a->getUrl(), $a->getRatio());

echo "an error handler that throws stops the merge:\n";
set_error_handler(function ($no, $str) { throw new RuntimeException($str); });
$c = new M(['id' => 1]);
korvel_test_expect_throw(fn() => $c->mergeFrom($b));
// Fields before the resource (id, url) were merged, the ones after it (ratio) were not.
var_dump($c->getId(), $c->getUrl(), $c->getRatio());
?>
--EXPECTF--
Notice: mergeFrom: zval type 7 is not supported. in %s on line %d
string(4) "kept"
int(2)
string(1) "u"
float(3.5)
an error handler that throws stops the merge:
RuntimeException: mergeFrom: zval type 7 is not supported.
int(2)
string(1) "u"
NULL
