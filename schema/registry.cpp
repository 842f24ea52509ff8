// The per-request scheme registry (class name -> compiled container) and initial property values.
#include "schema/schema.h"
#include "common/common.h"
#include "module/module.h"
#include "message/message.h"

const char php_korvel_msg_class_not_found[] =
    "class %s not found: check its name and namespace, and that an autoloader can load it";
const char php_korvel_msg_not_a_message_class[] =
    "%s is not a message class: it has no static getDescriptor(). A message class extends KorvelMessage and "
    "returns its KorvelDescriptor from getDescriptor()";

// getDescriptor() gave something else than a KorvelDescriptor: the report callers match on, with an
// explanation of what to return as its previous exception.
static ZEND_COLD void throw_unexpected_descriptor(const char *class_name, zval *returned)
{
    if (Z_TYPE_P(returned) == IS_OBJECT && instanceof_function(Z_OBJCE_P(returned),
                                                                php_korvel_descriptor_builder_class_entry)) {
        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                "%s::getDescriptor() returned its KorvelDescriptorBuilder: return $builder->build()",
                                class_name);
    } else {
        zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                "%s::getDescriptor() returned %s; it must return the KorvelDescriptor that "
                                "KorvelDescriptorBuilder::build() makes",
                                class_name, Z_TYPE_P(returned) == IS_OBJECT ? ZSTR_VAL(Z_OBJCE_P(returned)->name)
                                                                            : zend_zval_type_name(returned));
    }
    zend_throw_exception(php_korvel_invalid_protocol_buffer_exception_class_entry,
                         "getDescriptor returns unexpected class", 0);
}

static void registry_adopt(php_korvel_scheme_container *container)
{
    if (!container->owned_by_registry) {
        container->owned_by_registry = 1;
        zend_hash_next_index_insert_ptr(KORVEL_G(owned_containers), container);
    }
}

// Runs the getDescriptor() of ce and registers its container under `key`, the class name as the caller
// asked for it (hash computed on the way). 0 and *out on success; 1 with an exception pending.
static int describe_class(zend_class_entry *ce, zend_string *key, php_korvel_scheme_container **out)
{
    HashTable *cache = KORVEL_G(scheme_cache);
    const char *name = ZSTR_VAL(key);
    auto *fn = static_cast<zend_function *>(zend_hash_find_ptr(&ce->function_table, korvel::keys::lc_getdescriptor));
    zval retval;
    ZVAL_UNDEF(&retval);
    if (fn && !(fn->common.fn_flags & ZEND_ACC_ABSTRACT)) {
        // A getDescriptor() that uses a message of its own class (or of a class whose getDescriptor()
        // uses it) before it returns asks for its own descriptor again: bounded like every other
        // recursion of the extension, instead of running until the stack overflows.
        if (KORVEL_G(describe_depth) >= KORVEL_MAX_DEPTH) {
            zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                    "message nesting exceeds the limit of %d levels", KORVEL_MAX_DEPTH);
            return 1;
        }
        KORVEL_G(describe_depth)++;
        zend_call_known_function(fn, nullptr, ce, &retval, 0, nullptr, nullptr);
        KORVEL_G(describe_depth)--;
    }
    if (Z_TYPE(retval) == IS_UNDEF || EG(exception)) {
        // What getDescriptor() threw (a class its builder cannot find, ...) reaches the caller as it is.
        zval_ptr_dtor(&retval);
        if (!EG(exception)) {
            zend_throw_exception_ex(spl_ce_RuntimeException, 0, php_korvel_msg_not_a_message_class, name);
        }
        return 1;
    }

    if (Z_TYPE(retval) == IS_ARRAY) {
        zval_ptr_dtor(&retval);
        zend_throw_exception_ex(spl_ce_RuntimeException, 0,
                                "%s::getDescriptor() returned an array: describe the type with a "
                                "KorvelDescriptorBuilder and return $builder->build()",
                                name);
        return 1;
    }
    if (Z_TYPE(retval) != IS_OBJECT || Z_OBJCE(retval) != php_korvel_descriptor_class_entry) {
        throw_unexpected_descriptor(name, &retval);
        zval_ptr_dtor(&retval);
        return 1;
    }

    php_korvel_descriptor *descriptor = php_korvel_descriptor_from_obj(Z_OBJ(retval));
    php_korvel_scheme_container *container = descriptor->container;
    // getDescriptor() may itself have registered this key (re-entrant use): the first registration stays.
    auto *existing = static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(cache, key));
    if (existing) {
        container = existing;
    } else {
        zend_hash_add_new_ptr(cache, key, container);
        descriptor->container_taken = 1;
        registry_adopt(container);
    }
    zval_ptr_dtor(&retval);
    *out = container;
    return 0;
}

// The registry entry of the class named `name` (a string of the caller's): looked up, else the class is
// found (autoloaded) and described.
static int get_by_name(zend_string *name, php_korvel_scheme_container **out)
{
    auto *found = static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(KORVEL_G(scheme_cache), name));
    if (EXPECTED(found)) {
        *out = found;
        return 0;
    }
    zend_class_entry *ce = zend_lookup_class(name);
    if (!ce) {
        if (!EG(exception)) {
            zend_throw_exception_ex(spl_ce_RuntimeException, 0, php_korvel_msg_class_not_found, ZSTR_VAL(name));
        }
        return 1;
    }
    return describe_class(ce, name, out);
}

