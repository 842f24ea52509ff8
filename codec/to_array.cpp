// The array conversion: turns a message object into a PHP array keyed by the fields' descriptor names,
// nested messages as nested arrays and repeated fields as lists.
#include "codec/codec.h"
#include "codec/internal/readings.h"
#include "message/message.h"
#include "module/module.h"

namespace {

using korvel::field_type;
namespace rd = korvel::readings;

// Where converted values go: the field's list (appended) or the result array (under the field's name).
struct target {
    HashTable *table;
    zend_string *key;  // nullptr: append, or under `index` when `indexed`
    zend_ulong index = 0;
    bool indexed = false;
};

inline void add(const target &to, zval *value)
{
    if (to.key) {
        // Names that look like integers become integer keys, as in any PHP array.
        zend_symtable_update(to.table, to.key, value);
    } else if (to.indexed) {
        zend_hash_index_update(to.table, to.index, value);
    } else {
        zend_hash_next_index_insert_new(to.table, value);
    }
}

// Reports a problem: an exception of class `ce` when `throws` is set, else a warning with the same text.
ZEND_COLD void report(int throws, zend_class_entry *ce, const char *message, const char *name)
{
    if (throws) {
        if (name) {
            zend_throw_exception_ex(ce, 0, message, name);
        } else {
            zend_throw_exception(ce, message, 0);
        }
    } else if (name) {
        php_error_docref(nullptr, E_WARNING, message, name);
    } else {
        php_error_docref(nullptr, E_WARNING, "%s", message);
    }
}

// A 64-bit unsigned value: an integer up to 2^63 - 1, its decimal text from 2^63 on (an integer would wrap
// to a negative number).
inline void unsigned64_value(zval *out, uint64_t value)
{
    if (value > static_cast<uint64_t>(ZEND_LONG_MAX)) {
        ZVAL_STR(out, zend_u64_to_str(value));
    } else {
        ZVAL_LONG(out, static_cast<zend_long>(value));
    }
}

// What one field needs to know while its values convert (copied out of the scheme: user code run during the
// conversion may grow the container's scheme array, which moves the schemes).
struct field_info {
    int32_t type;
    zend_class_entry *ce;
    php_korvel_scheme_container *nested;  // the container of `ce`, found on the first nested object
    bool nested_failed;
    bool native;  // the message's type stores native values: 64-bit unsigned values stay integers
    zend_string *name;                    // the field's name, owned by the container
    bool in_map = false;  // values of a map: an empty text stays, as its key does
};

// Converts one value and adds it to `to`. Returns 0, or -1 when the value is left out.
int value_to_array(zval *value, field_info *field, int throws, const target &to, int depth)
{
    zval converted;
    switch (field->type) {
        case field_type::TYPE_DOUBLE:
            ZVAL_DOUBLE(&converted, rd::to_double(value));
            break;
        case field_type::TYPE_FLOAT:
            ZVAL_DOUBLE(&converted, static_cast<double>(static_cast<float>(rd::to_double(value))));
            break;
        case field_type::TYPE_INT64:
        case field_type::TYPE_SINT64:
        case field_type::TYPE_SFIXED64:
        case field_type::TYPE_SFIXED32:
            ZVAL_LONG(&converted, static_cast<zend_long>(rd::to_integer_decimal(value)));
            break;
        case field_type::TYPE_UINT64:
        case field_type::TYPE_FIXED64: {
            uint64_t bits;
            if (!rd::to_fixed64(value, &bits)) {
                zend_error(E_WARNING, "the %s field %s holds \"%.40s\", beyond 18446744073709551615: it is left out",
                           field->type == field_type::TYPE_UINT64 ? "uint64" : "fixed64", ZSTR_VAL(field->name),
                           Z_TYPE_P(value) == IS_STRING ? Z_STRVAL_P(value) : "");
                return -1;
            }
            if (field->native) {
                // As the decoder stores them: the integer with the same 64 bits.
                ZVAL_LONG(&converted, static_cast<zend_long>(bits));
            } else {
                unsigned64_value(&converted, bits);
            }
            break;
        }
        case field_type::TYPE_INT32:
        case field_type::TYPE_SINT32:
            ZVAL_LONG(&converted, static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer_decimal(value))));
            break;
        case field_type::TYPE_UINT32:
        case field_type::TYPE_FIXED32:
            ZVAL_LONG(&converted, static_cast<uint32_t>(rd::to_integer_decimal(value)));
            break;
        case field_type::TYPE_ENUM:
            ZVAL_LONG(&converted, static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer(value))));
            break;
        case field_type::TYPE_BOOL:
            ZVAL_BOOL(&converted, zend_is_true(value));
            break;
        case field_type::TYPE_STRING:
        case field_type::TYPE_BYTES: {
            bool owned;
            zend_string *text = rd::to_text(value, &owned);
            if (!text) {
                return -1;
            }
            // Only the empty string is left out; "0" is a value like any other.
            if (ZSTR_LEN(text) == 0 && !field->in_map) {
                if (owned) {
                    zend_string_release(text);
                }
                return -1;
            }
            if (field->type == field_type::TYPE_STRING && KORVEL_G(validate_string) &&
                !php_korvel_string_is_utf8(text)) {
                if (owned) {
                    zend_string_release(text);
                }
                report(throws, php_korvel_invalid_byte_sequence_exception_class_entry, rd::messages::invalid_utf8,
                       nullptr);
                return -1;
            }
            if (owned) {
                ZVAL_STR(&converted, text);
            } else {
                ZVAL_STR_COPY(&converted, text);
            }
            break;
        }
        case field_type::TYPE_MESSAGE: {
            if (Z_TYPE_P(value) != IS_OBJECT || !field->ce || field->nested_failed) {
                return -1;
            }
            zend_object *nested = Z_OBJ_P(value);
            if (UNEXPECTED(!php_korvel_is_message(nested))) {
                // Only a stored value can be such an object (writes refuse it): one restored by
                // unserialize(), or put there by the class's own code.
                if (throws) {
                    rd::throw_not_a_message(field->name, nested);
                } else {
                    php_error_docref(nullptr, E_WARNING, rd::messages::not_a_message, ZSTR_VAL(field->name),
                                     ZSTR_VAL(nested->ce->name));
                }
                return -1;
            }
            // Held while the nested conversion runs user code (getDescriptor(), warnings' handlers).
            GC_ADDREF(nested);
            if (!field->nested) {
                if (php_korvel_get_scheme_container_ex(field->ce->name, &field->nested) != 0) {
                    field->nested = nullptr;
                    field->nested_failed = true;
                    OBJ_RELEASE(nested);
                    return -1;
                }
            }
            zval nested_array;
            array_init_size(&nested_array, static_cast<uint32_t>(field->nested->size));
            // Nested problems warn: the nested array is added as far as it got, whatever the result.
            php_korvel_encode_to_array(nested, field->nested, 0, &nested_array, depth + 1);
            add(to, &nested_array);
            OBJ_RELEASE(nested);
            return 0;
        }
        default:
            return -1;
    }
    add(to, &converted);
    return 0;
}

