<?php

/** @generate-class-entries */

/** A JSON text that does not map to the message, or a message that has no JSON form. */
class KorvelJsonException extends KorvelInvalidProtocolBufferException
{
}

/** Options of serializeToJsonString() and the registry of message types that Any values name. */
final class KorvelJson
{
    /** @var int */
    const PRESERVE_PROTO_FIELD_NAMES = 1;
    /** @var int */
    const ENUMS_AS_INTS = 2;
    /** @var int */
    const PRINT_DEFAULTS = 4;

    private function __construct() {}

    /** Makes $class the class of the message type $fullName (e.g. "foo.v1.Span") for Any values. */
    public static function registerType(string $fullName, string $class): void {}

    /** The class registered for $fullName, or the class its name gives by protobuf's PHP naming, or null. */
    public static function typeClass(string $fullName): ?string {}
}
