// The module entry: settings, per-request caches, class registration and the information-page block.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "json/json.h"
#include "module/korvel_arginfo.h"
extern "C" {
#include "zend_observer.h"
}

ZEND_DECLARE_MODULE_GLOBALS(korvel)

zend_class_entry *php_korvel_class_entry;
zend_class_entry *php_korvel_invalid_byte_sequence_exception_class_entry;
zend_class_entry *php_korvel_invalid_protocol_buffer_exception_class_entry;
zend_class_entry *php_korvel_uninitialized_message_exception_class_entry;
zend_class_entry *php_korvel_describable_class_entry;
zend_class_entry *php_korvel_enum_describable_class_entry;

PHP_INI_BEGIN()
    STD_PHP_INI_BOOLEAN("korvel.strict_mode", "1", PHP_INI_ALL, OnUpdateLong, strict_mode,
                        zend_korvel_globals, korvel_globals)
    STD_PHP_INI_BOOLEAN("korvel.validate_string", "1", PHP_INI_ALL, OnUpdateLong, validate_string,
                        zend_korvel_globals, korvel_globals)
PHP_INI_END()

void php_korvel_register_alias(const char *alias, zend_class_entry *ce)
{
    zend_register_class_alias_ex(alias, strlen(alias), ce, true);
}

void php_korvel_facade_class_init()
{
    php_korvel_class_entry = register_class_Korvel();
}

void php_korvel_exceptions_class_init()
{
    php_korvel_invalid_byte_sequence_exception_class_entry =
        register_class_KorvelInvalidByteSequenceException(zend_ce_exception);
    php_korvel_register_alias("Korvel\\InvalidByteSequenceException",
                              php_korvel_invalid_byte_sequence_exception_class_entry);
    php_korvel_invalid_protocol_buffer_exception_class_entry =
        register_class_KorvelInvalidProtocolBufferException(zend_ce_exception);
    php_korvel_register_alias("Korvel\\InvalidProtocolBufferException",
                              php_korvel_invalid_protocol_buffer_exception_class_entry);
    php_korvel_uninitialized_message_exception_class_entry =
        register_class_KorvelUninitializedMessageException(zend_ce_exception);
    php_korvel_register_alias("Korvel\\UninitializedMessageException",
                              php_korvel_uninitialized_message_exception_class_entry);
}

void php_korvel_exception_set_position(zend_object *ex, zend_long offset, zend_long field_number)
{
    zend_class_entry *ce = php_korvel_invalid_protocol_buffer_exception_class_entry;
    zend_update_property_long(ce, ex, "offset", sizeof("offset") - 1, offset);
    zend_update_property_long(ce, ex, "fieldNumber", sizeof("fieldNumber") - 1, field_number);
}

static zend_long exception_position_property(zend_object *ex, const char *name, size_t len)
{
    zval rv;
    zval *v = zend_read_property(php_korvel_invalid_protocol_buffer_exception_class_entry, ex, name, len, 1, &rv);
    return zval_get_long(v);
}

ZEND_METHOD(KorvelInvalidProtocolBufferException, getOffset)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(exception_position_property(Z_OBJ_P(ZEND_THIS), "offset", sizeof("offset") - 1));
}

ZEND_METHOD(KorvelInvalidProtocolBufferException, getFieldNumber)
{
    ZEND_PARSE_PARAMETERS_NONE();
    RETURN_LONG(exception_position_property(Z_OBJ_P(ZEND_THIS), "fieldNumber", sizeof("fieldNumber") - 1));
}

void php_korvel_describable_class_init()
{
    php_korvel_describable_class_entry = register_class_KorvelDescribable();
    php_korvel_register_alias("Korvel\\Describable", php_korvel_describable_class_entry);
    php_korvel_enum_describable_class_entry = register_class_KorvelEnumDescribable();
    php_korvel_register_alias("Korvel\\EnumDescribable", php_korvel_enum_describable_class_entry);
}

// ---- nesting counters per fiber ----
// The nesting counters (construct_depth, describe_depth) count the calls in progress on one call chain.
// A fiber suspended inside a nested constructor or a getDescriptor() keeps its calls in progress, so each
// fiber (the main one included) has counters of its own: at every switch the leaving fiber's values are
// put aside, keyed by its context, and the entering fiber's are taken back (zero for a new fiber).

static zend_ulong fiber_key(const zend_fiber_context *context)
{
    return static_cast<zend_ulong>(reinterpret_cast<uintptr_t>(context));
}

