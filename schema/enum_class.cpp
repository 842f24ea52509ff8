// The enum classes: value descriptors, their builder, the built enumeration, and KorvelEnum's static
// isValid()/getName() answered through the called class's getEnumDescriptor().
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/internal/props.h"
#include "schema/enum_arginfo.h"

// Builds name-to-number tables and answers static queries from them. The builder's addValue
// collects value descriptor objects under their names, and build turns them into a plain array of
// numbers on a new KorvelEnumDescriptor. isValid and getName both go through lookup_value, which
// calls getEnumDescriptor on the called class for each query and scans that array; no result is
// cached here. The `values` property thus holds objects in the builder but numbers in the
// descriptor.
zend_class_entry *php_korvel_enum_class_entry;
zend_class_entry *php_korvel_enum_descriptor_class_entry;
zend_class_entry *php_korvel_enum_value_descriptor_class_entry;
zend_class_entry *php_korvel_enum_descriptor_builder_class_entry;

namespace {

namespace keys = korvel::keys;
using korvel::schema::set_protected;

// The pointer leads into the object's storage and is null when the property is not found. Look it
// up again after anything that may run user code, which could replace the property.
zval *find_deref(zend_object *obj, const korvel::prop_key &key)
{
    zval *zv = korvel::prop_find(obj, key);
    if (zv) {
        ZVAL_DEREF(zv);
    }
    return zv;
}

// The value descriptor's name as an array key (a string; numeric names become integer keys, as PHP
// arrays store them). nullptr with an exception pending when the name cannot be read as a string.
zend_string *value_name(zend_object *value)
{
    zval *name = find_deref(value, keys::name);
    // Callers release the result in either case; the shared empty string is interned, so releasing
    // it does nothing.
    return name ? zval_try_get_string(name) : ZSTR_EMPTY_ALLOC();
}

// Calls getEnumDescriptor() on the called class. Returns false after throwing the RuntimeException the
// situation calls for; otherwise *out holds the KorvelEnumDescriptor (caller releases it).
bool fetch_enum_descriptor(zend_class_entry *scope, zval *out)
{
    ZVAL_UNDEF(out);
    // Function tables are keyed by lowercase names, hence the spelling. A class without the method
    // leaves fn null and ends in the first RuntimeException below.
    auto *fn = static_cast<zend_function *>(
        zend_hash_str_find_ptr(&scope->function_table, ZEND_STRL("getenumdescriptor")));
    if (fn && (fn->common.fn_flags & ZEND_ACC_ABSTRACT)) {
        // The engine's own refusal of a call to an abstract method (KorvelEnum::isValid() itself).
        zend_throw_error(nullptr, "Cannot call abstract method %s::%s()", ZSTR_VAL(fn->common.scope->name),
                         ZSTR_VAL(fn->common.function_name));
    } else if (fn) {
        // The null object with scope as called class makes this a static call, so `static` inside
        // the method means the enum class being queried.
        zend_call_known_function(fn, nullptr, scope, out, 0, nullptr, nullptr);
    }
    // An exception already pending, such as the abstract-method error above, is not lost: the
    // engine chains it as the previous one of the RuntimeException.
    if (Z_TYPE_P(out) == IS_UNDEF || EG(exception)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        zend_throw_exception(spl_ce_RuntimeException, "cannot call KorvelEnum::getEnumDescriptor.", 0);
        return false;
    }
    if (Z_TYPE_P(out) != IS_OBJECT || !instanceof_function(Z_OBJCE_P(out), php_korvel_enum_descriptor_class_entry)) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        zend_throw_exception(spl_ce_RuntimeException, "KorvelEnum::getEnumDescriptor returns unexpected value.", 0);
        return false;
    }
    return true;
}

