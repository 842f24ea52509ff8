--TEST--
Message mergeFrom: the argument must be an object of exactly the receiver's class
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$s = new Sub(['id' => 1]);
$before = print_r($s, true);
foreach ([5, null, 'Sub', [1], new Other(['id' => 2]), new SubChild(['id' => 3]), new stdClass()] as $arg) {
    korvel_test_expect_throw(fn() => $s->mergeFrom($arg));
}
korvel_test_expect_throw(fn() => (new SubChild())->mergeFrom(new Sub()));
var_dump(print_r($s, true) === $before);
var_dump($s->mergeFrom(new Sub()));
?>
--EXPECT--
InvalidArgumentException: Sub::mergeFrom expects Sub class
InvalidArgumentException: Sub::mergeFrom expects Sub class
InvalidArgumentException: Sub::mergeFrom expects Sub class
InvalidArgumentException: Sub::mergeFrom expects Sub class
InvalidArgumentException: Sub::mergeFrom expects Sub class, but Other given
InvalidArgumentException: Sub::mergeFrom expects Sub class, but SubChild given
InvalidArgumentException: Sub::mergeFrom expects Sub class, but stdClass given
InvalidArgumentException: SubChild::mergeFrom expects SubChild class, but Sub given
bool(true)
NULL
