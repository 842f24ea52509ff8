// KorvelFieldDescriptor: validates and keeps the settings of one field as protected properties.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/internal/props.h"
#include "schema/field_descriptor_arginfo.h"

zend_class_entry *php_korvel_field_descriptor_class_entry;

namespace {

namespace keys = korvel::keys;
using korvel::schema::set_protected;

constexpr zend_long min_type = 1;
constexpr zend_long max_type = 18;
constexpr zend_long group_type = 10;

// Stores a copy of `str` up to its first NUL byte under `key`.
void store_cut_string(zend_object *obj, const korvel::prop_key &key, zend_string *str)
{
    zval value;
    size_t len = strlen(ZSTR_VAL(str));
    if (len == ZSTR_LEN(str)) {
        ZVAL_STR_COPY(&value, str);
    } else {
        ZVAL_STRINGL(&value, ZSTR_VAL(str), len);
    }
    set_protected(obj, key, &value);
}

void store_bool(zend_object *obj, const korvel::prop_key &key, zval *given)
{
    zval value;
    ZVAL_BOOL(&value, zend_is_true(given));
    set_protected(obj, key, &value);
}

// Types a map key may have: the integer types, bool and string.
bool valid_map_key_type(zend_long type)
{
    switch (type) {
        case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 13: case 15: case 16: case 17: case 18:
            return true;
        default:
            return false;
    }
}

zend_long map_type(HashTable *map, const char *name, size_t len)
{
    zval *zv = zend_hash_str_find_deref(map, name, len);
    if (!zv || (Z_TYPE_P(zv) != IS_LONG && Z_TYPE_P(zv) != IS_STRING && Z_TYPE_P(zv) != IS_DOUBLE)) {
        return 0;
    }
    return zval_get_long(zv);
}

// Checks a 'map' setting and stores its normalised copy: ['key' => int, 'value' => int] plus
// 'message' => string for message values.
void store_map(zend_object *obj, zval *given)
{
    if (Z_TYPE_P(given) != IS_ARRAY) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelFieldDescriptor: map should be an array of key and value types", 0);
        return;
    }
    HashTable *map = Z_ARRVAL_P(given);
    zend_long key = map_type(map, ZEND_STRL("key"));
    if (!valid_map_key_type(key)) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelFieldDescriptor: map key type should be an integer, bool or string type", 0);
        return;
    }
    zend_long value = map_type(map, ZEND_STRL("value"));
    if (value < min_type || value > max_type || value == group_type) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "KorvelFieldDescriptor: map value type should be in %d - %d. group type does not supported",
                                (int)min_type, (int)max_type);
        return;
    }
    zval *message = zend_hash_str_find_deref(map, ZEND_STRL("message"));
    if (value == 11 && (!message || Z_TYPE_P(message) != IS_STRING)) {
        zend_throw_exception(spl_ce_InvalidArgumentException,
                             "KorvelFieldDescriptor: map of message values needs its message class", 0);
        return;
    }
    zval stored;
    array_init_size(&stored, 3);
    add_assoc_long(&stored, "key", key);
    add_assoc_long(&stored, "value", value);
    if (value == 11) {
        size_t len = strlen(Z_STRVAL_P(message));
        add_assoc_stringl(&stored, "message", Z_STRVAL_P(message), len);
    }
    set_protected(obj, keys::map, &stored);
}

// The known setting a key names, found by its length and first letter with one comparison: descriptors
// are built in every request, a few settings per field.
// The known setting a key names (its index, or SETTING_COUNT), found by its length and first letter with
// one comparison of constant length: descriptors are built in every request, nine settings per field.
php_korvel_setting setting_index(const zend_string *key)
{
    const char *s = ZSTR_VAL(key);
#define KORVEL_SETTING(text, index) (memcmp(s, text, sizeof(text) - 1) == 0 ? (index) : SETTING_COUNT)
    switch (ZSTR_LEN(key)) {
        case 3: return KORVEL_SETTING("map", SETTING_MAP);
        case 4:
            return s[0] == 't' ? KORVEL_SETTING("type", SETTING_TYPE)
                 : s[0] == 'n' ? KORVEL_SETTING("name", SETTING_NAME) : KORVEL_SETTING("enum", SETTING_ENUM);
        case 5: return KORVEL_SETTING("oneof", SETTING_ONEOF);
        case 7: return s[0] == 'm' ? KORVEL_SETTING("message", SETTING_MESSAGE) : KORVEL_SETTING("default", SETTING_DEFAULT);
        case 8:
            if (s[0] == 'r') {
                return s[2] == 'q' ? KORVEL_SETTING("required", SETTING_REQUIRED) : KORVEL_SETTING("repeated", SETTING_REPEATED);
            }
            return s[0] == 'o' ? KORVEL_SETTING("optional", SETTING_OPTIONAL) : KORVEL_SETTING("packable", SETTING_PACKABLE);
        case 9:
            return s[0] == 'e' ? KORVEL_SETTING("extension", SETTING_EXTENSION) : KORVEL_SETTING("json_name", SETTING_JSON_NAME);
        case 17: return KORVEL_SETTING("implicit_presence", SETTING_IMPLICIT_PRESENCE);
        default: return SETTING_COUNT;
    }
#undef KORVEL_SETTING
}