static void fiber_depth_switch(zend_fiber_context *from, zend_fiber_context *to)
{
    if (!KORVEL_G(fiber_depths_on)) {
        return;  // request shutdown: the counters start afresh with the next request
    }
    HashTable *saved = KORVEL_G(fiber_depths);
    if (KORVEL_G(construct_depth) || KORVEL_G(describe_depth)) {
        if (!saved) {
            ALLOC_HASHTABLE(saved);
            zend_hash_init(saved, 8, nullptr, nullptr, 0);
            KORVEL_G(fiber_depths) = saved;
        }
        zval both;
        ZVAL_LONG(&both, (static_cast<zend_long>(KORVEL_G(construct_depth)) << 32) |
                             static_cast<uint32_t>(KORVEL_G(describe_depth)));
        zend_hash_index_update(saved, fiber_key(from), &both);
    } else if (saved) {
        zend_hash_index_del(saved, fiber_key(from));
    }
    KORVEL_G(construct_depth) = 0;
    KORVEL_G(describe_depth) = 0;
    zval *found = saved ? zend_hash_index_find(saved, fiber_key(to)) : nullptr;
    if (found) {
        KORVEL_G(construct_depth) = static_cast<int>(Z_LVAL_P(found) >> 32);
        KORVEL_G(describe_depth) = static_cast<int>(static_cast<uint32_t>(Z_LVAL_P(found)));
        zend_hash_index_del(saved, fiber_key(to));
    }
}

static void fiber_depth_destroy(zend_fiber_context *context)
{
    if (KORVEL_G(fiber_depths_on) && KORVEL_G(fiber_depths)) {
        zend_hash_index_del(KORVEL_G(fiber_depths), fiber_key(context));
    }
}

// The engine's macro names the parameter after the globals it fills, which a build without thread safety
// also declares as a variable.
KORVEL_ENGINE_SHADOW_BEGIN
static PHP_GINIT_FUNCTION(korvel)
{
#if defined(ZTS) && defined(COMPILE_DL_KORVEL)
    ZEND_TSRMLS_CACHE_UPDATE();
#endif
    memset(korvel_globals, 0, sizeof(*korvel_globals));
}
KORVEL_ENGINE_SHADOW_END

static PHP_MINIT_FUNCTION(korvel)
{
    REGISTER_INI_ENTRIES();
    korvel::keys_startup();
    zend_observer_fiber_switch_register(fiber_depth_switch);
    zend_observer_fiber_destroy_register(fiber_depth_destroy);

    php_korvel_facade_class_init();
    php_korvel_exceptions_class_init();
    php_korvel_json_class_init();
    php_korvel_descriptor_class_init();
    php_korvel_field_descriptor_class_init();
    php_korvel_describable_class_init();
    php_korvel_message_class_init();
    php_korvel_message_options_class_init();
    php_korvel_enum_classes_init();
    php_korvel_php_message_options_class_init();
    php_korvel_descriptor_builder_class_init();
    php_korvel_unknown_field_class_init();
    php_korvel_unknown_field_set_class_init();
    php_korvel_helper_class_init();
    php_korvel_extension_registry_class_init();
    php_korvel_check_class_init();
    php_korvel_repeated_view_class_init();
    return SUCCESS;
}

static PHP_MSHUTDOWN_FUNCTION(korvel)
{
    UNREGISTER_INI_ENTRIES();
    return SUCCESS;
}

static PHP_RINIT_FUNCTION(korvel)
{
#if defined(ZTS) && defined(COMPILE_DL_KORVEL)
    ZEND_TSRMLS_CACHE_UPDATE();
#endif
    KORVEL_G(scheme_cache) = nullptr;
    KORVEL_G(class_cache) = nullptr;
    KORVEL_G(extension_registry) = nullptr;
    memset(KORVEL_G(class_containers), 0, sizeof(KORVEL_G(class_containers)));
    memset(KORVEL_G(name_hits), 0, sizeof(KORVEL_G(name_hits)));
    // The settings keep the values php.ini or -d gave them: the engine puts back what ini_set() changed at
    // the end of each request.
    // A fatal error inside a nested constructor or a getDescriptor() ends the request before the depth
    // counters are lowered again: each request starts them afresh.
    KORVEL_G(construct_depth) = 0;
    KORVEL_G(describe_depth) = 0;
    KORVEL_G(decode_error) = nullptr;
    KORVEL_G(decode_failed_at) = nullptr;
    KORVEL_G(fiber_depths) = nullptr;
    KORVEL_G(fiber_depths_on) = true;
    php_korvel_repeated_view_request_startup();
    // KorvelMessage implements JsonSerializable from module start-up on: the interface is part of every
    // PHP 8 engine, so there is nothing left to add per request.
    ALLOC_HASHTABLE(KORVEL_G(scheme_cache));
    zend_hash_init(KORVEL_G(scheme_cache), 8, nullptr, nullptr, 0);
    ALLOC_HASHTABLE(KORVEL_G(class_cache));
    zend_hash_init(KORVEL_G(class_cache), 8, nullptr, nullptr, 0);
    ALLOC_HASHTABLE(KORVEL_G(owned_containers));
    zend_hash_init(KORVEL_G(owned_containers), 8, nullptr, nullptr, 0);
    return SUCCESS;
}

