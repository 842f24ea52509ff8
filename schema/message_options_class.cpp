// KorvelMessageOptions and KorvelPHPMessageOptions: the per-type options that build() copies into the
// scheme container.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/internal/props.h"
#include "schema/message_options_arginfo.h"

zend_class_entry *php_korvel_message_options_class_entry;
zend_class_entry *php_korvel_php_message_options_class_entry;

namespace {

using korvel::schema::find_plain;

// Slot of KorvelMessageOptions::$extensions (its only declared property).
constexpr uint32_t extensions_slot = 0;

// Sets an existing property found by its plain name to `value` (consumed); a missing one is left alone.
void set_existing(zend_object *obj, const char *name, size_t len, zval *value)
{
    // The string serves only the lookup. The zval found lies in the object, so it stays valid
    // after the release.
    zend_string *plain = zend_string_init(name, len, 0);
    zval *zv = find_plain(obj, plain);
    zend_string_release(plain);
    // Happens after a script has unset() the property: the setter does not bring it back. The
    // value is freed here because the caller has handed it over on either path.
    if (!zv) {
        zval_ptr_dtor(value);
        return;
    }
    korvel::slot_assign(zv, nullptr, value);
}

// Works on the calling method's own frame, so argument parsing and ZEND_THIS behave as if written
// there. PHP truthiness decides: "0", "" and [] store false, while "false" stores true.
void set_flag(INTERNAL_FUNCTION_PARAMETERS, const char *name, size_t len)
{
    zval *given;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ZVAL(given)
    ZEND_PARSE_PARAMETERS_END();
    zval value;
    ZVAL_BOOL(&value, zend_is_true(given));
    set_existing(Z_OBJ_P(ZEND_THIS), name, len, &value);
}

}  // namespace

// Gives the object an empty array of its own in place of the declared null, so getExtension()
// finds an array from the start.
void php_korvel_message_options_init(zend_object *options)
{
    zval extensions;
    array_init(&extensions);
    korvel::schema::set_own_slot(options, extensions_slot, &extensions);
}

// Creates the entry on first use: the first call with "php" stores a new KorvelPHPMessageOptions,
// and later calls return that same object, so settings made on it stay visible through
// $extensions.
ZEND_METHOD(KorvelMessageOptions, getExtension)
{
    zend_string *name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(name)
    ZEND_PARSE_PARAMETERS_END();

    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval *extensions = korvel::schema::own_slot(obj, extensions_slot);
    if (extensions) {
        ZVAL_DEREF(extensions);
        if (Z_TYPE_P(extensions) == IS_ARRAY) {
            zval *found = zend_hash_find(Z_ARRVAL_P(extensions), name);
            if (found) {
                RETURN_COPY_DEREF(found);
            }
        }
    }
    // Checked only after the lookup, so an entry a script has stored under another name is still
    // returned. The comparison is exact: "PHP" is refused.
    if (!zend_string_equals_literal(name, "php")) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                "%s extension does not support. now only supports php extension", ZSTR_VAL(name));
        RETURN_THROWS();
    }

    zval created;
    object_init_ex(&created, php_korvel_php_message_options_class_entry);
    if (!extensions || Z_TYPE_P(extensions) != IS_ARRAY) {
        // An options object made with `new` still has the declared default null: it starts an array here.
        zval table;
        array_init(&table);
        // A typed reference in the slot can refuse an array. The table is consumed even then,
        // which leaves only the new object to free.
        if (!korvel::schema::set_own_slot(obj, extensions_slot, &table)) {
            zval_ptr_dtor(&created);
            RETURN_THROWS();
        }
        // Read again because the old pointer is null when the slot was unset, and the array may
        // now sit behind a reference.
        extensions = korvel::schema::own_slot(obj, extensions_slot);
        ZVAL_DEREF(extensions);
    }
    // If a script holds a copy of the array, this splits it off first, so the new entry does not
    // appear in that copy.
    SEPARATE_ARRAY(extensions);
    // One reference goes to the table and one to the return value: the count rises from 1 to 2,
    // and RETURN_COPY_VALUE hands over the second without adding another.
    Z_ADDREF(created);
    zend_hash_update(Z_ARRVAL_P(extensions), name, &created);
    RETURN_COPY_VALUE(&created);
}

ZEND_METHOD(KorvelPHPMessageOptions, setUseSingleProperty)
{
    set_flag(INTERNAL_FUNCTION_PARAM_PASSTHRU, ZEND_STRL("use_single_property"));
}

ZEND_METHOD(KorvelPHPMessageOptions, setUseWakeupAndSleep)
{
    set_flag(INTERNAL_FUNCTION_PARAM_PASSTHRU, ZEND_STRL("use_wakeup_and_sleep"));
}

ZEND_METHOD(KorvelPHPMessageOptions, setProcessUnknownFields)
{
    set_flag(INTERNAL_FUNCTION_PARAM_PASSTHRU, ZEND_STRL("process_unknown_fields"));
}

ZEND_METHOD(KorvelPHPMessageOptions, setNativeValues)
{
    set_flag(INTERNAL_FUNCTION_PARAM_PASSTHRU, ZEND_STRL("native_values"));
}

ZEND_METHOD(KorvelPHPMessageOptions, setSinglePropertyName)
{
    zval *given;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ZVAL(given)
    ZEND_PARSE_PARAMETERS_END();

    // Other kinds of values are converted as PHP converts them to a string.
    zend_string *name = zval_try_get_string(given);
    // The conversion can run a __toString() that throws; the exception is then pending and the
    // property keeps its old value.
    if (!name) {
        RETURN_THROWS();
    }
    zval value;
    // The name ends at its first NUL byte: the five bytes "ab\0cd" are stored as "ab". The bytes
    // are copied, so the converted string can be released next.
    ZVAL_STRINGL(&value, ZSTR_VAL(name), strlen(ZSTR_VAL(name)));
    zend_string_release(name);
    set_existing(Z_OBJ_P(ZEND_THIS), ZEND_STRL("single_property_name"), &value);
}

void php_korvel_message_options_class_init()
{
    php_korvel_message_options_class_entry = register_class_KorvelMessageOptions();
    php_korvel_register_alias("Korvel\\MessageOptions", php_korvel_message_options_class_entry);
}

// Has to run before the first getExtension() that creates an entry, since object_init_ex needs
// this class entry.
void php_korvel_php_message_options_class_init()
{
    php_korvel_php_message_options_class_entry = register_class_KorvelPHPMessageOptions();
    php_korvel_register_alias("Korvel\\PHPMessageOptions", php_korvel_php_message_options_class_entry);
}
