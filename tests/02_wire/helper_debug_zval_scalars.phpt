--TEST--
KorvelHelper: debugZval of scalars, strings, objects and resources
--EXTENSIONS--
korvel
--FILE--
<?php
$values = [null, 42, 1.5, false, true, "abc", new stdClass, STDIN];
foreach ($values as $v) {
    ob_start();
    $r = KorvelHelper::debugZval($v);
    $out = ob_get_clean();
    var_dump($r);
    echo $out;
}
?>
--EXPECTF--
NULL
{
  address: 0x%x,
  type: 0,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: 0,
    double: 0.000000,
    object: {
      handle: 0x0,
      handlers: 0x0,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 1,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: 42,
    double: 0.000000,
    object: {
      handle: 0x2a,
      handlers: 0x0,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 2,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: 4609434218613702656,
    double: 1.500000,
    object: {
      handle: 0x0,
      handlers: 0x0,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 3,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: 0,
    double: 0.000000,
    object: {
      handle: 0x0,
      handlers: 0x0,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 3,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: 1,
    double: 0.000000,
    object: {
      handle: 0x1,
      handlers: 0x0,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 6,
  is_ref: 0,
  refcount: 1,
  value: {
    lval: %i,
    double: %f,
    object: {
      handle: 0x%x,
      handlers: 0x3,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 5,
  is_ref: 0,
  refcount: %d,
  value: {
    lval: %d,
    double: 0.000000,
    object: {
      handle: 0x%x,
      handlers: 0x%x,
    },
  }
}
NULL
{
  address: 0x%x,
  type: 7,
  is_ref: 0,
  refcount: %d,
  value: {
    lval: 1,
    double: 0.000000,
    object: {
      handle: 0x1,
      handlers: 0x0,
    },
  }
}