int php_korvel_get_scheme_container(const char *name, size_t name_len, int throws,
                                    php_korvel_scheme_container **out)
{
    (void)throws;  // accepted for the callers' sake; the registry behaves alike for every value
    auto *found = static_cast<php_korvel_scheme_container *>(
        zend_hash_str_find_ptr(KORVEL_G(scheme_cache), name, name_len));
    if (EXPECTED(found)) {
        *out = found;
        return 0;
    }
    zend_string *class_name = zend_string_init(name, name_len, 0);
    int status = get_by_name(class_name, out);
    zend_string_release(class_name);
    return status;
}

int php_korvel_get_scheme_container_ex(zend_string *name, php_korvel_scheme_container **out)
{
    return get_by_name(name, out);
}

static inline auto &class_container_entry(zend_class_entry *ce)
{
    return php_korvel_class_container_entry(ce);
}

php_korvel_scheme_container *php_korvel_cached_scheme_container(zend_class_entry *ce)
{
    auto &entry = class_container_entry(ce);
    return entry.ce == ce ? entry.container : nullptr;
}

int php_korvel_get_scheme_container_for(zend_class_entry *ce, php_korvel_scheme_container **out)
{
    auto &entry = class_container_entry(ce);
    if (EXPECTED(entry.ce == ce)) {
        *out = entry.container;
        return 0;
    }
    // The class is at hand: the registry is asked under its name without looking the class up again.
    auto *found = static_cast<php_korvel_scheme_container *>(zend_hash_find_ptr(KORVEL_G(scheme_cache), ce->name));
    int status = 0;
    if (found) {
        *out = found;
    } else {
        status = describe_class(ce, ce->name, out);
    }
    if (status == 0) {
        entry.ce = ce;
        entry.container = *out;
    }
    return status;
}

static bool write_initial(zend_object *object, uint32_t slot, zend_property_info *info, zend_string *name,
                          zval *value)
{
    if (slot) {
        zval *current = OBJ_PROP(object, slot);
        if (!info && (Z_TYPE_P(value) == IS_NULL || Z_TYPE_P(value) == IS_ARRAY) &&
            Z_TYPE_INFO_P(current) == Z_TYPE_INFO_P(value) &&
            (Z_TYPE_P(value) == IS_NULL || Z_ARR_P(current) == Z_ARR_P(value))) {
            // The class default already put this very value (null, or the shared empty array) in the
            // untyped slot: writing it again would change nothing.
            return true;
        }
        if (info && Z_TYPE_P(value) == IS_NULL && ZEND_TYPE_IS_SET(info->type) &&
            !ZEND_TYPE_ALLOW_NULL(info->type)) {
            // A typed property that cannot hold null stays uninitialised: the field is "not stored"
            // until a value arrives.
            return true;
        }
        return korvel::slot_assign(OBJ_PROP(object, slot), info, value);
    }
    // Not declared: written as the engine writes any undeclared property from the class's own scope.
    zend_update_property_ex(object->ce, object, name, value);
    zval_ptr_dtor(value);
    return !EG(exception);
}

// A copy of the message `given` (a field's default) held by `holder`. False with an exception pending
// when the copy failed (a throwing __clone).
static bool default_copy(zval *out, zend_object *given, zend_object *holder)
{
    GC_ADDREF(given);
    zend_object *copy = given->handlers->clone_obj(given);
    OBJ_RELEASE(given);
    if (EG(exception)) {
        OBJ_RELEASE(copy);
        return false;
    }
    php_korvel_message_set_holder(copy, holder);
    ZVAL_OBJ(out, copy);
    return true;
}

int php_korvel_properties_init_with(zend_object *object, php_korvel_scheme_container *container)
{
    php_korvel_container_bind(container, object->ce);
    zval value;
    if (container->use_single_property > 0) {
        ZVAL_EMPTY_ARRAY(&value);
        return write_initial(object, container->single_slot, container->single_slot_info,
                             container->single_property_name, &value) ? 0 : 1;
    }
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_scheme *scheme = &container->scheme[i];
        if (scheme->is_extension) {
            // Extension values live under their protected key in the dynamic property table.
            ZVAL_NULL(&value);
            zend_hash_update(korvel::dynamic_properties(object), scheme->mangled_name, &value);
            continue;
        }
        if (scheme->repeated > 0) {
            ZVAL_EMPTY_ARRAY(&value);
        } else if (Z_TYPE(scheme->default_value) == IS_OBJECT &&
                   php_korvel_is_message(Z_OBJ(scheme->default_value))) {
            // A message default is copied for each message, so that a change through one message does
            // not show in every other, and the copy knows its holder. The clone may run __clone(), which
            // may register extensions (moving the schemes and unbinding the slots): look again after it.
            if (!default_copy(&value, Z_OBJ(scheme->default_value), object)) {
                return 1;
            }
            php_korvel_container_bind(container, object->ce);
            if (i >= container->size) {
                zval_ptr_dtor(&value);
                break;
            }
            scheme = &container->scheme[i];
        } else if (Z_TYPE(scheme->default_value) != IS_NULL) {
            ZVAL_COPY(&value, &scheme->default_value);
        } else {
            ZVAL_NULL(&value);
        }
        if (!write_initial(object, scheme->slot, scheme->slot_info, scheme->original_name, &value)) {
            return 1;
        }
    }
    return 0;
}

int php_korvel_properties_init(zend_object *object, zend_class_entry *ce)
{
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(ce, &container)) {
        return 1;
    }
    return php_korvel_properties_init_with(object, container);
}
