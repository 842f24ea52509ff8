// KorvelMessage as a whole: serialization, parsing and merging, iteration over its fields, export to
// arrays, the back-reference to the holding message, and the kept unknown fields.
#include "message/message.h"
#include "codec/codec.h"
#include "codec/wire.h"
#include "module/module.h"
#include "module/entry.h"
#include "common/common.h"
#include "unknown/unknown.h"
extern "C" {
#include "ext/standard/php_array.h"
}

// DONE
ZEND_METHOD(KorvelMessage, serializeToString)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_encode(obj->ce, obj, return_value);
}

// DONE
ZEND_METHOD(KorvelMessage, parseFromString)
{
    zend_string *bytes;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(bytes)
    ZEND_PARSE_PARAMETERS_END();
    zend_class_entry *scope = zend_get_called_scope(execute_data);
    if (!scope) {
        zend_throw_exception(spl_ce_RuntimeException, "Missing EG(current_scope). this is bug", 0);
        return;
    }
    php_korvel_decode(ZSTR_VAL(scope->name), ZSTR_LEN(scope->name), ZSTR_VAL(bytes), ZSTR_LEN(bytes), return_value);
}

ZEND_METHOD(KorvelMessage, mergeFromString)
{
    zend_string *bytes;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(bytes)
    ZEND_PARSE_PARAMETERS_END();
    php_korvel_merge_from_string(Z_OBJ_P(ZEND_THIS), ZSTR_VAL(bytes), ZSTR_LEN(bytes));
}

ZEND_METHOD(KorvelMessage, byteSize)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_long size;
    if (php_korvel_byte_size(Z_OBJ_P(ZEND_THIS), &size) == 0) {
        RETURN_LONG(size);
    }
}

// ---- merge ----

namespace {

// The message's KorvelUnknownFieldSet (or subclass), or nullptr.
zend_object *unknown_set_of(php_korvel_fields *f)
{
    zval *zv = php_korvel_fields_find_unknown(f);
    if (!zv) {
        return nullptr;
    }
    ZVAL_DEREF(zv);
    if (Z_TYPE_P(zv) != IS_OBJECT || !instanceof_function(Z_OBJCE_P(zv), php_korvel_unknown_field_set_class_entry)) {
        return nullptr;
    }
    return Z_OBJ_P(zv);
}

// Appends the source's unknown fields to the destination's set, as protobuf's merge keeps the unknown fields
// of both messages: each value joins the destination's last entry of its number when that entry has its
// wire type, else starts an entry. Values are copied, so that the two sets stay apart. A destination
// without a set gets a new one; one holding something else than a set keeps it, and nothing is merged.
// Nothing here runs user code but the store of a new set into a typed property (false: it refused).
bool merge_unknown(php_korvel_scheme_container *container, zend_object *dst, zend_object *src)
{
    php_korvel_fields from, to;
    if (!php_korvel_fields_open(&from, src, container, false)) {
        return true;
    }
    zend_object *source = unknown_set_of(&from);
    HashTable *list = source ? php_korvel_unknown_field_set_fields(source) : nullptr;
    if (!list || zend_hash_num_elements(list) == 0 || !php_korvel_fields_open(&to, dst, container, true)) {
        return true;
    }
    GC_ADDREF(source);
    zend_object *target = unknown_set_of(&to);
    if (!target) {
        zval *current = php_korvel_fields_find_unknown(&to);
        if (current && Z_TYPE_P(Z_ISREF_P(current) ? Z_REFVAL_P(current) : current) != IS_NULL) {
            OBJ_RELEASE(source);
            return true;
        }
        zval created;
        php_korvel_unknown_field_set_create(&created);
        target = Z_OBJ(created);
        GC_ADDREF(target);
        if (!php_korvel_fields_store_unknown(&to, &created)) {
            OBJ_RELEASE(target);
            OBJ_RELEASE(source);
            return false;
        }
    } else {
        GC_ADDREF(target);
    }
    // The entries are taken first: when both messages share one set (a message merged into itself), the
    // appends below grow the very array being read.
    uint32_t n = zend_hash_num_elements(list);
    zend_object **entries = static_cast<zend_object **>(safe_emalloc(n, sizeof(zend_object *), 0));
    uint32_t taken = 0;
    zval *entry;
    ZEND_HASH_FOREACH_VAL(list, entry) {
        ZVAL_DEREF(entry);
        if (Z_TYPE_P(entry) == IS_OBJECT &&
            instanceof_function(Z_OBJCE_P(entry), php_korvel_unknown_field_class_entry) && taken < n) {
            entries[taken] = Z_OBJ_P(entry);
            GC_ADDREF(entries[taken]);
            taken++;
        }
    } ZEND_HASH_FOREACH_END();
    for (uint32_t i = 0; i < taken; i++) {
        php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(entries[i]);
        const uint32_t count = field->count;  // a field merged into itself grows while it is read
        for (uint32_t j = 0; j < count; j++) {
            php_korvel_unknown_field *into = php_korvel_unknown_field_set_find(target, field->number, field->type);
            if (!into) {
                zval created;
                php_korvel_unknown_field_create(&created, field->number, field->type);
                into = php_korvel_unknown_field_from_obj(Z_OBJ(created));
                php_korvel_unknown_field_set_add(target, &created);
            }
            const php_korvel_unknown_value value = field->elements[j];
            if (field->type == korvel::wire::WIRE_VARINT) {
                php_korvel_unknown_field_append_varint(into, value.varint);
            } else if (value.bytes) {
                // Held across the append, which may reallocate the elements the value came from.
                zend_string *bytes = zend_string_copy(value.bytes);
                php_korvel_unknown_field_append_bytes(into, ZSTR_VAL(bytes), ZSTR_LEN(bytes));
                zend_string_release(bytes);
            }
        }
        OBJ_RELEASE(entries[i]);
    }
    efree(entries);
    OBJ_RELEASE(target);
    OBJ_RELEASE(source);
    return true;
}

}  // namespace

