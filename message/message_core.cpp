// Field storage of messages (both layouts), field lookup by name, value coercion, the field write and
// clear, params application, and the weak back-reference to the holding message.
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"
#include "unknown/unknown.h"

// ---- back-reference ----

void php_korvel_message_set_holder(zend_object *child, zend_object *holder)
{
    if (!php_korvel_is_message(child)) {
        return;
    }
    php_korvel_message *message = php_korvel_message_from_obj(child);
    message->holder = holder;
    message->holder_handle = holder->handle;
    message->holder_serial = php_korvel_is_message(holder) ? php_korvel_message_from_obj(holder)->serial : 0;
}

zend_object *php_korvel_message_get_holder(zend_object *child)
{
    php_korvel_message *message = php_korvel_message_from_obj(child);
    if (!message->holder) {
        return nullptr;
    }
    // The holder is only trusted while its object-store bucket still holds it and it is the same message
    // (same serial): a released holder's memory is never read.
    uint32_t handle = message->holder_handle;
    if (handle >= EG(objects_store).top) {
        return nullptr;
    }
    zend_object *bucket = EG(objects_store).object_buckets[handle];
    if (bucket != message->holder || !IS_OBJ_VALID(bucket)) {
        return nullptr;
    }
    if (!php_korvel_is_message(bucket) || php_korvel_message_from_obj(bucket)->serial != message->holder_serial) {
        return nullptr;
    }
    return bucket;
}

bool php_korvel_object_create(zval *out, zend_class_entry *ce)
{
    if (UNEXPECTED(object_init_ex(out, ce) != SUCCESS)) {
        ZVAL_UNDEF(out);
        return false;
    }
    return true;
}

// ---- field storage ----

bool php_korvel_fields_open(php_korvel_fields *f, zend_object *obj, php_korvel_scheme_container *container,
                            bool for_write)
{
    php_korvel_container_bind(container, obj->ce);
    f->obj = obj;
    f->container = container;
    f->single = nullptr;
    if (container->use_single_property <= 0) {
        return true;
    }
    zval *zv;
    if (container->single_slot) {
        zv = OBJ_PROP(obj, container->single_slot);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return false;
        }
    } else {
        if (!obj->properties) {
            return false;
        }
        zv = zend_hash_find_known_hash(obj->properties, container->single_property_mangled_name);
        if (!zv) {
            return false;
        }
        if (Z_TYPE_P(zv) == IS_INDIRECT) {
            zv = Z_INDIRECT_P(zv);
        }
    }
    ZVAL_DEREF(zv);
    if (Z_TYPE_P(zv) != IS_ARRAY) {
        return false;
    }
    if (for_write) {
        SEPARATE_ARRAY(zv);
    }
    f->single = Z_ARRVAL_P(zv);
    return true;
}

static inline zval *dynamic_find(zend_object *obj, zend_string *key)
{
    if (!obj->properties) {
        return nullptr;
    }
    zval *zv = zend_hash_find_known_hash(obj->properties, key);
    if (zv && Z_TYPE_P(zv) == IS_INDIRECT) {
        zv = Z_INDIRECT_P(zv);
        if (Z_TYPE_P(zv) == IS_UNDEF) {
            return nullptr;
        }
    }
    return zv;
}

zval *php_korvel_fields_find(const php_korvel_fields *f, const php_korvel_scheme *scheme)
{
    if (f->single) {
        return zend_hash_find_known_hash(f->single, scheme->name);
    }
    if (EXPECTED(scheme->slot)) {
        zval *zv = OBJ_PROP(f->obj, scheme->slot);
        return Z_TYPE_P(zv) == IS_UNDEF ? nullptr : zv;
    }
    return dynamic_find(f->obj, scheme->mangled_name);
}

bool php_korvel_fields_store(php_korvel_fields *f, const php_korvel_scheme *scheme, zval *value)
{
    if (f->single) {
        return korvel::table_assign(f->single, scheme->name, value);
    }
    if (EXPECTED(scheme->slot)) {
        return korvel::slot_assign(OBJ_PROP(f->obj, scheme->slot), scheme->slot_info, value);
    }
    return korvel::table_assign(korvel::dynamic_properties(f->obj), scheme->mangled_name, value);
}

