<?php

/** @generate-class-entries */

/** The compiled description of one message type, as built by KorvelDescriptorBuilder::build(). */
class KorvelDescriptor
{
    /** @var array|null */
    protected $fields = null;

    private function __construct() {}

    /** @return string */
    public function getName() {}

    /**
     * @param int $tag
     * @return KorvelFieldDescriptor|null
     */
    public function getField($tag) {}

    /** @return array<int, KorvelFieldDescriptor> */
    public function getFields() {}

    /** @return void */
    public function dump() {}
}
