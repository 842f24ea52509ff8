--TEST--
KorvelHelper: writeVarint32 refuses values beyond the int32 range
--EXTENSIONS--
korvel
--FILE--
<?php
foreach ([2147483648, PHP_INT_MAX, -2147483649, PHP_INT_MIN] as $v) {
    try {
        var_dump(KorvelHelper::writeVarint32($v));
    } catch (Exception $e) {
        printf("%s(%d): %s\n", get_class($e), $e->getCode(), $e->getMessage());
    }
}
?>
--EXPECT--
InvalidArgumentException(0): passed variable exceeds int32 max.
InvalidArgumentException(0): passed variable exceeds int32 max.
InvalidArgumentException(0): passed variable exceeds int32 min.
InvalidArgumentException(0): passed variable exceeds int32 min.
