// KorvelUnknownFieldSet: the list of a message's KorvelUnknownField objects, kept in its protected
// property `fields`, with an iteration position of its own.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "unknown/unknown.h"
#include "unknown/unknown_field_set_arginfo.h"

zend_class_entry *php_korvel_unknown_field_set_class_entry;

namespace {

zend_object_handlers unknown_field_set_handlers;

zend_object *unknown_field_set_create(zend_class_entry *ce)
{
    auto *set =
        static_cast<php_korvel_unknown_field_set *>(zend_object_alloc(sizeof(php_korvel_unknown_field_set), ce));
    set->offset = 0;
    zend_object_std_init(&set->zo, ce);
    object_properties_init(&set->zo, ce);
    set->zo.handlers = &unknown_field_set_handlers;
    return &set->zo;
}

// A clone shares the entries (the array is separated on its first change) and starts its own iteration.
zend_object *unknown_field_set_clone(zend_object *old_obj)
{
    zend_object *new_obj = unknown_field_set_create(old_obj->ce);
    zend_objects_clone_members(new_obj, old_obj);
    return new_obj;
}

bool is_set(const zend_object *obj)
{
    return obj->ce == php_korvel_unknown_field_set_class_entry ||
           instanceof_function(obj->ce, php_korvel_unknown_field_set_class_entry);
}

// The slot of `fields`: the set class declares it first, so it is slot 0 in every subclass too.
zval *fields_slot(zend_object *set)
{
    return OBJ_PROP_NUM(set, 0);
}

// The entries, or nullptr when `fields` holds no array (a set made with `new` holds null).
HashTable *entries(zend_object *set)
{
    zval *fields = fields_slot(set);
    ZVAL_DEREF(fields);
    return Z_TYPE_P(fields) == IS_ARRAY ? Z_ARRVAL_P(fields) : nullptr;
}

// Replaces `fields` by `value` (consumed). A slot that a typed reference binds is assigned under the
// reference's types; false with an exception pending when it refuses the value.
bool replace_fields(zend_object *set, zval *value)
{
    return korvel::slot_assign(fields_slot(set), nullptr, value);
}

// The entries, ready for appending: a set without an array gets an empty one, a shared array is separated.
HashTable *entries_for_write(zend_object *set)
{
    zval *fields = fields_slot(set);
    ZVAL_DEREF(fields);
    if (Z_TYPE_P(fields) != IS_ARRAY) {
        zval empty;
        array_init(&empty);
        if (!replace_fields(set, &empty)) {
            return nullptr;
        }
        fields = fields_slot(set);
        ZVAL_DEREF(fields);
    }
    SEPARATE_ARRAY(fields);
    return Z_ARRVAL_P(fields);
}

// The unknown-field record of an entry, or nullptr when the entry is not a KorvelUnknownField.
php_korvel_unknown_field *entry_field(zval *entry)
{
    ZVAL_DEREF(entry);
    if (Z_TYPE_P(entry) != IS_OBJECT) {
        return nullptr;
    }
    zend_object *obj = Z_OBJ_P(entry);
    if (obj->ce != php_korvel_unknown_field_class_entry &&
        !instanceof_function(obj->ce, php_korvel_unknown_field_class_entry)) {
        return nullptr;
    }
    return php_korvel_unknown_field_from_obj(obj);
}

}  // namespace

void php_korvel_unknown_field_set_create(zval *out)
{
    zend_object *obj = unknown_field_set_create(php_korvel_unknown_field_set_class_entry);
    zval *fields = fields_slot(obj);
    // The shared empty array: a message without unknown fields costs no allocation here.
    ZVAL_EMPTY_ARRAY(fields);
    ZVAL_OBJ(out, obj);
}

void php_korvel_unknown_field_set_clear(zend_object *set)
{
    if (!is_set(set)) {
        return;
    }
    zval empty;
    ZVAL_EMPTY_ARRAY(&empty);
    replace_fields(set, &empty);
}