// The elements of a map, converted by the map's value type under their own keys, as a new array added to
// `result` under `name`.
void map_to_array(HashTable *map, field_info *field, int throws, HashTable *result, zend_string *name, int depth)
{
    // The map stays alive and unchanged (writers separate it) whatever user code does meanwhile.
    rd::hold(map);
    zval converted;
    array_init_size(&converted, zend_hash_num_elements(map));
    zend_ulong index;
    zend_string *text;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(map, index, text, element) {
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) != IS_NULL) {
            target to{Z_ARRVAL(converted), text, index, !text};
            value_to_array(element, field, throws, to, depth);
        }
    } ZEND_HASH_FOREACH_END();
    rd::release(map);
    target into{result, name};
    add(into, &converted);
}

// Converts one stored field value (dereferenced) into `result`.
void field_to_array(zval *value, const php_korvel_scheme *scheme, bool native, int throws, HashTable *result,
                    int depth)
{
    field_info field{scheme->type, scheme->ce, nullptr, false, native, scheme->original_name};
    zend_string *key = scheme->original_name;

    if (scheme->map_key_type) {
        // A map: the same keys, each value converted by the map's value type.
        if (Z_TYPE_P(value) != IS_ARRAY || zend_hash_num_elements(Z_ARRVAL_P(value)) == 0) {
            return;
        }
        field.type = scheme->map_value_type;
        field.in_map = true;
        map_to_array(Z_ARRVAL_P(value), &field, throws, result, key, depth);
        return;
    }
    if (scheme->repeated) {
        if (Z_TYPE_P(value) != IS_ARRAY || zend_hash_num_elements(Z_ARRVAL_P(value)) == 0) {
            return;
        }
        HashTable *list = Z_ARRVAL_P(value);
        // The list stays alive and unchanged (writers separate it) whatever user code does meanwhile.
        rd::hold(list);
        zval converted;
        array_init_size(&converted, zend_hash_num_elements(list));
        target to{Z_ARRVAL(converted), nullptr};
        zval *element;
        ZEND_HASH_FOREACH_VAL(list, element) {
            ZVAL_DEREF(element);
            if (Z_TYPE_P(element) != IS_NULL) {
                value_to_array(element, &field, throws, to, depth);
            }
        } ZEND_HASH_FOREACH_END();
        rd::release(list);
        target into{result, key};
        add(into, &converted);
        return;
    }

    if (Z_TYPE_P(value) == IS_NULL) {
        if (scheme->required > 0) {
            report(throws, php_korvel_uninitialized_message_exception_class_entry, rd::messages::required_missing,
                   ZSTR_VAL(scheme->name));
        }
        return;
    }
    if ((field.ce && Z_TYPE_P(value) != IS_OBJECT) || Z_TYPE_P(value) == IS_ARRAY) {
        return;
    }
    target into{result, key};
    if (Z_TYPE_P(value) == IS_OBJECT) {
        // The field's own reference may go while the object converts (its __toString, a warning's handler).
        zval held;
        ZVAL_COPY(&held, value);
        value_to_array(&held, &field, throws, into, depth);
        zval_ptr_dtor(&held);
        return;
    }
    value_to_array(value, &field, throws, into, depth);
}

}  // namespace