// Finds the first entry of the enumeration whose number is `value`. Returns false with an exception
// pending when getEnumDescriptor() failed; otherwise *found tells whether an entry matched and *key_out
// (when given) receives its name.
bool lookup_value(INTERNAL_FUNCTION_PARAMETERS, zend_long value, bool *found, zval *key_out)
{
    *found = false;
    zval descriptor;
    // The called scope is the class named in the call, so a subclass that inherits isValid() is
    // asked for its own descriptor.
    if (!fetch_enum_descriptor(zend_get_called_scope(execute_data), &descriptor)) {
        return false;
    }
    zval *values = find_deref(Z_OBJ(descriptor), keys::values);
    if (values && Z_TYPE_P(values) == IS_ARRAY) {
        zval held;
        // The extra reference keeps the array alive during the loop, since converting an odd entry
        // to an integer can raise a warning and so run a user error handler.
        ZVAL_COPY(&held, values);
        zend_ulong index;
        zend_string *key;
        zval *number;
        ZEND_HASH_FOREACH_KEY_VAL(Z_ARRVAL(held), index, key, number) {
            // Entries are compared after conversion, so a stored "2" matches 2. With A and B both
            // at 1, the search stops at A if it was added first.
            if (zval_get_long(number) != value) {
                continue;
            }
            *found = true;
            if (key_out) {
                KORVEL_ENGINE_SHADOW_BEGIN
                if (key) {
                    ZVAL_STR_COPY(key_out, key);
                } else {
                    // A numeric name such as "5" is stored as integer key 5 and has no key string,
                    // so it is turned back into text.
                    ZVAL_STR(key_out, zend_long_to_str(static_cast<zend_long>(index)));
                }
                KORVEL_ENGINE_SHADOW_END
            }
            break;
        } ZEND_HASH_FOREACH_END();
        zval_ptr_dtor(&held);
    }
    // The name in key_out holds its own reference and outlives the descriptor. A `values` that is
    // missing or not an array counts as no match, not as a failure.
    zval_ptr_dtor(&descriptor);
    return true;
}

}  // namespace

ZEND_METHOD(KorvelEnum, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
}

ZEND_METHOD(KorvelEnum, isValid)
{
    zend_long value;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_LONG(value)
    ZEND_PARSE_PARAMETERS_END();

    bool found;
    if (!lookup_value(INTERNAL_FUNCTION_PARAM_PASSTHRU, value, &found, nullptr)) {
        RETURN_THROWS();
    }
    RETURN_BOOL(found);
}

ZEND_METHOD(KorvelEnum, getName)
{
    zend_long value;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_LONG(value)
    ZEND_PARSE_PARAMETERS_END();

    bool found;
    zval name;
    ZVAL_UNDEF(&name);
    if (!lookup_value(INTERNAL_FUNCTION_PARAM_PASSTHRU, value, &found, &name)) {
        RETURN_THROWS();
    }
    if (!found) {
        // An unknown number gives false rather than an exception.
        RETURN_FALSE;
    }
    // Hands over the reference taken in lookup_value without adding another.
    RETURN_COPY_VALUE(&name);
}

ZEND_METHOD(KorvelEnumDescriptor, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
}

ZEND_METHOD(KorvelEnumValueDescriptor, __construct)
{
    HashTable *params;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_ARRAY_HT(params)
    ZEND_PARSE_PARAMETERS_END();

    zval *name = zend_hash_str_find_deref(params, ZEND_STRL("name"));
    zval *value = zend_hash_str_find_deref(params, ZEND_STRL("value"));
    // Only a missing key is refused. A null value or an unexpected type passes here, and the name
    // is not converted to a string until value_name reads it.
    if (!name || !value) {
        zend_throw_exception(spl_ce_InvalidArgumentException, "expects `name` and `value` key", 0);
        RETURN_THROWS();
    }
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    zval copy;
    // Adds a reference for set_protected to take; it is not released here afterwards.
    ZVAL_COPY(&copy, name);
    if (!set_protected(obj, keys::name, &copy)) {
        RETURN_THROWS();
    }
    ZVAL_COPY(&copy, value);
    set_protected(obj, keys::value, &copy);
}

ZEND_METHOD(KorvelEnumDescriptorBuilder, __construct)
{
    ZEND_PARSE_PARAMETERS_NONE();
    // Calling the constructor again replaces the collected values with an empty array.
    zval values;
    array_init(&values);
    set_protected(Z_OBJ_P(ZEND_THIS), keys::values, &values);
}

