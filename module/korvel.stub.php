<?php

/** @generate-class-entries */

/** Static codec: encodes message objects to protobuf wire bytes and decodes them back. */
class Korvel
{
    /** @var int */
    const WIRETYPE_VARINT = 0;
    /** @var int */
    const WIRETYPE_FIXED64 = 1;
    /** @var int */
    const WIRETYPE_LENGTH_DELIMITED = 2;
    /** @var int */
    const WIRETYPE_START_GROUP = 3;
    /** @var int */
    const WIRETYPE_END_GROUP = 4;
    /** @var int */
    const WIRETYPE_FIXED32 = 5;
    /** @var int */
    const TYPE_DOUBLE = 1;
    /** @var int */
    const TYPE_FLOAT = 2;
    /** @var int */
    const TYPE_INT64 = 3;
    /** @var int */
    const TYPE_UINT64 = 4;
    /** @var int */
    const TYPE_INT32 = 5;
    /** @var int */
    const TYPE_FIXED64 = 6;
    /** @var int */
    const TYPE_FIXED32 = 7;
    /** @var int */
    const TYPE_BOOL = 8;
    /** @var int */
    const TYPE_STRING = 9;
    /** @var int */
    const TYPE_GROUP = 10;
    /** @var int */
    const TYPE_MESSAGE = 11;
    /** @var int */
    const TYPE_BYTES = 12;
    /** @var int */
    const TYPE_UINT32 = 13;
    /** @var int */
    const TYPE_ENUM = 14;
    /** @var int */
    const TYPE_SFIXED32 = 15;
    /** @var int */
    const TYPE_SFIXED64 = 16;
    /** @var int */
    const TYPE_SINT32 = 17;
    /** @var int */
    const TYPE_SINT64 = 18;
    /** @var int */
    const MAX_FIELD_TYPE = 18;
    /** @var string */
    const PHP_MESSAGE_OPTION = "php";

    /**
     * Decodes wire bytes into a new object of the named message class (its constructor is not run).
     * @param string $class_name
     * @param string $bytes
     * @param mixed $descriptor
     * @return KorvelMessage|null
     */
    public static function decode($class_name, $bytes = UNKNOWN, $descriptor = UNKNOWN) {}

    /**
     * Encodes a message object (the one argument) into wire bytes; null when there is nothing to write.
     * @return string|null
     */
    public static function encode() {}
}

class KorvelInvalidByteSequenceException extends Exception
{
}

/**
 * Input that is not valid wire data for the message type, and failures of the codec. A failed decode
 * also says where: getOffset() and getFieldNumber().
 */
class KorvelInvalidProtocolBufferException extends Exception
{
    /** @var int */
    protected $offset = -1;
    /** @var int */
    protected $fieldNumber = -1;

    /**
     * The byte offset, in the decoded input, of the tag of the field whose decoding failed (in the
     * innermost message when it was a nested one); -1 when the failure is not about a place in the input.
     */
    public function getOffset(): int {}

    /** The number of that field; -1 when unknown (its tag could not be read). */
    public function getFieldNumber(): int {}
}

class KorvelUninitializedMessageException extends Exception
{
}

interface KorvelDescribable
{
    /** @return KorvelDescriptor */
    public static function getDescriptor();
}

interface KorvelEnumDescribable
{
    /** @return KorvelEnumDescriptor */
    public static function getEnumDescriptor();
}
