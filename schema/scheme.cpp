// Scheme records: building one field's scheme from its descriptor, containers, slot binding and release.
#include "schema/schema.h"
#include "codec/field_type.h"
#include "common/common.h"
#include "json/json.h"
#include "module/module.h"
#include "schema/internal/words.h"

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
    // Both keys are interned: a container that keeps the default name allocates nothing for it.
    container->single_property_name = korvel::keys::single_property_default;
    container->single_property_mangled_name = korvel::keys::single_property_default_mangled;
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

zend_string *php_korvel_default_json_name(const char *name, size_t len)
{
    // protoc's rule: every '_' is dropped and the character after it is upper-cased (ASCII only).
    zend_string *out = zend_string_alloc(len, 0);
    char *w = ZSTR_VAL(out);
    bool upper_next = false;
    for (size_t i = 0; i < len; i++) {
        char ch = name[i];
        if (ch == '_') {
            upper_next = true;
        } else if (upper_next) {
            *w++ = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
            upper_next = false;
        } else {
            *w++ = ch;
        }
    }
    *w = '\0';
    ZSTR_LEN(out) = static_cast<size_t>(w - ZSTR_VAL(out));
    zend_string_hash_val(out);
    return out;
}

// Resolves the message class named by zv (a string) for the field `field_name`: a concrete subclass of
// KorvelMessage. nullptr after throwing.
static zend_class_entry *message_class(zval *zv, const zend_string *field_name)
{
    if (zv) {
        ZVAL_DEREF(zv);
    }
    if (!zv || Z_TYPE_P(zv) != IS_STRING) {
        zend_throw_exception(spl_ce_RuntimeException,
                             "message wiretype set. we need message parameter for referencing class entry.", 0);
        return nullptr;
    }
    zend_string *class_name = zend_string_copy(Z_STR_P(zv));
    zend_class_entry *ce = zend_lookup_class(class_name);
    if (!ce && !EG(exception)) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0, "the class %s does not find.", ZSTR_VAL(class_name));
    }
    zend_string_release(class_name);
    // Only a class whose objects are messages can hold the field: anything else would be refused by the
    // first decode, encode or export that reaches the field.
    if (ce && (!instanceof_function(ce, php_korvel_message_class_entry) || ce == php_korvel_message_class_entry ||
               (ce->ce_flags & (ZEND_ACC_INTERFACE | ZEND_ACC_TRAIT | ZEND_ACC_ENUM |
                                ZEND_ACC_EXPLICIT_ABSTRACT_CLASS)))) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0,
                                "the field %s names the class %s, which is not a message class (a concrete class "
                                "extending KorvelMessage)",
                                ZSTR_VAL(field_name), ZSTR_VAL(ce->name));
        return nullptr;
    }
    return ce;
}

void php_korvel_scheme_set_encoder(php_korvel_scheme *scheme)
{
    scheme->encoder = scheme->map_key_type ? korvel::ENCODE_MAP
                                           : korvel::encoder_kind(scheme->type, scheme->repeated != 0,
                                                                  scheme->packed != 0, scheme->implicit_presence != 0);
}