int php_korvel_encode_to_array(zend_object *obj, php_korvel_scheme_container *container, int throws,
                               zval *result, int depth)
{
    if (UNEXPECTED(depth > KORVEL_MAX_DEPTH)) {
        // Deep nesting, or a message graph with a cycle: an exception whatever the throws flag.
        rd::throw_depth_exceeded();
        return 1;
    }
    php_korvel_fields fields;
    if (!php_korvel_fields_open(&fields, obj, container, false)) {
        report(throws, spl_ce_InvalidArgumentException, rd::messages::no_single_property, nullptr);
        return -1;
    }
    if (container->size <= 0) {
        return 0;
    }
    HashTable *target_table = Z_ARRVAL_P(result);
    // The single-property array is read as it was when the conversion began, even if user code replaces it.
    rd::hold(fields.single);
    int status = 0;
    // Size and scheme array are re-read per field: user code may register extensions meanwhile.
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        // A nested message of another class sharing this container rebinds its slots.
        php_korvel_container_bind(container, obj->ce);
        zval *value = php_korvel_fields_find(&fields, scheme);
        if (!value) {
            if (scheme->required > 0) {
                // A warning whatever the throws flag.
                php_error_docref(nullptr, E_WARNING, rd::messages::required_undeclared, ZSTR_VAL(scheme->name));
                status = -1;
                break;
            }
            continue;
        }
        ZVAL_DEREF(value);
        field_to_array(value, scheme, container->native_values > 0, throws, target_table, depth);
        if (UNEXPECTED(EG(exception))) {
            status = 1;
            break;
        }
    }
    rd::release(fields.single);
    return status;
}
