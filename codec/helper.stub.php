<?php

/** @generate-class-entries */

/** Wire primitives for PHP code: varints, zigzag coding and a value dumper. */
class KorvelHelper
{
    /**
     * @param int $value
     * @return string
     */
    public static function writeVarint32($value) {}

    /**
     * @param int $value
     * @return string
     */
    public static function writeVarint64($value) {}

    /**
     * @param int $value
     * @return int
     */
    public static function zigzagEncode32($value) {}

    /**
     * @param int $value
     * @return int
     */
    public static function zigzagDecode32($value) {}

    /**
     * @param int $value
     * @return int
     */
    public static function zigzagEncode64($value) {}

    /**
     * @param int $value
     * @return int
     */
    public static function zigzagDecode64($value) {}

    /**
     * @param mixed $zval
     * @return void
     */
    public static function debugZval($zval) {}
}
