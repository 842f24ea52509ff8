<?php

/** @generate-class-entries */

/** The request's registry of extension fields. */
final class KorvelExtensionRegistry
{
    private function __construct() {}

    /** @return KorvelExtensionRegistry */
    public static function getInstance() {}

    /**
     * @param string $message_class_name
     * @param int $extension
     * @param KorvelFieldDescriptor $descriptor
     * @return void
     */
    public function add($message_class_name, $extension, $descriptor) {}
}