const korvel::prop_key *const setting_keys[SETTING_COUNT] = {
    &keys::type, &keys::name, &keys::required, &keys::optional, &keys::repeated, &keys::packable,
    &keys::extension, &keys::message, &keys::default_, &keys::implicit_presence, &keys::oneof,
    &keys::json_name, &keys::map, &keys::enum_,
};

const korvel::prop_key *setting_of(const zend_string *key)
{
    const php_korvel_setting index = setting_index(key);
    return index == SETTING_COUNT ? nullptr : setting_keys[index];
}

void apply_setting(zend_object *obj, zend_string *given_key, zval *given)
{
    const korvel::prop_key *setting = setting_of(given_key);
    if (!setting) {
        return;
    }
    // From here on `key` is the setting's own interned name: the comparisons below are of pointers.
    zend_string *key = setting->plain;
    ZVAL_DEREF(given);
    if (key == keys::type.plain) {
        zend_long type = zval_get_long(given);
        if (type < min_type || type > max_type) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "KorvelFieldDescriptor: type shoud be in %d - %d", (int)min_type,
                                    (int)max_type);
            return;
        }
        if (type == group_type) {
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "KorvelFieldDescriptor: type shoud be in %d - %d. group type does not supported",
                                    (int)min_type, (int)max_type);
            return;
        }
        zval value;
        ZVAL_LONG(&value, type);
        set_protected(obj, keys::type, &value);
    } else if (key == keys::required.plain) {
        store_bool(obj, keys::required, given);
    } else if (key == keys::optional.plain) {
        store_bool(obj, keys::optional, given);
    } else if (key == keys::repeated.plain) {
        store_bool(obj, keys::repeated, given);
    } else if (key == keys::packable.plain) {
        store_bool(obj, keys::packable, given);
    } else if (key == keys::extension.plain) {
        store_bool(obj, keys::extension, given);
    } else if (key == keys::message.plain) {
        if (Z_TYPE_P(given) == IS_STRING) {
            store_cut_string(obj, keys::message, Z_STR_P(given));
        }
    } else if (key == keys::enum_.plain) {
        if (Z_TYPE_P(given) == IS_STRING) {
            store_cut_string(obj, keys::enum_, Z_STR_P(given));
        }
    } else if (key == keys::name.plain) {
        // A name given as another kind of value is converted as PHP converts it to a string; one that
        // cannot be converted (an exception is then pending) stores nothing.
        zend_string *name = zval_try_get_string(given);
        if (name) {
            store_cut_string(obj, keys::name, name);
            zend_string_release(name);
        }
    } else if (key == keys::implicit_presence.plain) {
        store_bool(obj, keys::implicit_presence, given);
    } else if ((key == keys::oneof.plain) || (key == keys::json_name.plain)) {
        zend_string *text = zval_try_get_string(given);
        if (text) {
            // An empty oneof name is the same as none.
            if (ZSTR_LEN(text) > 0 || (key == keys::json_name.plain)) {
                store_cut_string(obj, (key == keys::oneof.plain) ? keys::oneof : keys::json_name,
                                 text);
            }
            zend_string_release(text);
        }
    } else if (key == keys::map.plain) {
        store_map(obj, given);
    } else if (key == keys::default_.plain) {
        zval value;
        ZVAL_COPY(&value, given);
        set_protected(obj, keys::default_, &value);
    }
}

// Reads one setting for a getter; throws when it is absent.
zval *require_setting(zend_object *obj, const korvel::prop_key &key)
{
    zval *zv = korvel::prop_find(obj, key);
    if (!zv) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s does not have values",
                                ZSTR_VAL(key.plain));
        return nullptr;
    }
    ZVAL_DEREF(zv);
    return zv;
}

}  // namespace

bool php_korvel_field_settings_collect(HashTable *params, php_korvel_field_settings *out)
{
    memset(out, 0, sizeof(*out));
    if (HT_IS_PACKED(params)) {
        return false;
    }
    bool plain = true;
    zend_string *key;
    zval *given;
    ZEND_HASH_FOREACH_STR_KEY_VAL(params, key, given) {
        if (!key) {
            continue;
        }
        const php_korvel_setting index = setting_index(key);
        switch (index) {
            case SETTING_COUNT:
                continue;
            case SETTING_TYPE:
                plain = plain && Z_TYPE_P(given) == IS_LONG && Z_LVAL_P(given) >= min_type &&
                        Z_LVAL_P(given) <= max_type && Z_LVAL_P(given) != group_type;
                break;
            case SETTING_DEFAULT:
                break;  // copied as it is, by either path
            case SETTING_MAP:
                plain = false;
                break;
            case SETTING_NAME:
            case SETTING_MESSAGE:
            case SETTING_JSON_NAME:
            case SETTING_ENUM:
            case SETTING_ONEOF:
                plain = plain && Z_TYPE_P(given) == IS_STRING &&
                        !memchr(Z_STRVAL_P(given), '\0', Z_STRLEN_P(given)) &&
                        (index != SETTING_ONEOF || Z_STRLEN_P(given) > 0);
                break;
            default:  // the flags
                plain = plain && (Z_TYPE_P(given) == IS_TRUE || Z_TYPE_P(given) == IS_FALSE);
                break;
        }
        out->v[index] = given;
    } ZEND_HASH_FOREACH_END();
    return plain;
}

