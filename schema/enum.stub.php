<?php

/** @generate-class-entries */

/** Base class of enum classes: answers isValid() and getName() from getEnumDescriptor(). */
abstract class KorvelEnum implements KorvelEnumDescribable
{
    private function __construct() {}

    /**
     * @param int $value
     * @return bool
     */
    public static function isValid($value) {}

    /**
     * @param int $value
     * @return string|false
     */
    public static function getName($value) {}
}

/** A built enumeration: value names mapped to numbers. */
class KorvelEnumDescriptor
{
    private function __construct() {}
}

/** One named value of an enumeration. */
class KorvelEnumValueDescriptor
{
    /** @var string */
    protected $name = "";
    /** @var int */
    protected $value = 0;

    /** @param array $params with the keys "name" and "value" */
    public function __construct($params) {}
}

/** Collects enum values and builds a KorvelEnumDescriptor. */
class KorvelEnumDescriptorBuilder
{
    /** @var array|null */
    protected $values = null;

    public function __construct() {}

    /**
     * @param KorvelEnumValueDescriptor $value
     * @param bool $force_add
     * @return void
     */
    public function addValue($value, $force_add = false) {}

    /** @return KorvelEnumDescriptor */
    public function build() {}
}
