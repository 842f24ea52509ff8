<?php

/** @generate-class-entries */

/** Describes a message type field by field and compiles it into a KorvelDescriptor. */
class KorvelDescriptorBuilder
{
    /**
     * Flags of a field entry given to describe(), one bit per label.
     * @var int
     */
    const FIELD_REQUIRED = 1;
    /** @var int */
    const FIELD_OPTIONAL = 2;
    /** @var int */
    const FIELD_REPEATED = 4;
    /** @var int */
    const FIELD_PACKED = 8;
    /** @var int */
    const FIELD_IMPLICIT_PRESENCE = 16;
    /**
     * Options of describe(), one bit per KorvelPHPMessageOptions setting.
     * @var int
     */
    const OPTION_UNKNOWN_FIELDS = 1;
    /** @var int */
    const OPTION_NATIVE_VALUES = 2;
    /** @var int */
    const OPTION_WAKEUP_AND_SLEEP = 4;
    /** @var int */
    const OPTION_SINGLE_PROPERTY = 8;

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

    /**
     * Builds the descriptor of a message type in one call, from a list with one entry per field:
     * [number, type, name, flags, json_name, class, oneof, default, map], where the first four are
     * required and the rest may be left off from the end (null means not given). `flags` combines the
     * FIELD_* constants; `class` is the message class of a message field (or of a map's message values)
     * or the KorvelEnum class of an enum field (or of a map's enum values); `map` is
     * [key type, value type]. The result is the descriptor a builder given the same settings builds.
     * @param string $name the message type's full name
     * @param array $fields the field entries, in the order the fields are written
     * @param int $options OPTION_* constants
     * @param array|null $extension_ranges [begin, end] pairs, as addExtensionRange() takes them
     * @param string|null $single_property_name with OPTION_SINGLE_PROPERTY; "_properties" when null
     * @return KorvelDescriptor
     */
    public static function describe($name, $fields, $options = 0, $extension_ranges = null, $single_property_name = null) {}
}