namespace {

// zval_get_long for the settings of a field: generated code gives integers and booleans, read inline
// here (zval_get_long sends every boolean to an out-of-line conversion); anything else converts as before.
inline zend_long setting_long(zval *zv)
{
    switch (Z_TYPE_P(zv)) {
        case IS_LONG: return Z_LVAL_P(zv);
        case IS_TRUE: return 1;
        case IS_FALSE: return 0;
        default: return zval_get_long(zv);
    }
}

// Where a field's settings are read from: a KorvelFieldDescriptor's properties, or a plain array of them.
struct object_settings {
    zend_object *obj;
    zval *find(const korvel::prop_key &key) const { return korvel::prop_find(obj, key); }
};
struct table_settings {
    const php_korvel_field_settings *s;
    zval *find(const korvel::prop_key &key) const
    {
        namespace keys = korvel::keys;
        const korvel::prop_key *k = &key;
        const php_korvel_setting index =
            k == &keys::type ? SETTING_TYPE : k == &keys::name ? SETTING_NAME : k == &keys::required ? SETTING_REQUIRED
            : k == &keys::optional ? SETTING_OPTIONAL : k == &keys::repeated ? SETTING_REPEATED
            : k == &keys::packable ? SETTING_PACKABLE : k == &keys::extension ? SETTING_EXTENSION
            : k == &keys::message ? SETTING_MESSAGE : k == &keys::default_ ? SETTING_DEFAULT
            : k == &keys::implicit_presence ? SETTING_IMPLICIT_PRESENCE : k == &keys::oneof ? SETTING_ONEOF
            : k == &keys::json_name ? SETTING_JSON_NAME : k == &keys::map ? SETTING_MAP : SETTING_ENUM;
        return s->v[index];
    }
};

template <typename Settings>
int scheme_init(php_korvel_scheme *scheme, int32_t tag, const Settings &fd)
{
    namespace keys = korvel::keys;

    memset(scheme, 0, sizeof(*scheme));
    ZVAL_NULL(&scheme->default_value);
    scheme->tag = tag;
    scheme->is_extension = 0;

    zval *zv = fd.find(keys::type);
    scheme->type = zv ? static_cast<int32_t>(setting_long(zv)) : 0;

    zend_string *given = zend_empty_string;
    zv = fd.find(keys::name);
    if (zv) {
        given = zval_get_string(zv);
    }
    // An interned name (a literal of the generated code) is shared, not copied; a lower-case one also
    // serves as the lower-cased name (zend_string_tolower hands back the same string, with a reference).
    if (ZSTR_IS_INTERNED(given)) {
        scheme->original_name = given;
    } else {
        scheme->original_name = hashed_copy(ZSTR_VAL(given), ZSTR_LEN(given));
        zend_string_release(given);
    }
    scheme->name = zend_string_tolower(scheme->original_name);
    zend_string_hash_val(scheme->name);
    scheme->mixed_case_name = !zend_string_equals(scheme->name, scheme->original_name);
    scheme->skip = 0;

    zv = fd.find(keys::json_name);
    if (zv) {
        ZVAL_DEREF(zv);
    }
    if (zv && Z_TYPE_P(zv) == IS_STRING) {
        scheme->json_name = ZSTR_IS_INTERNED(Z_STR_P(zv)) ? Z_STR_P(zv) : hashed_copy(Z_STRVAL_P(zv), Z_STRLEN_P(zv));
    } else if (!memchr(ZSTR_VAL(scheme->original_name), '_', ZSTR_LEN(scheme->original_name))) {
        // Without an underscore the JSON name is the name itself.
        scheme->json_name = zend_string_copy(scheme->original_name);
    } else {
        scheme->json_name =
            php_korvel_default_json_name(ZSTR_VAL(scheme->original_name), ZSTR_LEN(scheme->original_name));
    }

    // The constructor stored only a valid map array (key and value types checked).
    zval *map = fd.find(keys::map);
    if (map) {
        ZVAL_DEREF(map);
    }
    if (map && Z_TYPE_P(map) == IS_ARRAY) {
        zval *key = zend_hash_str_find_deref(Z_ARRVAL_P(map), ZEND_STRL("key"));
        zval *value = zend_hash_str_find_deref(Z_ARRVAL_P(map), ZEND_STRL("value"));
        scheme->map_key_type = static_cast<uint8_t>(key ? setting_long(key) : 0);
        scheme->map_value_type = static_cast<uint8_t>(value ? setting_long(value) : 0);
        scheme->type = 11;
        if (scheme->map_value_type == 11) {
            scheme->ce = message_class(zend_hash_str_find(Z_ARRVAL_P(map), ZEND_STRL("message")),
                                       scheme->original_name);
            if (!scheme->ce) {
                php_korvel_scheme_release(scheme);
                return 0;
            }
        }
    } else if (scheme->type == 11) {
        scheme->ce = message_class(fd.find(keys::message), scheme->original_name);
        if (!scheme->ce) {
            php_korvel_scheme_release(scheme);
            return 0;
        }
    }

    zv = fd.find(keys::enum_);
    if (zv) {
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) == IS_STRING && ZSTR_LEN(Z_STR_P(zv)) > 0) {
            scheme->enum_class = zend_string_copy(Z_STR_P(zv));
        }
    }

    zv = fd.find(keys::default_);
    if (zv) {
        ZVAL_COPY_DEREF(&scheme->default_value, zv);
    }

    zv = fd.find(keys::required);
    scheme->required = zv ? static_cast<int32_t>(setting_long(zv)) : 0;
    zv = fd.find(keys::optional);
    scheme->optional = zv ? static_cast<int32_t>(setting_long(zv)) : 0;
    zv = fd.find(keys::repeated);
    scheme->repeated = zv ? static_cast<int32_t>(setting_long(zv)) : 0;
    zv = fd.find(keys::packable);
    scheme->packed = zv ? static_cast<int32_t>(setting_long(zv)) : 0;
    if (scheme->map_key_type) {
        // A map is a repeated field of entry messages, never packed, with a writer of its own.
        scheme->repeated = 1;
        scheme->packed = 0;
    }
    // Only singular scalars, strings and bytes that are not required can leave their zero value out; the
    // builder clears the flag again for oneof members.
    zv = fd.find(keys::implicit_presence);
    scheme->implicit_presence = zv && zend_is_true(zv) && !scheme->repeated && !scheme->required &&
                                !scheme->map_key_type && scheme->type != 11 && scheme->type != 10;
    php_korvel_scheme_set_encoder(scheme);
    return 1;
}

}  // namespace