ZEND_METHOD(KorvelEnumDescriptorBuilder, addValue)
{
    zend_object *value;
    bool force_add = false;
    ZEND_PARSE_PARAMETERS_START(1, 2)
        Z_PARAM_OBJ_OF_CLASS(value, php_korvel_enum_value_descriptor_class_entry)
        Z_PARAM_OPTIONAL
        Z_PARAM_BOOL(force_add)
    ZEND_PARSE_PARAMETERS_END();

    zend_object *builder = Z_OBJ_P(ZEND_THIS);
    if (!find_deref(builder, keys::values)) {
        return;
    }
    zend_string *name = value_name(value);
    if (!name) {
        RETURN_THROWS();
    }
    // Looked up again: converting the name may have run user code.
    zval *values = find_deref(builder, keys::values);
    if (!values || Z_TYPE_P(values) != IS_ARRAY) {
        zend_string_release(name);
        return;
    }
    // The symtable calls treat "5" and 5 as the same key, in line with the update below. With
    // force_add a duplicate is dropped quietly: the first entry stays and the new object is not
    // stored.
    if (zend_symtable_exists(Z_ARRVAL_P(values), name)) {
        if (!force_add) {
            zend_throw_exception_ex(spl_ce_RuntimeException, 0, "name `%s` has already registered.", ZSTR_VAL(name));
        }
        zend_string_release(name);
        return;
    }
    // The array may be shared with a copy held elsewhere, so it is separated before the write to
    // leave that copy unchanged.
    SEPARATE_ARRAY(values);
    zval entry;
    ZVAL_OBJ_COPY(&entry, value);
    zend_symtable_update(Z_ARRVAL_P(values), name, &entry);
    zend_string_release(name);
}

ZEND_METHOD(KorvelEnumDescriptorBuilder, build)
{
    ZEND_PARSE_PARAMETERS_NONE();

    zval list;
    array_init(&list);
    zval *values = find_deref(Z_OBJ_P(ZEND_THIS), keys::values);
    if (values && Z_TYPE_P(values) == IS_ARRAY) {
        zval held;
        // Reading a name can run user code that calls addValue() on this builder; the held copy
        // keeps the loop on the array it started with.
        ZVAL_COPY(&held, values);
        zval *entry;
        ZEND_HASH_FOREACH_VAL(Z_ARRVAL(held), entry) {
            ZVAL_DEREF(entry);
            if (Z_TYPE_P(entry) != IS_OBJECT) {
                continue;
            }
            // The name is read afresh, so the result uses its present text and not the key from
            // addValue(). If two entries now share a name, the later number replaces the earlier
            // one.
            zend_string *name = value_name(Z_OBJ_P(entry));
            if (!name) {
                break;
            }
            zval *number = find_deref(Z_OBJ_P(entry), keys::value);
            zval copy;
            if (number) {
                ZVAL_COPY(&copy, number);
            } else {
                // A null stored here counts as 0 when lookup_value converts it.
                ZVAL_NULL(&copy);
            }
            zend_symtable_update(Z_ARRVAL(list), name, &copy);
            zend_string_release(name);
        } ZEND_HASH_FOREACH_END();
        zval_ptr_dtor(&held);
        // Reached after a failed name conversion too, once the held array is released. The partial
        // list is freed and no descriptor is returned.
        if (EG(exception)) {
            zval_ptr_dtor(&list);
            RETURN_THROWS();
        }
    }

    // object_init_ex runs no constructor, so the private one is no obstacle. The list then passes
    // to set_protected and is not released here.
    object_init_ex(return_value, php_korvel_enum_descriptor_class_entry);
    set_protected(Z_OBJ_P(return_value), keys::values, &list);
}

// The describable interface must be registered before this runs. The entries set here are also
// used at run time, to check the argument of addValue() and the result of getEnumDescriptor().
void php_korvel_enum_classes_init()
{
    php_korvel_enum_class_entry = register_class_KorvelEnum(php_korvel_enum_describable_class_entry);
    php_korvel_register_alias("Korvel\\Enum", php_korvel_enum_class_entry);
    php_korvel_enum_descriptor_class_entry = register_class_KorvelEnumDescriptor();
    php_korvel_register_alias("Korvel\\EnumDescriptor", php_korvel_enum_descriptor_class_entry);
    php_korvel_enum_value_descriptor_class_entry = register_class_KorvelEnumValueDescriptor();
    php_korvel_register_alias("Korvel\\EnumValueDescriptor", php_korvel_enum_value_descriptor_class_entry);
    php_korvel_enum_descriptor_builder_class_entry = register_class_KorvelEnumDescriptorBuilder();
    php_korvel_register_alias("Korvel\\EnumDescriptorBuilder", php_korvel_enum_descriptor_builder_class_entry);
}