void php_korvel_unknown_field_set_copy(zval *out, zend_object *set)
{
    zend_object *copy = unknown_field_set_clone(set);
    ZVAL_OBJ(out, copy);
    HashTable *list = entries(copy);
    if (!list || EG(exception)) {
        return;
    }
    zval fresh;
    array_init_size(&fresh, zend_hash_num_elements(list));
    zend_ulong index;
    zend_string *key;
    zval *entry;
    ZEND_HASH_FOREACH_KEY_VAL(list, index, key, entry) {
        zval item;
        zval *value = entry;
        ZVAL_DEREF(value);
        if (Z_TYPE_P(value) == IS_OBJECT && instanceof_function(Z_OBJCE_P(value), php_korvel_unknown_field_class_entry) &&
            Z_OBJ_HT_P(value)->clone_obj) {
            KORVEL_ENGINE_SHADOW_BEGIN
            ZVAL_OBJ(&item, Z_OBJ_HT_P(value)->clone_obj(Z_OBJ_P(value)));
            KORVEL_ENGINE_SHADOW_END
        } else {
            ZVAL_COPY(&item, entry);
        }
        if (key) {
            zend_hash_update(Z_ARRVAL(fresh), key, &item);
        } else {
            zend_hash_index_update(Z_ARRVAL(fresh), index, &item);
        }
    } ZEND_HASH_FOREACH_END();
    if (!replace_fields(copy, &fresh)) {
        zval_ptr_dtor(&fresh);
    }
}

void php_korvel_unknown_field_set_add(zend_object *set, zval *field)
{
    HashTable *list = is_set(set) ? entries_for_write(set) : nullptr;
    if (!list || !zend_hash_next_index_insert(list, field)) {
        zval_ptr_dtor(field);
    }
}

php_korvel_unknown_field *php_korvel_unknown_field_set_find(zend_object *set, uint32_t number, uint32_t type)
{
    HashTable *list = is_set(set) ? entries(set) : nullptr;
    if (!list) {
        return nullptr;
    }
    zval *entry;
    ZEND_HASH_REVERSE_FOREACH_VAL(list, entry) {
        php_korvel_unknown_field *field = entry_field(entry);
        if (field && field->number == number) {
            return field->type == type ? field : nullptr;
        }
    } ZEND_HASH_FOREACH_END();
    return nullptr;
}

HashTable *php_korvel_unknown_field_set_fields(zend_object *set)
{
    return is_set(set) ? entries(set) : nullptr;
}

ZEND_METHOD(KorvelUnknownFieldSet, count)
{
    ZEND_PARSE_PARAMETERS_NONE();
    HashTable *list = entries(Z_OBJ_P(ZEND_THIS));
    RETURN_LONG(list ? zend_hash_num_elements(list) : 0);
}

// The first entry whose field number is `index` (a number, not a position), as the same object.
ZEND_METHOD(KorvelUnknownFieldSet, getField)
{
    zend_long number;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_LONG(number)
    ZEND_PARSE_PARAMETERS_END();
    HashTable *list = entries(Z_OBJ_P(ZEND_THIS));
    if (!list) {
        RETURN_NULL();
    }
    zval *entry;
    ZEND_HASH_FOREACH_VAL(list, entry) {
        php_korvel_unknown_field *field = entry_field(entry);
        if (field && static_cast<zend_long>(field->number) == number) {
            RETURN_OBJ_COPY(&field->zo);
        }
    } ZEND_HASH_FOREACH_END();
    RETURN_NULL();
}

// Appends the object; entries with the same number are not merged.
ZEND_METHOD(KorvelUnknownFieldSet, addField)
{
    zval *field;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_OBJECT_OF_CLASS(field, php_korvel_unknown_field_class_entry)
    ZEND_PARSE_PARAMETERS_END();
    HashTable *list = entries_for_write(Z_OBJ_P(ZEND_THIS));
    if (list) {
        Z_ADDREF_P(field);
        if (!zend_hash_next_index_insert(list, field)) {
            zval_ptr_dtor(field);
        }
    }
}

ZEND_METHOD(KorvelUnknownFieldSet, current)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    HashTable *list = entries(obj);
    zval *entry = list ? zend_hash_index_find(list, php_korvel_unknown_field_set_from_obj(obj)->offset) : nullptr;
    if (!entry) {
        RETURN_NULL();
    }
    RETURN_COPY_DEREF(entry);
}