void php_korvel_field_descriptor_apply(zend_object *obj, HashTable *params)
{
    // The settings go into the dynamic property table (the class declares none): sized for all of them
    // at once instead of grown on the way.
    if (!obj->properties && obj->ce->default_properties_count == 0) {
        obj->properties = zend_new_array(zend_hash_num_elements(params));
    }
    // The caller holds its own reference to the array, so user code reached while converting a value
    // (__toString, error handlers) cannot change the table under the walk.
    zend_string *key;
    zval *given;
    ZEND_HASH_FOREACH_STR_KEY_VAL(params, key, given) {
        if (!key) {
            continue;
        }
        // An invalid type throws, and the remaining settings still apply: the exception then leaves the
        // `new` expression with the object partly set.
        apply_setting(obj, key, given);
    } ZEND_HASH_FOREACH_END();
}

ZEND_METHOD(KorvelFieldDescriptor, __construct)
{
    HashTable *params = nullptr;
    ZEND_PARSE_PARAMETERS_START(0, 1)
        Z_PARAM_OPTIONAL
        Z_PARAM_ARRAY_HT(params)
    ZEND_PARSE_PARAMETERS_END();

    if (!params) {
        return;
    }
    php_korvel_field_descriptor_apply(Z_OBJ_P(ZEND_THIS), params);
}

ZEND_METHOD(KorvelFieldDescriptor, getName)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = require_setting(Z_OBJ_P(ZEND_THIS), keys::name);
    if (!zv) {
        RETURN_THROWS();
    }
    RETURN_STR(zval_get_string(zv));
}

ZEND_METHOD(KorvelFieldDescriptor, getType)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = require_setting(Z_OBJ_P(ZEND_THIS), keys::type);
    if (!zv) {
        RETURN_THROWS();
    }
    RETURN_LONG(zval_get_long(zv));
}

ZEND_METHOD(KorvelFieldDescriptor, getDefault)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = require_setting(Z_OBJ_P(ZEND_THIS), keys::default_);
    if (!zv) {
        RETURN_THROWS();
    }
    RETURN_COPY(zv);
}

ZEND_METHOD(KorvelFieldDescriptor, isExtension)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = require_setting(Z_OBJ_P(ZEND_THIS), keys::extension);
    if (!zv) {
        RETURN_THROWS();
    }
    RETURN_BOOL(zend_is_true(zv));
}

ZEND_METHOD(KorvelFieldDescriptor, getImplicitPresence)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = korvel::prop_find(Z_OBJ_P(ZEND_THIS), keys::implicit_presence);
    RETURN_BOOL(zv && zend_is_true(zv));
}

ZEND_METHOD(KorvelFieldDescriptor, getOneof)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = korvel::prop_find(Z_OBJ_P(ZEND_THIS), keys::oneof);
    if (!zv) {
        RETURN_NULL();
    }
    ZVAL_DEREF(zv);
    RETURN_STR(zval_get_string(zv));
}

ZEND_METHOD(KorvelFieldDescriptor, getJsonName)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval *zv = korvel::prop_find(obj, keys::json_name);
    if (zv) {
        ZVAL_DEREF(zv);
        RETURN_STR(zval_get_string(zv));
    }
    zv = korvel::prop_find(obj, keys::name);
    if (!zv) {
        RETURN_EMPTY_STRING();
    }
    ZVAL_DEREF(zv);
    zend_string *name = zval_get_string(zv);
    zend_string *json = php_korvel_default_json_name(ZSTR_VAL(name), ZSTR_LEN(name));
    zend_string_release(name);
    RETURN_STR(json);
}

ZEND_METHOD(KorvelFieldDescriptor, getMap)
{
    ZEND_PARSE_PARAMETERS_NONE();
    zval *zv = korvel::prop_find(Z_OBJ_P(ZEND_THIS), keys::map);
    if (!zv) {
        RETURN_NULL();
    }
    RETURN_COPY_DEREF(zv);
}

void php_korvel_field_descriptor_class_init()
{
    php_korvel_field_descriptor_class_entry = register_class_KorvelFieldDescriptor();
    php_korvel_register_alias("Korvel\\FieldDescriptor", php_korvel_field_descriptor_class_entry);
}
