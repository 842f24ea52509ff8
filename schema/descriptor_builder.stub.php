<?php

/** @generate-class-entries */

/** Describes a message type field by field and compiles it into a KorvelDescriptor. */
class KorvelDescriptorBuilder
{
    /** @var string|null */
    public $name = null;
    /** @var array|null */
    public $fields = null;
    /** @var KorvelMessageOptions|null */
    public $options = null;
    /** @var array|null */
    public $extension_ranges = null;

    public function __construct() {}

    /**
     * @param int $index
     * @param KorvelFieldDescriptor $field
     * @param bool $force_add
     * @return void
     */
    public function addField($index, $field, $force_add = false) {}

    /**
     * Adds several fields at once, each described by the array its KorvelFieldDescriptor would be built
     * from, keyed by field number: what generated classes call, once per message type.
     * @param array $fields
     * @return void
     */
    public function addFields($fields) {}

    /** @return string */
    public function getName() {}

    /**
     * @param string $name
     * @return void
     */
    public function setName($name) {}

    /** @return KorvelDescriptor|null */
    public function build() {}

    /**
     * @param int $begin
     * @param int $end
     * @return void
     */
    public function addExtensionRange($begin, $end) {}

    /** @return KorvelMessageOptions */
    public function getOptions() {}
}
