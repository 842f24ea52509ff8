<?php

/** @generate-class-entries */

/** The values of one field number that the message's schema does not name. */
class KorvelUnknownField
{
    /** @return int */
    public function getNumber() {}

    /** @return int */
    public function getType() {}

    /** @return bool */
    public function isVarint() {}

    /** @return bool */
    public function isFixed64() {}

    /** @return bool */
    public function isLengthDelimited() {}

    /** @return bool */
    public function isFixed32() {}

    /** @return array<int, string> */
    public function getAsVarintList() {}

    /** @return array<int, string> */
    public function getAsLengthDelimitedList() {}

    /** @return array<int, string> */
    public function getAsFloatList() {}

    /** @return array<int, string> */
    public function getAsDoubleList() {}

    /** @return array<int, string> */
    public function getAsFixed32List() {}

    /** @return array<int, string> */
    public function getAsFixed64List() {}

    /** The number, the wire type and the values, for serialize(). */
    public function __serialize(): array {}

    /** Restores what __serialize() gave; refuses (UnexpectedValueException) anything else. */
    public function __unserialize(array $data): void {}
}