ZEND_METHOD(KorvelUnknownFieldSet, key)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(php_korvel_unknown_field_set_from_obj(Z_OBJ_P(ZEND_THIS))->offset);
}

ZEND_METHOD(KorvelUnknownFieldSet, next)
{
    ZEND_PARSE_PARAMETERS_NONE();
    php_korvel_unknown_field_set *set = php_korvel_unknown_field_set_from_obj(Z_OBJ_P(ZEND_THIS));
    // Wraps instead of overflowing; a position that wrapped is negative and so not valid.
    set->offset = static_cast<int32_t>(static_cast<uint32_t>(set->offset) + 1u);
}

ZEND_METHOD(KorvelUnknownFieldSet, rewind)
{
    ZEND_PARSE_PARAMETERS_NONE();
    php_korvel_unknown_field_set_from_obj(Z_OBJ_P(ZEND_THIS))->offset = 0;
}

ZEND_METHOD(KorvelUnknownFieldSet, valid)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    int32_t offset = php_korvel_unknown_field_set_from_obj(obj)->offset;
    HashTable *list = entries(obj);
    RETURN_BOOL(offset >= 0 && list && static_cast<uint32_t>(offset) < zend_hash_num_elements(list));
}

// serialize() form: ["fields" => list of KorvelUnknownField].
ZEND_METHOD(KorvelUnknownFieldSet, __serialize)
{
    ZEND_PARSE_PARAMETERS_NONE();
    array_init_size(return_value, 1);
    HashTable *list = entries(Z_OBJ_P(ZEND_THIS));
    zval fields;
    if (list) {
        ZVAL_ARR(&fields, zend_array_dup(list));
    } else {
        ZVAL_EMPTY_ARRAY(&fields);
    }
    add_assoc_zval(return_value, "fields", &fields);
}

// Every entry must be a KorvelUnknownField (each restores and checks its own content); a refused form
// leaves the set as it was.
ZEND_METHOD(KorvelUnknownFieldSet, __unserialize)
{
    HashTable *data;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ARRAY_HT(data)
    ZEND_PARSE_PARAMETERS_END();
    zval *fields = zend_hash_str_find_deref(data, ZEND_STRL("fields"));
    if (!fields || Z_TYPE_P(fields) != IS_ARRAY) {
        zend_throw_exception(spl_ce_UnexpectedValueException,
                             "KorvelUnknownFieldSet cannot be restored: the entries are missing", 0);
        RETURN_THROWS();
    }
    zval *entry;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(fields), entry) {
        if (!entry_field(entry)) {
            zend_throw_exception(spl_ce_UnexpectedValueException,
                                 "KorvelUnknownFieldSet cannot be restored: an entry is not a KorvelUnknownField", 0);
            RETURN_THROWS();
        }
    } ZEND_HASH_FOREACH_END();
    zval copy;
    ZVAL_ARR(&copy, zend_array_dup(Z_ARRVAL_P(fields)));
    replace_fields(Z_OBJ_P(ZEND_THIS), &copy);
}

void php_korvel_unknown_field_set_class_init()
{
    php_korvel_unknown_field_set_class_entry = register_class_KorvelUnknownFieldSet(zend_ce_iterator);
    php_korvel_unknown_field_set_class_entry->create_object = unknown_field_set_create;
    memcpy(&unknown_field_set_handlers, zend_get_std_object_handlers(), sizeof(zend_object_handlers));
    unknown_field_set_handlers.offset = XtOffsetOf(php_korvel_unknown_field_set, zo);
    unknown_field_set_handlers.clone_obj = unknown_field_set_clone;
    // fields_slot() relies on `fields` being the first declared property.
    ZEND_ASSERT(static_cast<zend_property_info *>(zend_hash_str_find_ptr(
                    &php_korvel_unknown_field_set_class_entry->properties_info, "fields", sizeof("fields") - 1))
                    ->offset == OBJ_PROP_TO_OFFSET(0));
    php_korvel_register_alias("Korvel\\UnknownFieldSet", php_korvel_unknown_field_set_class_entry);
}
