// KorvelMessage: class registration, the object record's handlers, and the methods that set up or reset a
// message as a whole (constructor, setFrom, clear, clearAll).
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"
#include "unknown/unknown.h"
extern "C" {
#include "ext/json/php_json.h"
}
#include "message/message_arginfo.h"

zend_class_entry *php_korvel_message_class_entry;
zend_object_handlers php_korvel_message_handlers;

static_assert(XtOffsetOf(php_korvel_message, zo) == 24, "the message record fits in 24 bytes");

static zend_object *php_korvel_message_new(zend_class_entry *ce)
{
    // zend_object_alloc clears the record in front of the object.
    auto *message = static_cast<php_korvel_message *>(zend_object_alloc(sizeof(php_korvel_message), ce));
    zend_object_std_init(&message->zo, ce);
    object_properties_init(&message->zo, ce);
    message->serial = ++KORVEL_G(message_serial);
    message->zo.handlers = &php_korvel_message_handlers;
    return &message->zo;
}

bool php_korvel_message_create_fresh(zval *out, zend_class_entry *ce, php_korvel_scheme_container *container)
{
    php_korvel_container_bind(container, ce);
    constexpr uint32_t refused = ZEND_ACC_INTERFACE | ZEND_ACC_TRAIT | ZEND_ACC_IMPLICIT_ABSTRACT_CLASS |
                                 ZEND_ACC_EXPLICIT_ABSTRACT_CLASS | ZEND_ACC_ENUM;
    if (UNEXPECTED(!container->fresh_defaults_plain) ||
        UNEXPECTED((ce->ce_flags & (refused | ZEND_ACC_CONSTANTS_UPDATED)) != ZEND_ACC_CONSTANTS_UPDATED)) {
        // The engine's way: it refuses what cannot be instantiated and evaluates the class constants.
        if (!php_korvel_object_create(out, ce)) {
            return false;
        }
    } else {
        // What object_init_ex() and the create handler do, with the defaults copied as one block.
        auto *message = static_cast<php_korvel_message *>(zend_object_alloc(sizeof(php_korvel_message), ce));
        zend_object_std_init(&message->zo, ce);
        const zval *from = CE_DEFAULT_PROPERTIES_TABLE(ce);
        const zval *const last = from + ce->default_properties_count;
        // Value, type and property flags, as ZVAL_COPY_PROP copies them.
        for (zval *to = message->zo.properties_table; from != last; from++, to++) {
            *to = *from;
        }
        message->serial = ++KORVEL_G(message_serial);
        message->zo.handlers = &php_korvel_message_handlers;
        ZVAL_OBJ(out, &message->zo);
    }
    if (php_korvel_properties_init_fresh(Z_OBJ_P(out), container)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        return false;
    }
    return true;
}

static void php_korvel_message_free_storage(zend_object *obj)
{
    php_korvel_message *message = php_korvel_message_from_obj(obj);
    message->holder_handle = 0;
    zend_object_std_dtor(obj);
}

// A clone is a proper message record (no holder, iteration at its start) holding copies of the values.
// The kept unknown fields are copied too: sharing the set would let a decode into one message, or its
// discardUnknownFields, change the other's fields.
static zend_object *php_korvel_message_clone(zend_object *old)
{
    zend_object *copy = php_korvel_message_new(old->ce);
    zend_objects_clone_members(copy, old);
    // A set still owed is owed by the clone too.
    php_korvel_message_from_obj(copy)->unknown_owed = php_korvel_message_from_obj(old)->unknown_owed;
    // Only a container already known for the class is used: cloning never runs getDescriptor().
    php_korvel_scheme_container *container = php_korvel_cached_scheme_container(old->ce);
    if (!container && KORVEL_G(scheme_cache)) {
        container = static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(KORVEL_G(scheme_cache),
                                                                                   old->ce->name));
    }
    if (!container || container->process_unknown_fields < 1 || EG(exception)) {
        return copy;
    }
    php_korvel_fields fields;
    // For writing: the clone's single-property array is still shared with the original's.
    if (container->use_single_property > 0 ? !php_korvel_fields_open_slow(&fields, copy, container, true, true)
                                           : !php_korvel_fields_open(&fields, copy, container, true)) {
        return copy;
    }
    zval *stored = php_korvel_fields_find_unknown(&fields);
    if (stored) {
        ZVAL_DEREF(stored);
    }
    if (stored && Z_TYPE_P(stored) == IS_OBJECT &&
        instanceof_function(Z_OBJCE_P(stored), php_korvel_unknown_field_set_class_entry)) {
        zval own;
        php_korvel_unknown_field_set_copy(&own, Z_OBJ_P(stored));
        php_korvel_fields_store_unknown(&fields, &own);
    }
    return copy;
}

