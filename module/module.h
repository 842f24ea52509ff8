// The module's globals and the class-entry handles that the other subsystems use.
#ifndef KORVEL_MODULE_MODULE_H
#define KORVEL_MODULE_MODULE_H

#include "common/engine.h"

#define PHP_KORVEL_VERSION "0.2.4"

struct php_korvel_scheme_container;
struct php_korvel_scheme;

extern "C" {
extern zend_module_entry korvel_module_entry;
}

ZEND_BEGIN_MODULE_GLOBALS(korvel)
    HashTable *scheme_cache;        // class name -> php_korvel_scheme_container* (per request)
    HashTable *class_cache;         // class name -> zend_class_entry* (per request, decode entry only)
    zval *extension_registry;       // the request's KorvelExtensionRegistry, or nullptr
    zend_long strict_mode;
    zend_long validate_string;
    HashTable *owned_containers;    // every container the scheme cache owns, once each (per request)
    uint64_t message_serial;        // numbers message objects so weak back-references can tell them apart
    int construct_depth;            // nesting of messages built from arrays through their constructors
    int describe_depth;             // nesting of getDescriptor() calls in progress (per request)
    // The two counters above belong to the running fiber; those of suspended fibers are kept here, by
    // fiber context (see module/korvel.cpp). nullptr until a fiber leaves with a count in progress.
    HashTable *fiber_depths;
    bool fiber_depths_on;           // false outside a request's lifetime
    zend_object *decode_error;      // the exception the decoder threw as its own report of the input
    // Where the running decode failed: the tag of the failing field in the innermost message, and its
    // number (-1: the tag could not be read). nullptr until a failure; set once per top-level decode.
    const char *decode_failed_at;
    zend_long decode_failed_number;
    // Containers of recently used classes, by class entry (per request; see
    // php_korvel_get_scheme_container_for).
    struct {
        zend_class_entry *ce;
        php_korvel_scheme_container *container;
    } class_containers[16];
    // Repeated and map views that nobody holds any more, kept for the next getter call (see
    // message/repeated_view.cpp); each holds one reference. Per request.
    zend_object *spare_views[8];
    uint32_t spare_view_count;
    // Field names that get() was last given as interned strings (literals in PHP code), by container,
    // with the scheme found for them (see message/accessors.cpp). Per request.
    struct {
        php_korvel_scheme_container *container;
        zend_string *name;
        php_korvel_scheme *schemes;  // the container's scheme array and size when the entry was made
        int32_t size;
        int32_t index;
    } name_hits[64];
ZEND_END_MODULE_GLOBALS(korvel)

ZEND_EXTERN_MODULE_GLOBALS(korvel)
#define KORVEL_G(v) ZEND_MODULE_GLOBALS_ACCESSOR(korvel, v)

// The entry of KORVEL_G(class_containers) where the container of class ce is kept.
static inline auto &php_korvel_class_container_entry(zend_class_entry *ce)
{
    constexpr size_t slots = sizeof(KORVEL_G(class_containers)) / sizeof(KORVEL_G(class_containers)[0]);
    return KORVEL_G(class_containers)[(reinterpret_cast<uintptr_t>(ce) >> 6) & (slots - 1)];
}

// The container of ce when the cache of recently used classes holds it, else nullptr; runs no code.
// Inline for the encoder's nested messages; php_korvel_get_scheme_container_for fills the cache.
static inline php_korvel_scheme_container *php_korvel_cached_container_inline(zend_class_entry *ce)
{
    auto &entry = php_korvel_class_container_entry(ce);
    return EXPECTED(entry.ce == ce) ? entry.container : nullptr;
}

#if defined(ZTS) && defined(COMPILE_DL_KORVEL)
ZEND_TSRMLS_CACHE_EXTERN()
#endif

extern zend_class_entry *php_korvel_class_entry;
extern zend_class_entry *php_korvel_invalid_byte_sequence_exception_class_entry;
extern zend_class_entry *php_korvel_invalid_protocol_buffer_exception_class_entry;
extern zend_class_entry *php_korvel_uninitialized_message_exception_class_entry;
extern zend_class_entry *php_korvel_descriptor_class_entry;
extern zend_class_entry *php_korvel_field_descriptor_class_entry;
extern zend_class_entry *php_korvel_describable_class_entry;
extern zend_class_entry *php_korvel_enum_describable_class_entry;
extern zend_class_entry *php_korvel_message_class_entry;
extern zend_class_entry *php_korvel_message_options_class_entry;
extern zend_class_entry *php_korvel_enum_class_entry;
extern zend_class_entry *php_korvel_enum_descriptor_class_entry;
extern zend_class_entry *php_korvel_enum_value_descriptor_class_entry;
extern zend_class_entry *php_korvel_enum_descriptor_builder_class_entry;
extern zend_class_entry *php_korvel_php_message_options_class_entry;
extern zend_class_entry *php_korvel_descriptor_builder_class_entry;
extern zend_class_entry *php_korvel_unknown_field_class_entry;
extern zend_class_entry *php_korvel_unknown_field_set_class_entry;
extern zend_class_entry *php_korvel_helper_class_entry;
extern zend_class_entry *php_korvel_extension_registry_class_entry;

// Registers a namespaced alias ("Korvel\\Descriptor") for a class.
void php_korvel_register_alias(const char *alias, zend_class_entry *ce);

// Class registration hooks, one per class file, called in registration order at module start-up.
void php_korvel_facade_class_init();
void php_korvel_exceptions_class_init();
// Records on a KorvelInvalidProtocolBufferException where in the input a decode failed (its getOffset()
// and getFieldNumber()); ex is any object of that class.
void php_korvel_exception_set_position(zend_object *ex, zend_long offset, zend_long field_number);
void php_korvel_descriptor_class_init();
void php_korvel_field_descriptor_class_init();
void php_korvel_describable_class_init();
void php_korvel_message_class_init();
void php_korvel_message_options_class_init();
void php_korvel_enum_classes_init();           // KorvelEnum, KorvelEnumDescriptor, value descriptor, builder
void php_korvel_php_message_options_class_init();
void php_korvel_descriptor_builder_class_init();
void php_korvel_unknown_field_class_init();
void php_korvel_unknown_field_set_class_init();
void php_korvel_helper_class_init();
void php_korvel_extension_registry_class_init();
void php_korvel_check_class_init();
void php_korvel_repeated_view_class_init();
// Per request: the spare views start empty and are released at the end.
void php_korvel_repeated_view_request_startup();
void php_korvel_repeated_view_request_shutdown();

#endif