// Puts every entry of the map `from` into the map `into` under its key, the value shared (an added
// reference), replacing what `into` held there. `into` is held meanwhile: a replaced value's destructor
// may change the message, which then separates from it rather than freeing it under the loop.
static void merge_map(HashTable *into, HashTable *from)
{
    GC_ADDREF(into);
    zend_ulong index;
    zend_string *text;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(from, index, text, element) {
        zval value;
        ZVAL_COPY_DEREF(&value, element);
        zval *existing = text ? zend_hash_find(into, text) : zend_hash_index_find(into, index);
        if (existing) {
            korvel::slot_assign(existing, nullptr, &value);
        } else if (text) {
            zend_hash_add_new(into, text, &value);
        } else {
            zend_hash_index_add_new(into, index, &value);
        }
        if (EG(exception)) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    zend_array_release(into);
}

int php_korvel_message_merge(php_korvel_scheme_container *container, zend_object *dst, zend_object *src,
                             int depth)
{
    // A message graph with a cycle (a message holding itself, directly or further down) would recurse
    // without end: the nesting is bounded like decode, encode and the array conversion.
    if (depth > KORVEL_MAX_DEPTH) {
        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                "message nesting exceeds the limit of %d levels", KORVEL_MAX_DEPTH);
        return 1;
    }
    // Releasing a replaced value can run a destructor, and a notice can run an error handler: user code
    // that may change either message, replace a single array or grow the container. So the tables and the
    // scheme are looked up afresh for every field, and nothing found before such a call is used after it.
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_fields to, from;
        if (!php_korvel_fields_open(&to, dst, container, true) || !php_korvel_fields_open(&from, src, container, false)) {
            return EG(exception) ? 1 : 0;  // a readonly single property refused the change
        }
        php_korvel_scheme *scheme = &container->scheme[i];
        zval *source = php_korvel_fields_find(&from, scheme);
        if (!source) {
            continue;
        }
        ZVAL_DEREF(source);
        if (UNEXPECTED(scheme->implicit_presence) && php_korvel_implicit_zero(scheme->type, source)) {
            // A zero value of a field with implicit presence is no value at all (it is never written): it
            // leaves the destination's value, as protobuf's merge does.
            continue;
        }
        if (UNEXPECTED(scheme->oneof) && Z_TYPE_P(source) != IS_NULL) {
            // The source's member replaces whichever other member the destination holds. Releasing that
            // value may run a destructor: the tables and the scheme are then looked up again.
            php_korvel_oneof_cleared cleared = php_korvel_oneof_clear_others(&to, scheme->oneof, scheme->tag);
            if (cleared == php_korvel_oneof_cleared::failed) {
                return 1;
            }
            if (cleared == php_korvel_oneof_cleared::some) {
                if (EG(exception)) {
                    return 1;
                }
                if (i >= container->size || !php_korvel_fields_open(&to, dst, container, true) ||
                    !php_korvel_fields_open(&from, src, container, false)) {
                    return 0;
                }
                scheme = &container->scheme[i];
                source = php_korvel_fields_find(&from, scheme);
                if (!source) {
                    continue;
                }
                ZVAL_DEREF(source);
            }
        }
        zval value;
        switch (Z_TYPE_P(source)) {
            case IS_NULL:
                continue;
            case IS_LONG:
            case IS_DOUBLE:
            case IS_FALSE:
            case IS_TRUE:
                // Booleans are carried over like numbers: the source's value replaces the destination's.
                ZVAL_COPY_VALUE(&value, source);
                break;
            case IS_STRING:
                ZVAL_COPY(&value, source);
                break;
            case IS_ARRAY: {
                zval *target = php_korvel_fields_find(&to, scheme);
                if (target) {
                    ZVAL_DEREF(target);
                }
                if (!target || Z_TYPE_P(target) != IS_ARRAY) {
                    ZVAL_COPY(&value, source);
                    break;
                }
                if (!to.single && zend_hash_num_elements(Z_ARRVAL_P(source)) > 0 &&
                    korvel::slot_refuses_change(php_korvel_fields_find(&to, scheme),
                                                scheme->slot ? scheme->slot_info : nullptr)) {
                    return 1;
                }
                // Hold the source array while the destination is separated, so that a destination sharing
                // it (or a message merged into itself) gets its own copy and the source stays intact.
                HashTable *list = Z_ARRVAL_P(source);
                GC_TRY_ADDREF(list);
                SEPARATE_ARRAY(target);
                if (scheme->map_key_type) {
                    // Maps merge key by key: the source's entries replace the destination's of the same key.
                    merge_map(Z_ARRVAL_P(target), list);
                    zend_array_release(list);
                    if (EG(exception)) {
                        return 1;
                    }
                    continue;
                }
                // Receiver's elements first; the source's element zvals are shared, not copied.
                php_array_merge_recursive(Z_ARRVAL_P(target), list);
                zend_array_release(list);
                if (EG(exception)) {
                    return 1;
                }
                continue;
            }
            case IS_OBJECT: {
                zval *target = php_korvel_fields_find(&to, scheme);
                if (target) {
                    ZVAL_DEREF(target);
                }
                // Two messages of one class merge field by field; anything else takes the source's object.
                if (!target || Z_TYPE_P(target) != IS_OBJECT || Z_OBJCE_P(target) != Z_OBJCE_P(source)) {
                    ZVAL_COPY(&value, source);
                    break;
                }
                zend_object *nested_dst = Z_OBJ_P(target);
                zend_object *nested_src = Z_OBJ_P(source);
                // Keep both alive: obtaining the container may run getDescriptor() and autoloaders.
                GC_ADDREF(nested_dst);
                GC_ADDREF(nested_src);
                php_korvel_scheme_container *nested;
                int rc = php_korvel_get_scheme_container_ex(nested_src->ce->name, &nested);
                if (rc) {
                    if (!EG(exception)) {
                        zend_throw_exception_ex(spl_ce_RuntimeException, 0, php_korvel_msg_not_a_message_class,
                                                ZSTR_VAL(nested_src->ce->name));
                    }
                } else {
                    rc = php_korvel_message_merge(nested, nested_dst, nested_src, depth + 1);
                }
                OBJ_RELEASE(nested_dst);
                OBJ_RELEASE(nested_src);
                if (rc || EG(exception)) {
                    return 1;
                }
                continue;
            }
            default:
                // Resources and anything else without a value form cannot be merged: the destination keeps
                // its value.
                zend_error(E_NOTICE, "mergeFrom: zval type %d is not supported.", korvel::legacy_type_number(source));
                if (EG(exception)) {
                    return 1;
                }
                continue;
        }
        if (!php_korvel_fields_store(&to, scheme, &value) || EG(exception)) {
            return 1;
        }
    }
    if (container->process_unknown_fields > 0 && !merge_unknown(container, dst, src)) {
        return 1;
    }
    return 0;
}