HashTable *php_korvel_fields_list(php_korvel_fields *f, const php_korvel_scheme *scheme)
{
    zval *zv = php_korvel_fields_find(f, scheme);
    if (zv) {
        ZVAL_DEREF(zv);
    }
    if (!zv || Z_TYPE_P(zv) != IS_ARRAY) {
        zval list;
        array_init(&list);
        if (!php_korvel_fields_store(f, scheme, &list)) {
            return nullptr;
        }
        zv = php_korvel_fields_find(f, scheme);
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) != IS_ARRAY) {
            return nullptr;
        }
    }
    SEPARATE_ARRAY(zv);
    return Z_ARRVAL_P(zv);
}

zval *php_korvel_fields_find_unknown(const php_korvel_fields *f)
{
    if (f->single) {
        return zend_hash_find_known_hash(f->single, korvel::keys::unknown.plain);
    }
    if (f->container->unknown_slot) {
        zval *zv = OBJ_PROP(f->obj, f->container->unknown_slot);
        return Z_TYPE_P(zv) == IS_UNDEF ? nullptr : zv;
    }
    return dynamic_find(f->obj, korvel::keys::unknown.mangled);
}

bool php_korvel_fields_store_unknown(php_korvel_fields *f, zval *value)
{
    if (f->single) {
        return korvel::table_assign(f->single, korvel::keys::unknown.plain, value);
    }
    if (f->container->unknown_slot) {
        return korvel::slot_assign(OBJ_PROP(f->obj, f->container->unknown_slot), f->container->unknown_slot_info,
                                   value);
    }
    return korvel::table_assign(korvel::dynamic_properties(f->obj), korvel::keys::unknown.mangled, value);
}

zval *php_korvel_message_get_unknown_field_set(php_korvel_scheme_container *container, zend_object *obj)
{
    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, false)) {
        return nullptr;
    }
    return php_korvel_fields_find_unknown(&f);
}

// ---- lookup and coercion ----

php_korvel_scheme *php_korvel_message_find_scheme(php_korvel_scheme_container *container, const char *name,
                                                  size_t name_len, const char *raw_name, size_t raw_len)
{
    // Names compare up to their first NUL, as C strings do.
    name_len = strnlen(name, name_len);
    if (raw_name) {
        raw_len = strnlen(raw_name, raw_len);
    }
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_scheme *scheme = &container->scheme[i];
        if (ZSTR_LEN(scheme->name) == name_len && memcmp(ZSTR_VAL(scheme->name), name, name_len) == 0) {
            return scheme;
        }
        if (raw_name && scheme->mixed_case_name && ZSTR_LEN(scheme->original_name) == raw_len &&
            zend_binary_strcasecmp(ZSTR_VAL(scheme->original_name), raw_len, raw_name, raw_len) == 0) {
            return scheme;
        }
    }
    return nullptr;
}

void php_korvel_message_coerce_value(int32_t type, zval *value)
{
    switch (type) {
        case 1:  // TYPE_DOUBLE
        case 2:  // TYPE_FLOAT
            if (Z_TYPE_P(value) != IS_DOUBLE && Z_TYPE_P(value) != IS_STRING) {
                convert_to_double(value);
            }
            break;
        case 3:   // TYPE_INT64
        case 4:   // TYPE_UINT64
        case 5:   // TYPE_INT32
        case 13:  // TYPE_UINT32
        case 17:  // TYPE_SINT32
        case 18:  // TYPE_SINT64
            if (Z_TYPE_P(value) != IS_LONG && Z_TYPE_P(value) != IS_STRING) {
                convert_to_long(value);
            }
            break;
        case 8:  // TYPE_BOOL
            if (Z_TYPE_P(value) != IS_TRUE && Z_TYPE_P(value) != IS_FALSE) {
                convert_to_boolean(value);
            }
            break;
        case 9:  // TYPE_STRING
            if (Z_TYPE_P(value) == IS_STRING) {
                break;
            }
            if (Z_TYPE_P(value) == IS_OBJECT &&
                zend_hash_exists(&Z_OBJCE_P(value)->function_table, korvel::keys::lc_tostring)) {
                break;
            }
            convert_to_string(value);
            break;
        default:
            // Fixed-width, enum, bytes and message values are stored exactly as passed.
            break;
    }
}

