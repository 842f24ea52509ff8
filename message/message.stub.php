<?php

/** @generate-class-entries */

/**
 * Base class of message classes. A message class declares one protected property per field and answers
 * getDescriptor(); generated-style accessors (getFoo(), setFoo(), hasFoo(), clearFoo(), appendFoo(),
 * mutableFoo()) reach the fields through __call.
 */
abstract class KorvelMessage implements Iterator, KorvelDescribable, JsonSerializable
{
    /** @param array $params field name => value */
    public function __construct($params = UNKNOWN) {}

    /** @return string|null */
    public function serializeToString() {}

    /**
     * @param string $string
     * @return static
     */
    public static function parseFromString($string) {}

    /**
     * @param KorvelMessage $message
     * @return void
     */
    public function mergeFrom($message) {}

    /**
     * Decodes the bytes into this message, merging them with what it holds.
     * @param string $bytes
     * @return void
     */
    public function mergeFromString($bytes) {}

    /**
     * The size in bytes of the message's encoding.
     * @return int
     */
    public function byteSize() {}

    /**
     * Clears the named field; without a name, the whole message (unknown fields included).
     * @param string|null $name
     * @return void
     */
    public function clear($name = null) {}

    /** @return void */
    public function clearAll() {}

    /**
     * @param string $name
     * @return bool|null
     */
    public function has($name) {}

    /**
     * @param string $name
     * @return mixed
     */
    public function get($name) {}

    /**
     * @param string $name
     * @return mixed
     */
    public function mutable($name) {}

    /**
     * @param string $name
     * @param mixed $value
     * @return void
     */
    public function set($name, $value) {}

    /**
     * @param array $params
     * @return void
     */
    public function setFrom($params) {}

    /**
     * @param string $name
     * @param mixed $value
     * @return void
     */
    public function append($name, $value) {}

    /**
     * @param string $name
     * @return bool|null
     */
    public function hasExtension($name) {}

    /**
     * @param string $name
     * @return mixed
     */
    public function getExtension($name) {}

    /**
     * @param string $name
     * @param mixed $value
     * @return void
     */
    public function setExtension($name, $value) {}

    /**
     * @param string $name
     * @return void
     */
    public function clearExtension($name) {}

    /**
     * The name of the member of oneof $name that holds a value, or '' when none does.
     * @throws InvalidArgumentException when the type has no oneof of that name
     */
    public function whichOneof(string $name): string {}

    /** @return void */
    public function discardUnknownFields() {}

    /** @return KorvelUnknownFieldSet */
    public function getUnknownFieldSet() {}

    /** @return KorvelMessage|null */
    public function containerOf() {}

    /** @tentative-return-type */
    public function jsonSerialize(): mixed {}

    /** @return array */
    public function toArray() {}

    /** The message in protobuf's JSON mapping; $options: KorvelJson flags. */
    public function serializeToJsonString(int $options = 0): string {}

    /** Merges a JSON text in protobuf's JSON mapping into the message; unchanged when it fails. */
    public function mergeFromJsonString(string $json, bool $ignoreUnknown = false): void {}

    /** @tentative-return-type */
    public function current(): mixed {}

    /** @tentative-return-type */
    public function key(): mixed {}

    /** @tentative-return-type */
    public function next(): void {}

    /** @tentative-return-type */
    public function rewind(): void {}

    /** @tentative-return-type */
    public function valid(): bool {}

    /**
     * @param string $name
     * @param array $args
     * @return mixed
     */
    public function __call($name, $args) {}
}