int php_korvel_scheme_init(php_korvel_scheme *scheme, int32_t tag, zend_object *fd)
{
    return scheme_init(scheme, tag, object_settings{fd});
}

int php_korvel_scheme_init_from_settings(php_korvel_scheme *scheme, int32_t tag,
                                         const php_korvel_field_settings *settings)
{
    return scheme_init(scheme, tag, table_settings{settings});
}

namespace {

// The lower-cased form of a name, hash computed: the name itself (one more reference) when it has no
// upper-case letter, which is what zend_string_tolower gives too, found without its call.
zend_string *lowered(zend_string *name)
{
    if (korvel::schema::has_upper(name)) {
        zend_string *lower = zend_string_tolower(name);
        zend_string_hash_val(lower);
        return lower;
    }
    zend_string_hash_val(name);
    return zend_string_copy(name);
}

}  // namespace

void php_korvel_scheme_init_from_entry(php_korvel_scheme *scheme, const php_korvel_field_entry *entry)
{
    memset(scheme, 0, sizeof(*scheme));
    ZVAL_NULL(&scheme->default_value);
    scheme->tag = entry->tag;
    scheme->type = entry->type;
    // Strings are shared, not copied: the literals of generated code are interned and cost nothing.
    scheme->original_name = zend_string_copy(entry->name);
    zend_string_hash_val(scheme->original_name);
    scheme->name = lowered(scheme->original_name);
    scheme->mixed_case_name = scheme->name != scheme->original_name;
    if (entry->json_name) {
        scheme->json_name = zend_string_copy(entry->json_name);
        zend_string_hash_val(scheme->json_name);
    } else if (!memchr(ZSTR_VAL(entry->name), '_', ZSTR_LEN(entry->name))) {
        scheme->json_name = zend_string_copy(scheme->original_name);
    } else {
        scheme->json_name = php_korvel_default_json_name(ZSTR_VAL(entry->name), ZSTR_LEN(entry->name));
    }
    if (entry->enum_class) {
        scheme->enum_class = zend_string_copy(entry->enum_class);
    }
    if (entry->default_value) {
        ZVAL_COPY(&scheme->default_value, entry->default_value);
    }
    scheme->required = (entry->flags & FIELD_REQUIRED) != 0;
    scheme->optional = (entry->flags & FIELD_OPTIONAL) != 0;
    scheme->repeated = (entry->flags & FIELD_REPEATED) != 0;
    scheme->packed = (entry->flags & FIELD_PACKED) != 0;
    if (entry->map_key_type) {
        // A map is a repeated field of entry messages, never packed, with a writer of its own.
        scheme->map_key_type = entry->map_key_type;
        scheme->map_value_type = entry->map_value_type;
        scheme->type = 11;
        scheme->repeated = 1;
        scheme->packed = 0;
    }
    scheme->implicit_presence = (entry->flags & FIELD_IMPLICIT_PRESENCE) && !scheme->repeated &&
                                !scheme->required && !scheme->map_key_type && scheme->type != 11 &&
                                scheme->type != 10;
    php_korvel_scheme_set_encoder(scheme);
}

