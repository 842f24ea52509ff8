<?php
// Helper methods of Google\Protobuf\Value (mixed into the generated class): PHP values in and out.

namespace Korvel\WellKnown;

use Google\Protobuf\ListValue;
use Google\Protobuf\Struct;

trait ValueMethods
{
    /**
     * A Value of a PHP value: null, bool, int or float (a number), string, a list (ListValue), any other
     * array (Struct), or a Value, Struct or ListValue object.
     */
    public static function fromPhp(mixed $value): static
    {
        if ($value instanceof static) {
            return $value;
        }
        $v = new static();
        if ($value === null) {
            $v->set('null_value', 0);
        } elseif (is_bool($value)) {
            $v->set('bool_value', $value);
        } elseif (is_int($value) || is_float($value)) {
            $v->set('number_value', (float) $value);
        } elseif (is_string($value)) {
            $v->set('string_value', $value);
        } elseif ($value instanceof Struct) {
            $v->set('struct_value', $value);
        } elseif ($value instanceof ListValue) {
            $v->set('list_value', $value);
        } elseif (is_array($value)) {
            if (array_is_list($value)) {
                $v->set('list_value', ListValue::fromPhpArray($value));
            } else {
                $v->set('struct_value', Struct::fromPhpArray($value));
            }
        } else {
            throw new \InvalidArgumentException('a Value holds null, bool, numbers, strings and arrays, not ' .
                get_debug_type($value));
        }
        return $v;
    }

    /** The PHP value: null, bool, float, string, or an array for a struct or a list. */
    public function toPhp(): mixed
    {
        foreach (['null_value', 'number_value', 'string_value', 'bool_value', 'struct_value', 'list_value'] as $kind) {
            // Reading an unset message field gives a new empty message: ask has() first.
            if (!$this->has($kind)) {
                continue;
            }
            $x = $this->get($kind);
            switch ($kind) {
                case 'null_value':
                    return null;
                case 'number_value':
                    return (float) $x;
                case 'string_value':
                    return (string) $x;
                case 'bool_value':
                    return (bool) $x;
                default:
                    return $x->toPhpArray();
            }
        }
        return null;
    }
}
