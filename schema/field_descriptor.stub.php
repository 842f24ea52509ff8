<?php

/** @generate-class-entries */

/** One field of a message type: type, name, labels, default and nested class. */
class KorvelFieldDescriptor
{
    /** @param array $params */
    public function __construct($params = UNKNOWN) {}

    /** @return string */
    public function getName() {}

    /** @return int */
    public function getType() {}

    /** @return mixed */
    public function getDefault() {}

    /** @return bool */
    public function isExtension() {}

    /** @return bool */
    public function getImplicitPresence() {}

    /** @return string|null */
    public function getOneof() {}

    /** @return string */
    public function getJsonName() {}

    /** @return array|null */
    public function getMap() {}
}