ZEND_METHOD(KorvelMessage, mergeFrom)
{
    zval *other;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ZVAL(other)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    const char *class_name = ZSTR_VAL(obj->ce->name);
    if (Z_TYPE_P(other) != IS_OBJECT) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s::mergeFrom expects %s class", class_name,
                                class_name);
        return;
    }
    if (Z_OBJCE_P(other) != obj->ce) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s::mergeFrom expects %s class, but %s given",
                                class_name, class_name, ZSTR_VAL(Z_OBJCE_P(other)->name));
        return;
    }
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_merge(container, obj, Z_OBJ_P(other), 0);
}

// ---- unknown fields ----

ZEND_METHOD(KorvelMessage, discardUnknownFields)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container || container->process_unknown_fields <= 0) {
        return;
    }
    zval *set = php_korvel_message_get_unknown_field_set(container, obj);
    if (!set) {
        return;
    }
    ZVAL_DEREF(set);
    if (Z_TYPE_P(set) == IS_OBJECT && Z_OBJCE_P(set) == php_korvel_unknown_field_set_class_entry) {
        php_korvel_unknown_field_set_clear(Z_OBJ_P(set));
    }
}

ZEND_METHOD(KorvelMessage, getUnknownFieldSet)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    if (container->process_unknown_fields <= 0) {
        zend_throw_exception(spl_ce_RuntimeException, "process unknown fields flag seems false", 0);
        return;
    }
    zval *set = php_korvel_message_get_unknown_field_set(container, obj);
    if (!set) {
        zend_throw_exception(spl_ce_RuntimeException, "unknown field property does not find", 0);
        return;
    }
    RETURN_COPY_DEREF(set);
}

