<?php

/** @generate-class-entries */

/**
 * A view of one repeated field of one message, as protobuf-style getters give it: reads, appends
 * ($view[] = $value), writes by index, unset of the last element, count() and foreach all reach the
 * message's own list; values are checked as the field's setter checks them.
 * @not-serializable
 */
final class KorvelRepeatedField implements ArrayAccess, Countable, IteratorAggregate
{
    /** @param int $index the field's position in the message's descriptor (field-number order) */
    public function __construct(KorvelMessage $message, int $index) {}

    /** The view of the message's field at $index, as the constructor makes it (what generated getters call). */
    public static function of(KorvelMessage $message, int $index): KorvelRepeatedField {}

    public function offsetExists(mixed $offset): bool {}

    public function offsetGet(mixed $offset): mixed {}

    public function offsetSet(mixed $offset, mixed $value): void {}

    public function offsetUnset(mixed $offset): void {}

    public function count(): int {}

    public function getIterator(): Iterator {}

    /** @return array a copy of the elements */
    public function toArray(): array {}
}

/**
 * A view of one map field of one message: $view[$key] reads and writes, isset, unset, count() and
 * foreach reach the message's own array; keys and values are checked as the field's setter checks them.
 * @not-serializable
 */
final class KorvelMapField implements ArrayAccess, Countable, IteratorAggregate
{
    /**
     * @param int $index the field's position in the message's descriptor (field-number order)
     * @param int $keyType Korvel::TYPE_* of the keys
     * @param int $valueType Korvel::TYPE_* of the values
     * @param string|null $class the class of message values
     */
    public function __construct(KorvelMessage $message, int $index, int $keyType, int $valueType, ?string $class = null) {}

    /** The view of the message's map field at $index, as the constructor makes it (what generated getters call). */
    public static function of(KorvelMessage $message, int $index, int $keyType, int $valueType, ?string $class = null): KorvelMapField {}

    public function offsetExists(mixed $offset): bool {}

    public function offsetGet(mixed $offset): mixed {}

    public function offsetSet(mixed $offset, mixed $value): void {}

    public function offsetUnset(mixed $offset): void {}

    public function count(): int {}

    public function getIterator(): Iterator {}

    /** @return array a copy of the entries */
    public function toArray(): array {}
}
