// Scheme records: building one field's scheme from its descriptor, containers, slot binding and release.
#include "schema/schema.h"
#include "codec/field_type.h"
#include "common/common.h"
#include "json/json.h"

static const char *const type_names[] = {
    "",            "TYPE_DOUBLE",   "TYPE_FLOAT",  "TYPE_INT64",    "TYPE_UINT64",   "TYPE_INT32",
    "TYPE_FIXED64", "TYPE_FIXED32", "TYPE_BOOL",   "TYPE_STRING",   "TYPE_GROUP",    "TYPE_MESSAGE",
    "TYPE_BYTES",  "TYPE_UINT32",   "TYPE_ENUM",   "TYPE_SFIXED32", "TYPE_SFIXED64", "TYPE_SINT32",
    "TYPE_SINT64",
};

const char *php_korvel_type_name(int type)
{
    return (type >= 1 && type <= 18) ? type_names[type] : "";
}

void php_korvel_scheme_container_init(php_korvel_scheme_container *container)
{
    memset(container, 0, sizeof(*container));
    container->single_property_name = korvel::keys::single_property_default;
    container->single_property_mangled_name =
        korvel::mangle_protected(ZSTR_VAL(container->single_property_name),
                                 ZSTR_LEN(container->single_property_name));
}

php_korvel_scheme_container *php_korvel_scheme_container_new()
{
    auto *container = static_cast<php_korvel_scheme_container *>(emalloc(sizeof(php_korvel_scheme_container)));
    php_korvel_scheme_container_init(container);
    return container;
}

void php_korvel_scheme_container_set_single_property(php_korvel_scheme_container *container,
                                                     const char *name, size_t len)
{
    zend_string_release(container->single_property_mangled_name);
    container->single_property_mangled_name = korvel::mangle_protected(name, len);
    if (!zend_string_equals_cstr(container->single_property_name, name, len)) {
        zend_string_release(container->single_property_name);
        container->single_property_name = zend_string_init(name, len, 0);
        zend_string_hash_val(container->single_property_name);
    }
    container->bound_ce = nullptr;
}

static zend_string *hashed_copy(const char *s, size_t len)
{
    zend_string *str = zend_string_init(s, len, 0);
    zend_string_hash_val(str);
    return str;
}

int php_korvel_scheme_init(php_korvel_scheme *scheme, int32_t tag, zend_object *fd)
{
    using korvel::prop_find;
    namespace keys = korvel::keys;

    memset(scheme, 0, sizeof(*scheme));
    ZVAL_NULL(&scheme->default_value);
    scheme->tag = tag;
    scheme->is_extension = 0;

    zval *zv = prop_find(fd, keys::type);
    scheme->type = zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;

    zend_string *given = zend_empty_string;
    zv = prop_find(fd, keys::name);
    if (zv) {
        given = zval_get_string(zv);
    }
    scheme->original_name = hashed_copy(ZSTR_VAL(given), ZSTR_LEN(given));
    zend_string_release(given);
    scheme->name = zend_string_tolower(scheme->original_name);
    if (scheme->name == scheme->original_name) {
        // zend_string_tolower hands back the same string when nothing changes: keep two owned copies.
        zend_string_release(scheme->name);
        scheme->name = hashed_copy(ZSTR_VAL(scheme->original_name), ZSTR_LEN(scheme->original_name));
    }
    zend_string_hash_val(scheme->name);
    scheme->mixed_case_name = !zend_string_equals(scheme->name, scheme->original_name);
    scheme->mangled_name = korvel::mangle_protected(ZSTR_VAL(scheme->original_name),
                                                    ZSTR_LEN(scheme->original_name));
    scheme->skip = 0;

    if (scheme->type == 11) {
        zv = prop_find(fd, keys::message);
        if (zv) {
            ZVAL_DEREF(zv);
        }
        if (!zv || Z_TYPE_P(zv) != IS_STRING) {
            php_korvel_scheme_release(scheme);
            zend_throw_exception(spl_ce_RuntimeException,
                                 "message wiretype set. we need message parameter for referencing class entry.",
                                 0);
            return 0;
        }
        zend_string *class_name = zend_string_copy(Z_STR_P(zv));
        zend_class_entry *ce = zend_lookup_class(class_name);
        if (!ce) {
            php_korvel_scheme_release(scheme);
            if (!EG(exception)) {
                zend_throw_exception_ex(spl_ce_RuntimeException, 0, "the class %s does not find.",
                                        ZSTR_VAL(class_name));
            }
            zend_string_release(class_name);
            return 0;
        }
        zend_string_release(class_name);
        scheme->ce = ce;
    }

    zv = prop_find(fd, keys::enum_);
    if (zv) {
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) == IS_STRING && ZSTR_LEN(Z_STR_P(zv)) > 0) {
            scheme->enum_class = zend_string_copy(Z_STR_P(zv));
        }
    }

    zv = prop_find(fd, keys::default_);
    if (zv) {
        ZVAL_COPY_DEREF(&scheme->default_value, zv);
    }

    zv = prop_find(fd, keys::required);
    scheme->required = zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;
    zv = prop_find(fd, keys::optional);
    scheme->optional = zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;
    zv = prop_find(fd, keys::repeated);
    scheme->repeated = zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;
    zv = prop_find(fd, keys::packable);
    scheme->packed = zv ? static_cast<int32_t>(zval_get_long(zv)) : 0;
    scheme->encoder = korvel::encoder_kind(scheme->type, scheme->repeated != 0, scheme->packed != 0);
    return 1;
}