// The container of a message that owes its unknown-field set: one was in use when it was decoded.
static php_korvel_scheme_container *owed_set_container(zend_object *obj)
{
    php_korvel_scheme_container *container = php_korvel_cached_scheme_container(obj->ce);
    if (!container && KORVEL_G(scheme_cache)) {
        container = static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(KORVEL_G(scheme_cache),
                                                                                   obj->ce->name));
    }
    return container;
}

// Gives a message the unknown-field set it owes before its properties are seen as a whole (var_dump,
// get_object_vars, foreach, serialize, array casts, comparisons), so that they show what an eagerly made set
// would show.
static void settle_owed_set(zend_object *obj)
{
    php_korvel_message *message = php_korvel_message_from_obj(obj);
    if (EXPECTED(!message->unknown_owed)) {
        return;
    }
    php_korvel_scheme_container *container = owed_set_container(obj);
    if (!container) {
        message->unknown_owed = false;
        return;
    }
    php_korvel_message_settle_unknown_set_slow(obj, container);
}

static HashTable *php_korvel_message_get_properties(zend_object *obj)
{
    settle_owed_set(obj);
    return zend_std_get_properties(obj);
}

// The engine's own answer for plain objects (which it gives only while get_properties is its own): the
// garbage collector walks the properties as they stand and never makes an owed set.
static HashTable *php_korvel_message_get_gc(zend_object *obj, zval **table, int *n)
{
    if (obj->properties) {
        *table = nullptr;
        *n = 0;
        if (UNEXPECTED(GC_REFCOUNT(obj->properties) > 1) &&
            EXPECTED(!(GC_FLAGS(obj->properties) & IS_ARRAY_IMMUTABLE))) {
            GC_DELREF(obj->properties);
            obj->properties = zend_array_dup(obj->properties);
        }
        return obj->properties;
    }
    *table = obj->properties_table;
    *n = obj->ce->default_properties_count;
    return nullptr;
}

static int php_korvel_message_compare(zval *a, zval *b)
{
    if (Z_TYPE_P(a) == IS_OBJECT && php_korvel_is_message(Z_OBJ_P(a))) {
        settle_owed_set(Z_OBJ_P(a));
    }
    if (Z_TYPE_P(b) == IS_OBJECT && php_korvel_is_message(Z_OBJ_P(b))) {
        settle_owed_set(Z_OBJ_P(b));
    }
    return zend_std_compare_objects(a, b);
}

void php_korvel_message_class_init()
{
    php_korvel_message_class_entry = register_class_KorvelMessage(zend_ce_iterator, php_korvel_describable_class_entry,
                                                                  php_json_serializable_ce);
    php_korvel_message_class_entry->create_object = php_korvel_message_new;
    memcpy(&php_korvel_message_handlers, zend_get_std_object_handlers(), sizeof(zend_object_handlers));
    php_korvel_message_handlers.offset = XtOffsetOf(php_korvel_message, zo);
    php_korvel_message_handlers.free_obj = php_korvel_message_free_storage;
    php_korvel_message_handlers.clone_obj = php_korvel_message_clone;
    php_korvel_message_handlers.get_properties = php_korvel_message_get_properties;
    php_korvel_message_handlers.get_gc = php_korvel_message_get_gc;
    php_korvel_message_handlers.compare = php_korvel_message_compare;
    php_korvel_register_alias("Korvel\\Message", php_korvel_message_class_entry);
}

ZEND_METHOD(KorvelMessage, __construct)
{
    HashTable *params = nullptr;
    ZEND_PARSE_PARAMETERS_START(0, 1)
        Z_PARAM_OPTIONAL
        Z_PARAM_ARRAY_HT(params)
    ZEND_PARSE_PARAMETERS_END();

    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    if (php_korvel_properties_init(obj, obj->ce)) {
        return;
    }
    if (params) {
        php_korvel_message_apply_params(obj, params);
    }
}

ZEND_METHOD(KorvelMessage, setFrom)
{
    HashTable *params;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ARRAY_HT(params)
    ZEND_PARSE_PARAMETERS_END();
    php_korvel_message_apply_params(Z_OBJ_P(ZEND_THIS), params);
}

ZEND_METHOD(KorvelMessage, clear)
{
    zend_string *name = nullptr;
    ZEND_PARSE_PARAMETERS_START(0, 1)
        Z_PARAM_OPTIONAL
        Z_PARAM_STR_OR_NULL(name)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    if (!name) {
        // The whole message, as protobuf's clear() does it.
        php_korvel_message_reset(obj, container);
        return;
    }
    php_korvel_message_clear_field(obj, container, ZSTR_VAL(name), ZSTR_LEN(name), ZSTR_VAL(name), ZSTR_LEN(name));
}

ZEND_METHOD(KorvelMessage, clearAll)
{
    bool clear_unknown = true;
    ZEND_PARSE_PARAMETERS_START(0, 1)
        Z_PARAM_OPTIONAL
        Z_PARAM_BOOL(clear_unknown)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    php_korvel_message_clear_all(obj, container, clear_unknown);
}