bool php_korvel_scheme_message_class(php_korvel_scheme *scheme, zend_string *class_name)
{
    zval name;
    ZVAL_STR(&name, class_name);
    scheme->ce = message_class(&name, scheme->original_name);
    return scheme->ce != nullptr;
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
    if (scheme->json_name) {
        zend_string_release(scheme->json_name);
        scheme->json_name = nullptr;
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
    for (int32_t i = 0; i < container->oneof_cnt; i++) {
        zend_string_release(container->oneofs[i].name);
        if (container->oneofs[i].members) {
            efree(container->oneofs[i].members);
        }
    }
    if (container->oneofs) {
        efree(container->oneofs);
    }
    efree(container);
}

void php_korvel_container_index_oneofs(php_korvel_scheme_container *container)
{
    if (!container->oneof_cnt) {
        return;
    }
    for (int32_t k = 0; k < container->oneof_cnt; k++) {
        container->oneofs[k].member_cnt = 0;
    }
    for (int32_t i = 0; i < container->size; i++) {
        uint16_t id = container->scheme[i].oneof;
        if (id && id <= container->oneof_cnt) {
            php_korvel_oneof *oneof = &container->oneofs[id - 1];
            oneof->members[oneof->member_cnt++] = i;
        }
    }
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

// True when php_korvel_properties_init_with would leave a message of ce just made by the engine as it is:
// every field is declared and its slot's class default is already what the initialisation writes (null,
// or the shared empty array of a repeated field), or a null the typed slot cannot take (left
// uninitialised). Defaults not yet evaluated (constant expressions) count as different.
static bool fresh_init_kept(const php_korvel_scheme_container *container, zend_class_entry *ce)
{
    if (container->use_single_property > 0 || ce->create_object != php_korvel_message_class_entry->create_object ||
        !ce->default_properties_count) {
        return container->size == 0 && container->use_single_property <= 0;
    }
    const zval *defaults = CE_DEFAULT_PROPERTIES_TABLE(ce);
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        if (scheme->is_extension || !scheme->slot) {
            return false;
        }
        const zval *given = &defaults[OBJ_PROP_TO_NUM(scheme->slot)];
        if (scheme->repeated > 0) {
            if (Z_TYPE_P(given) != IS_ARRAY || Z_ARR_P(given) != &zend_empty_array) {
                return false;
            }
            continue;
        }
        if (Z_TYPE(scheme->default_value) != IS_NULL) {
            return false;
        }
        const zend_property_info *info = scheme->slot_info;
        const bool keeps_null_out = info && ZEND_TYPE_IS_SET(info->type) && !ZEND_TYPE_ALLOW_NULL(info->type);
        if (Z_TYPE_P(given) != IS_NULL && !keeps_null_out) {
            return false;
        }
    }
    return true;
}

// True when ce's objects are made by the message create handler and no default property value is
// refcounted (null, numbers, interned strings, the shared empty array): a new object's slots are then a
// plain copy of the defaults table. Defaults not yet evaluated (constant expressions) are refcounted.
static bool fresh_defaults_plain(zend_class_entry *ce)
{
    if (ce->create_object != php_korvel_message_class_entry->create_object) {
        return false;
    }
    const zval *defaults = CE_DEFAULT_PROPERTIES_TABLE(ce);
    for (int i = 0; i < ce->default_properties_count; i++) {
        if (Z_REFCOUNTED(defaults[i])) {
            return false;
        }
    }
    return true;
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
        // The protected key is needed only where the value lives in the dynamic table: made on the first
        // binding that puts it there (generated classes declare every field, so they never need one).
        if (!scheme->slot && !scheme->mangled_name) {
            scheme->mangled_name = korvel::mangle_protected(ZSTR_VAL(scheme->original_name),
                                                            ZSTR_LEN(scheme->original_name));
        }
    }
    container->single_slot = find_slot(ce, container->single_property_name, &container->single_slot_info);
    container->unknown_slot = find_slot(ce, korvel::keys::unknown.plain, &container->unknown_slot_info);
    container->fresh_init_kept = fresh_init_kept(container, ce);
    container->fresh_defaults_plain = fresh_defaults_plain(ce);
    container->bound_ce = ce;
}
