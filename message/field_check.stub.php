<?php

/** @generate-class-entries */

/**
 * The value checks of protobuf-style generated setters. Each takes the value and the field's full name
 * (for the exception's message) and returns the value as the field stores it, or throws
 * InvalidArgumentException naming the field: integers accept ints, integral floats and numeric strings
 * within the type's range, floating-point types any number or numeric string, bool anything but arrays
 * and objects, strings anything that converts to a string (UTF-8 checked), messages an instance of the
 * class or null.
 * @not-serializable
 */
final class KorvelCheck
{
    public static function int32(mixed $value, string $field): int {}

    public static function uint32(mixed $value, string $field): int {}

    public static function int64(mixed $value, string $field): int {}

    /** Values from 2^63 to 2^64-1 (as numeric strings) give the int with the same 64 bits. */
    public static function uint64(mixed $value, string $field): int {}

    public static function enum(mixed $value, string $field): int {}

    public static function float(mixed $value, string $field): float {}

    public static function double(mixed $value, string $field): float {}

    public static function bool(mixed $value, string $field): bool {}

    public static function string(mixed $value, string $field): string {}

    public static function bytes(mixed $value, string $field): string {}

    public static function message(mixed $value, string $class, string $field): ?object {}

    /**
     * An array or KorvelRepeatedField of values of Korvel::TYPE_* $type (instances of $class for
     * messages), each checked, as a list.
     */
    public static function repeated(mixed $value, int $type, ?string $class, string $field): array {}

    /** An array or KorvelMapField, keys and values checked. */
    public static function map(mixed $value, int $keyType, int $valueType, ?string $class, string $field): array {}
}
