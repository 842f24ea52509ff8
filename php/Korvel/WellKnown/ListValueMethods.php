<?php
// Helper methods of Google\Protobuf\ListValue (mixed into the generated class): PHP lists in and out.

namespace Korvel\WellKnown;

use Google\Protobuf\Value;

trait ListValueMethods
{
    /** A ListValue of a PHP list, each element as Value::fromPhp() takes it. */
    public static function fromPhpArray(array $values): static
    {
        $list = new static();
        $list->set('values', array_map([Value::class, 'fromPhp'], array_values($values)));
        return $list;
    }

    /** The values as a PHP list. */
    public function toPhpArray(): array
    {
        $out = [];
        foreach ($this->get('values') ?? [] as $value) {
            $out[] = $value === null ? null : $value->toPhp();
        }
        return $out;
    }
}
