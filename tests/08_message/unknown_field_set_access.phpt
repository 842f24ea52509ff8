--TEST--
Message unknown fields: getUnknownFieldSet and discardUnknownFields refusals and no-ops
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
// A type without the unknown-field option.
$m = new M();
korvel_test_expect_throw(fn() => $m->getUnknownFieldSet());
var_dump($m->discardUnknownFields());

// A type with the option, on an object that holds no set (made with new, not decoded).
$k = new Keeper(['id' => 1]);
korvel_test_expect_throw(fn() => $k->getUnknownFieldSet());
var_dump($k->discardUnknownFields(), $k->getId());
?>
--EXPECT--
RuntimeException: process unknown fields flag seems false
NULL
RuntimeException: unknown field property does not find
NULL
int(1)