php_korvel_scheme_container *php_korvel_message_container(zend_object *obj)
{
    php_korvel_scheme_container *container;
    if (EXPECTED(php_korvel_get_scheme_container_ex(obj->ce->name, &container) == 0)) {
        return container;
    }
    if (!EG(exception)) {
        php_error_docref(nullptr, E_ERROR,
                         "php_korvel_get_scheme_container failed. %s does not have getDescriptor method",
                         ZSTR_VAL(obj->ce->name));
    }
    return nullptr;
}

// ---- the field write ----

static void throw_invalid(const char *format, ...) ZEND_ATTRIBUTE_FORMAT(printf, 1, 2);
static void throw_invalid(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    zend_string *message = zend_vstrpprintf(0, format, args);
    va_end(args);
    zend_throw_exception(spl_ce_InvalidArgumentException, ZSTR_VAL(message), 0);
    zend_string_release(message);
}

// Builds a new message of class ce from an array through its constructor. Nesting through constructors is
// bounded like every other recursion of the extension.
static bool build_from_array(zval *out, zend_class_entry *ce, zval *array)
{
    if (KORVEL_G(construct_depth) >= KORVEL_MAX_DEPTH) {
        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                "message nesting exceeds the limit of %d levels", KORVEL_MAX_DEPTH);
        return false;
    }
    if (!php_korvel_object_create(out, ce)) {
        return false;
    }
    if (php_korvel_properties_init(Z_OBJ_P(out), ce)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        return false;
    }
    if (ce->constructor) {
        zval arg;
        ZVAL_COPY(&arg, array);
        KORVEL_G(construct_depth)++;
        zend_call_known_instance_method_with_1_params(ce->constructor, Z_OBJ_P(out), nullptr, &arg);
        KORVEL_G(construct_depth)--;
        zval_ptr_dtor(&arg);
    }
    // An exception from the constructor does not stop the write: the partly built object is used.
    return true;
}

void php_korvel_message_set_field(zend_object *obj, php_korvel_scheme_container *container, const char *name,
                                  size_t name_len, const char *raw_name, size_t raw_len, zval *value)
{
    php_korvel_scheme *scheme = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    if (!scheme) {
        throw_invalid("%s does not find", name);
        return;
    }
    if (scheme->is_extension) {
        throw_invalid("set method can't use for extension value");
        return;
    }
    ZVAL_DEREF(value);
    if (Z_TYPE_P(value) == IS_NULL) {
        throw_invalid("set method can't pass null value");
        return;
    }

    zval built;  // what step 4 creates: a message made from an array, or a new array of messages
    ZVAL_UNDEF(&built);
    zend_class_entry *ce = scheme->ce;
    int32_t type = scheme->type;
    bool repeated = scheme->repeated != 0;

    if (ce) {
        if (!repeated) {
            if (Z_TYPE_P(value) == IS_ARRAY) {
                if (!build_from_array(&built, ce, value)) {
                    return;
                }
                value = &built;
            }
            if (Z_TYPE_P(value) != IS_OBJECT) {
                throw_invalid("expected %s class. given %s value", ZSTR_VAL(ce->name), zend_zval_type_name(value));
                zval_ptr_dtor(&built);
                return;
            }
            if (Z_OBJCE_P(value) != ce) {
                throw_invalid("expected %s class. given %s class", ZSTR_VAL(ce->name),
                              ZSTR_VAL(Z_OBJCE_P(value)->name));
                zval_ptr_dtor(&built);
                return;
            }
            php_korvel_message_set_holder(Z_OBJ_P(value), obj);
        } else if (Z_TYPE_P(value) == IS_ARRAY && zend_hash_num_elements(Z_ARRVAL_P(value)) > 0) {
            array_init_size(&built, zend_hash_num_elements(Z_ARRVAL_P(value)));
            zval *element;
            ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(value), element) {
                ZVAL_DEREF(element);
                zval item;
                if (Z_TYPE_P(element) == IS_NULL) {
                    continue;
                }
                if (Z_TYPE_P(element) == IS_ARRAY) {
                    if (!build_from_array(&item, ce, element)) {
                        zval_ptr_dtor(&built);
                        return;
                    }
                } else if (Z_TYPE_P(element) == IS_OBJECT && Z_OBJCE_P(element) == ce) {
                    ZVAL_COPY(&item, element);
                } else {
                    if (Z_TYPE_P(element) == IS_OBJECT) {
                        throw_invalid("expected %s class. given %s class", ZSTR_VAL(ce->name),
                                      ZSTR_VAL(Z_OBJCE_P(element)->name));
                    } else {
                        throw_invalid("expected %s class. given %s value", ZSTR_VAL(ce->name),
                                      zend_zval_type_name(element));
                    }
                    zval_ptr_dtor(&built);
                    return;
                }
                php_korvel_message_set_holder(Z_OBJ(item), obj);
                zend_hash_next_index_insert_new(Z_ARRVAL(built), &item);
            } ZEND_HASH_FOREACH_END();
            value = &built;
        }
    }

    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, true) || !php_korvel_fields_find(&f, scheme)) {
        zval_ptr_dtor(&built);
        return;
    }

    zval stored;
    ZVAL_COPY(&stored, value);
    if (!repeated) {
        php_korvel_message_coerce_value(type, &stored);
    } else if (Z_TYPE(stored) == IS_ARRAY && !ce) {
        // Convert the elements of our own copy; the caller's array and its elements stay as they were.
        SEPARATE_ARRAY(&stored);
        zval *element;
        ZEND_HASH_FOREACH_VAL(Z_ARRVAL(stored), element) {
            if (Z_ISREF_P(element)) {
                zval plain;
                ZVAL_COPY(&plain, Z_REFVAL_P(element));
                zval_ptr_dtor(element);
                ZVAL_COPY_VALUE(element, &plain);
            }
            php_korvel_message_coerce_value(type, element);
        } ZEND_HASH_FOREACH_END();
    }
    if (EG(exception) && Z_TYPE(built) == IS_UNDEF) {
        // A conversion failed (for example an object without __toString for a string field).
        zval_ptr_dtor(&stored);
        return;
    }
    // The open above may be stale if a conversion ran user code: reopen before storing.
    if (php_korvel_fields_open(&f, obj, container, true)) {
        php_korvel_fields_store(&f, scheme, &stored);
    } else {
        zval_ptr_dtor(&stored);
    }
    zval_ptr_dtor(&built);
}

