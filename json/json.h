// What the JSON mapping offers the rest of the extension: printing a message as protobuf's canonical
// JSON, merging JSON text into a message, the per-type data both use, and the classes it registers.
#ifndef KORVEL_JSON_JSON_H
#define KORVEL_JSON_JSON_H

#include "common/engine.h"

struct php_korvel_scheme_container;
struct php_korvel_json_info;

// Print options (KorvelJson constants; the first two have the values of protobuf's PHP PrintOptions).
constexpr zend_long KORVEL_JSON_PRESERVE_PROTO_FIELD_NAMES = 1;  // proto field names, not lowerCamelCase
constexpr zend_long KORVEL_JSON_ENUMS_AS_INTS = 2;                // enum values as numbers
constexpr zend_long KORVEL_JSON_PRINT_DEFAULTS = 4;               // fields without a value too

extern zend_class_entry *php_korvel_json_exception_class_entry;
extern zend_class_entry *php_korvel_json_class_entry;

// Registers KorvelJsonException and KorvelJson (module start-up, after the codec's exceptions).
void php_korvel_json_class_init();
// Releases the JSON data of a container (nullptr is fine). Called when the container is released.
void php_korvel_json_info_release(php_korvel_json_info *info);
// Drops the request's type registry (request shutdown).
void php_korvel_json_request_shutdown();

// Prints obj (a message of the class `container` describes) as JSON. Returns the text (refcount 1, caller
// owns), or nullptr with an exception pending.
zend_string *php_korvel_json_print(zend_object *obj, php_korvel_scheme_container *container, zend_long options);

// Merges the JSON text into obj: fields it names replace singular values, append to repeated ones and
// merge into nested messages. On failure (exception pending, false returned) obj is unchanged.
bool php_korvel_json_merge(zend_object *obj, php_korvel_scheme_container *container, const char *json,
                           size_t len, bool ignore_unknown);

#endif