static PHP_RSHUTDOWN_FUNCTION(korvel)
{
    php_korvel_json_request_shutdown();
    php_korvel_repeated_view_request_shutdown();
    // Fibers still alive are destroyed after this hook: from here on their switches leave the counters alone.
    KORVEL_G(fiber_depths_on) = false;
    if (KORVEL_G(fiber_depths)) {
        zend_hash_destroy(KORVEL_G(fiber_depths));
        FREE_HASHTABLE(KORVEL_G(fiber_depths));
        KORVEL_G(fiber_depths) = nullptr;
    }
    memset(KORVEL_G(class_containers), 0, sizeof(KORVEL_G(class_containers)));
    memset(KORVEL_G(name_hits), 0, sizeof(KORVEL_G(name_hits)));
    // The scheme cache may list one container under several keys; owned_containers lists each once.
    zend_try {
        if (KORVEL_G(owned_containers)) {
            HashTable *owned = KORVEL_G(owned_containers);
            KORVEL_G(owned_containers) = nullptr;
            void *ptr;
            ZEND_HASH_FOREACH_PTR(owned, ptr) {
                php_korvel_scheme_container_release(static_cast<php_korvel_scheme_container *>(ptr));
            } ZEND_HASH_FOREACH_END();
            zend_hash_destroy(owned);
            FREE_HASHTABLE(owned);
        }
        if (KORVEL_G(scheme_cache)) {
            zend_hash_destroy(KORVEL_G(scheme_cache));
            FREE_HASHTABLE(KORVEL_G(scheme_cache));
            KORVEL_G(scheme_cache) = nullptr;
        }
    } zend_catch {
        KORVEL_G(owned_containers) = nullptr;
        KORVEL_G(scheme_cache) = nullptr;
    } zend_end_try();

    zend_try {
        if (KORVEL_G(class_cache)) {
            zend_hash_destroy(KORVEL_G(class_cache));
            FREE_HASHTABLE(KORVEL_G(class_cache));
            KORVEL_G(class_cache) = nullptr;
        }
    } zend_catch {
        KORVEL_G(class_cache) = nullptr;
    } zend_end_try();

    if (KORVEL_G(extension_registry)) {
        zval *registry = KORVEL_G(extension_registry);
        KORVEL_G(extension_registry) = nullptr;
        zval_ptr_dtor(registry);
        efree(registry);
    }
    return SUCCESS;
}

static PHP_MINFO_FUNCTION(korvel)
{
    php_printf("PHP Korvel Extension\n");
    php_info_print_table_start();
    php_info_print_table_header(2, "Korvel Support", "enabled");
    php_info_print_table_row(2, "Version", PHP_KORVEL_VERSION);
    php_info_print_table_end();
}

extern "C" {
zend_module_entry korvel_module_entry = {
    STANDARD_MODULE_HEADER,
    "korvel",
    nullptr,
    PHP_MINIT(korvel),
    PHP_MSHUTDOWN(korvel),
    PHP_RINIT(korvel),
    PHP_RSHUTDOWN(korvel),
    PHP_MINFO(korvel),
    PHP_KORVEL_VERSION,
    PHP_MODULE_GLOBALS(korvel),
    PHP_GINIT(korvel),
    nullptr,
    nullptr,
    STANDARD_MODULE_PROPERTIES_EX
};

#ifdef COMPILE_DL_KORVEL
#ifdef ZTS
ZEND_TSRMLS_CACHE_DEFINE()
#endif
ZEND_GET_MODULE(korvel)
#endif
}
