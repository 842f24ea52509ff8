<?php

/** @generate-class-entries */

/** The unknown fields of one message, one entry per field number, in first-seen order. */
class KorvelUnknownFieldSet implements Iterator
{
    /** @var array|null */
    protected $fields = null;

    /** @return int */
    public function count() {}

    /**
     * @param int $index a field number
     * @return KorvelUnknownField|null
     */
    public function getField($index) {}

    /**
     * @param KorvelUnknownField $unknown_field
     * @return void
     */
    public function addField($unknown_field) {}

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

    /** The entries, for serialize(). */
    public function __serialize(): array {}

    /** Restores what __serialize() gave; refuses (UnexpectedValueException) anything else. */
    public function __unserialize(array $data): void {}
}
