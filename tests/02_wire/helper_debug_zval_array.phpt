--TEST--
KorvelHelper: debugZval of an array prints the hash table block
--EXTENSIONS--
korvel
--FILE--
<?php
$a = [10, 20];
KorvelHelper::debugZval($a);
$b = ['x' => 1];
KorvelHelper::debugZval($b);
$c = [5 => 'a', 'b'];
unset($c[6]);
KorvelHelper::debugZval($c);
?>
--EXPECTF--
{
  address: 0x%x,
  type: 4,
  is_ref: 0,
  refcount: %d,
  value: {
    lval: %i,
    double: %f,
    ht: {
      address: 0x%x,
      num_of_elements: 2,
      next_free_elements: 2,
    },
    object: {
      handle: 0x%x,
      handlers: 0x0,
    },
  }
}
{
  address: 0x%x,
  type: 4,
  is_ref: 0,
  refcount: %d,
  value: {
    lval: %i,
    double: %f,
    ht: {
      address: 0x%x,
      num_of_elements: 1,
      next_free_elements: 0,
    },
    object: {
      handle: 0x%x,
      handlers: 0x0,
    },
  }
}
{
  address: 0x%x,
  type: 4,
  is_ref: 0,
  refcount: %d,
  value: {
    lval: %i,
    double: %f,
    ht: {
      address: 0x%x,
      num_of_elements: 1,
      next_free_elements: 7,
    },
    object: {
      handle: 0x%x,
      handlers: 0x0,
    },
  }
}
