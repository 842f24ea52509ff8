<?php
// Helper methods of Google\Protobuf\Struct (mixed into the generated class): PHP arrays in and out.

namespace Korvel\WellKnown;

use Google\Protobuf\Value;

trait StructMethods
{
    /** A Struct of a PHP array: keys as strings, values as Value::fromPhp() takes them. */
    public static function fromPhpArray(array $fields): static
    {
        $struct = new static();
        $map = static::fieldsAreMap();
        $out = [];
        foreach ($fields as $key => $value) {
            $v = Value::fromPhp($value);
            if ($map) {
                $out[(string) $key] = $v;
            } else {
                $out[] = new \Google\Protobuf\Struct\FieldsEntry(['key' => (string) $key, 'value' => $v]);
            }
        }
        $struct->set('fields', $out);
        return $struct;
    }

    /** The fields as a PHP array (values as Value::toPhp() gives them). */
    public function toPhpArray(): array
    {
        $out = [];
        foreach ($this->get('fields') ?? [] as $key => $entry) {
            if ($entry instanceof Value) {
                $out[(string) $key] = $entry->toPhp();
            } elseif ($entry !== null) {
                $value = $entry->get('value');
                $out[(string) $entry->get('key')] = $value === null ? null : $value->toPhp();
            }
        }
        return $out;
    }

    // Whether the fields are kept as a map (key => Value) or as entry messages.
    private static function fieldsAreMap(): bool
    {
        $field = static::getDescriptor()->getField(1);
        return $field !== null && method_exists($field, 'getMap') && $field->getMap() !== null;
    }
}