// ---- the holding message ----

// The back-reference is weak: a holder that has been released reads as none, and is never touched.
ZEND_METHOD(KorvelMessage, containerOf)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *holder = php_korvel_message_get_holder(Z_OBJ_P(ZEND_THIS));
    if (holder) {
        RETURN_OBJ_COPY(holder);
    }
}
// DONE. JsonSerializable is part of every PHP 8 engine and KorvelMessage implements it from module
// start-up, so the interface check always passes.
ZEND_METHOD(KorvelMessage, jsonSerialize)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval result;
    if (php_korvel_to_array(obj->ce, 0, obj, &result) == 0) {
        RETURN_COPY_VALUE(&result);
    }
}

// DONE
ZEND_METHOD(KorvelMessage, toArray)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval result;
    if (php_korvel_to_array(obj->ce, 1, obj, &result) == 0) {
        RETURN_COPY_VALUE(&result);
    }
}

// ---- iteration ----
//
// A foreach walks the container's schemes in array order (extension schemes included) with the lower-cased
// field names as keys. `max` is taken from the container at the first rewind() and kept, so an object that
// was already walked does not see schemes added later.

// The scheme at the iteration position, or nullptr when the position lies outside the walked range or the
// scheme array.
static php_korvel_scheme *iteration_scheme(php_korvel_message *message, php_korvel_scheme_container *container)
{
    if (message->offset < 0 || message->offset >= php_korvel_message_iteration_max(message) ||
        message->offset >= container->size) {
        return nullptr;
    }
    return &container->scheme[message->offset];
}

ZEND_METHOD(KorvelMessage, current)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    php_korvel_scheme *scheme = iteration_scheme(php_korvel_message_from_obj(obj), container);
    php_korvel_fields f;
    if (!scheme || !php_korvel_fields_open(&f, obj, container, false)) {
        return;
    }
    zval *stored = php_korvel_fields_find(&f, scheme);
    if (stored) {
        RETURN_COPY_DEREF(stored);
    }
}

ZEND_METHOD(KorvelMessage, key)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    php_korvel_scheme *scheme = iteration_scheme(php_korvel_message_from_obj(obj), container);
    if (scheme) {
        RETURN_STR_COPY(scheme->name);
    }
}

ZEND_METHOD(KorvelMessage, next)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    if (!php_korvel_message_container(obj)) {
        return;
    }
    php_korvel_message *message = php_korvel_message_from_obj(obj);
    if (message->offset < INT32_MAX) {
        message->offset++;
    }
}

ZEND_METHOD(KorvelMessage, rewind)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message *message = php_korvel_message_from_obj(obj);
    if (php_korvel_message_iteration_max(message) == 0) {
        php_korvel_message_set_iteration_max(message, container->size);
    }
    message->offset = 0;
}

ZEND_METHOD(KorvelMessage, valid)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    if (!php_korvel_message_container(obj)) {
        return;
    }
    php_korvel_message *message = php_korvel_message_from_obj(obj);
    RETURN_BOOL(message->offset >= 0 && message->offset < php_korvel_message_iteration_max(message));
}