void php_korvel_scheme_release(php_korvel_scheme *scheme)
{
    if (scheme->original_name) {
        zend_string_release(scheme->original_name);
        scheme->original_name = nullptr;
    }
    if (scheme->name) {
        zend_string_release(scheme->name);
        scheme->name = nullptr;
    }
    if (scheme->mangled_name) {
        zend_string_release(scheme->mangled_name);
        scheme->mangled_name = nullptr;
    }
    if (scheme->enum_class) {
        zend_string_release(scheme->enum_class);
        scheme->enum_class = nullptr;
    }
    zval_ptr_dtor(&scheme->default_value);
    ZVAL_NULL(&scheme->default_value);
}

void php_korvel_scheme_container_release(php_korvel_scheme_container *container)
{
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_scheme_release(&container->scheme[i]);
    }
    if (container->single_property_mangled_name) {
        zend_string_release(container->single_property_mangled_name);
    }
    if (container->single_property_name) {
        zend_string_release(container->single_property_name);
    }
    if (container->scheme) {
        efree(container->scheme);
    }
    if (container->name_index) {
        zend_hash_destroy(container->name_index);
        FREE_HASHTABLE(container->name_index);
    }
    if (container->getter_index) {
        zend_hash_destroy(container->getter_index);
        FREE_HASHTABLE(container->getter_index);
    }
    if (container->extensions) {
        efree(container->extensions);
    }
    php_korvel_json_info_release(container->json);
    efree(container);
}

php_korvel_scheme *php_korvel_scheme_container_reserve_one(php_korvel_scheme_container *container)
{
    if (container->size >= container->capacity) {
        int32_t capacity = container->capacity ? container->capacity * 2 : 4;
        if (capacity < container->size + 1) {
            capacity = container->size + 1;
        }
        container->scheme = static_cast<php_korvel_scheme *>(
            erealloc(container->scheme, sizeof(php_korvel_scheme) * static_cast<size_t>(capacity)));
        container->capacity = capacity;
    }
    php_korvel_scheme *slot = &container->scheme[container->size];
    memset(slot, 0, sizeof(*slot));
    ZVAL_NULL(&slot->default_value);
    return slot;
}

static uint32_t find_slot(zend_class_entry *ce, zend_string *plain, zend_property_info **info_out)
{
    *info_out = nullptr;
    if (!zend_hash_num_elements(&ce->properties_info)) {
        return 0;
    }
    auto *info = static_cast<zend_property_info *>(zend_hash_find_ptr(&ce->properties_info, plain));
    if (!info || (info->flags & ZEND_ACC_STATIC)) {
        return 0;
    }
    if (ZEND_TYPE_IS_SET(info->type) || (info->flags & ZEND_ACC_READONLY)) {
        *info_out = info;
    }
    return info->offset;
}

void php_korvel_container_bind_slow(php_korvel_scheme_container *container, zend_class_entry *ce)
{
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_scheme *scheme = &container->scheme[i];
        // Extension values always live in the dynamic table under their protected key: the class layout
        // is never changed at run time.
        scheme->slot = scheme->is_extension ? 0 : find_slot(ce, scheme->original_name, &scheme->slot_info);
        if (scheme->is_extension) {
            scheme->slot_info = nullptr;
        }
    }
    container->single_slot = find_slot(ce, container->single_property_name, &container->single_slot_info);
    container->unknown_slot = find_slot(ce, korvel::keys::unknown.plain, &container->unknown_slot_info);
    container->bound_ce = ce;
}