// ---- the field clear ----

void php_korvel_message_clear_field(zend_object *obj, php_korvel_scheme_container *container,
                                    const char *name, size_t name_len, const char *raw_name, size_t raw_len)
{
    php_korvel_scheme *scheme = php_korvel_message_find_scheme(container, name, name_len, raw_name, raw_len);
    if (!scheme) {
        throw_invalid("%s does not find", name);
        return;
    }
    if (scheme->is_extension) {
        throw_invalid("clear method can't use for extension value");
        return;
    }
    php_korvel_fields f;
    if (!php_korvel_fields_open(&f, obj, container, true) || !php_korvel_fields_find(&f, scheme)) {
        return;
    }
    zval cleared;
    if (scheme->repeated) {
        ZVAL_EMPTY_ARRAY(&cleared);
    } else {
        ZVAL_NULL(&cleared);
        if (f.single) {
            // In the single-property layout a cleared scalar takes its type's zero value.
            php_korvel_message_coerce_value(scheme->type, &cleared);
        }
    }
    php_korvel_fields_store(&f, scheme, &cleared);
}

// ---- params ----

void php_korvel_message_apply_params(zend_object *obj, HashTable *params)
{
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        return;
    }
    // Keep the array alive and unchanged while user code (nested constructors) runs.
    GC_TRY_ADDREF(params);
    zend_string *key;
    zval *value;
    ZEND_HASH_FOREACH_STR_KEY_VAL(params, key, value) {
        if (!key) {
            continue;
        }
        // A failing element does not stop the walk; later exceptions get earlier ones as previous.
        zend_exception_save();
        php_korvel_message_set_field(obj, container, ZSTR_VAL(key), ZSTR_LEN(key), ZSTR_VAL(key), ZSTR_LEN(key),
                                     value);
        zend_exception_restore();
    } ZEND_HASH_FOREACH_END();
    if (!(GC_FLAGS(params) & IS_ARRAY_IMMUTABLE)) {
        if (GC_DELREF(params) == 0) {
            zend_array_destroy(params);
        }
    }
}
