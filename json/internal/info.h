// The per-type data of the JSON mapping and the error path, shared by json/json_info.cpp,
// json/json_print.cpp, json/json_parse.cpp and json/json_wkt.cpp.
#ifndef KORVEL_JSON_INTERNAL_INFO_H
#define KORVEL_JSON_INTERNAL_INFO_H

#include "codec/codec.h"
#include "json/json.h"
#include "schema/schema.h"

namespace korvel::json {

// The well-known types whose JSON form is not an object of their fields, found by class name.
enum class wkt : int32_t {
    none = 0,
    timestamp,     // "1972-01-01T10:00:20.021Z"
    duration,      // "1.5s"
    field_mask,    // "a.b,cDe"
    struct_,       // a JSON object of Values
    value,         // any JSON value
    list_value,    // a JSON array of Values
    any,           // {"@type": url, ...fields} or {"@type": url, "value": special form}
    double_value,  // the wrappers: their bare value
    float_value,
    int64_value,
    uint64_value,
    int32_value,
    uint32_value,
    bool_value,
    string_value,
    bytes_value,
};

// One field of a type.
struct field_info {
    zend_string *json_name;       // lowerCamelCase name (owned)
    zend_string *key_json;        // "\"fooBar\":" as printed (owned)
    zend_string *key_proto;       // "\"foo_bar\":" as printed (owned)
    // The field's enum: number -> name (first name of a number) and name -> number. Loaded on first use
    // (enum_state 0); 1 loaded; 2 no enum class or it could not be loaded (printed as numbers).
    int32_t enum_state;
    HashTable *enum_by_number;
    HashTable *enum_by_name;
    bool null_value_enum;         // the enum is google.protobuf.NullValue: null is its value
    // A repeated message field of map entries (a class named ...Entry with just key = 1 and value = 2,
    // as protoc makes them) without the descriptor's 'map': 0 not looked at yet, 1 entries, 2 not.
    int32_t entry_state;
};

struct php_korvel_json_info_impl;

}  // namespace korvel::json

// The JSON data of one container. A rebuilt one (the container's schemes changed) keeps the previous one
// alive in `previous` until the container goes, since a walk of an outer message may still use it.
struct php_korvel_json_info {
    const php_korvel_scheme *scheme;   // the scheme array and size it describes
    int32_t size;
    korvel::json::wkt kind;
    korvel::json::field_info *fields;  // `size` entries
    HashTable names;                   // json name and proto name -> field index
    php_korvel_json_info *previous;
};

namespace korvel::json {

// The JSON data of container, built or rebuilt when needed. `ce` is the message's class (it decides the
// well-known type). Never runs user code.
php_korvel_json_info *info_for(php_korvel_scheme_container *container, zend_class_entry *ce);

// Loads the enum tables of field i (runs getEnumDescriptor(): user code). False with an exception pending
// when that failed; true otherwise (enum_state then 1 or 2).
bool load_enum(php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i);

// Whether field i is a map kept as entry messages (see field_info::entry_state); looks the entry class's
// container up on first use (may run getDescriptor()). *entry gets that container. False with an
// exception pending.
bool entry_map(php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i,
               php_korvel_scheme_container **entry, bool *is_map);

// Where in the document a walk is: "$", then ".name", "[3]" or "[\"key\"]" per level.
struct path_step {
    const char *name;  // field name, or nullptr for an index / map key
    size_t len;
    int64_t index;     // array index when name and key are nullptr
    const char *key;   // map key
};

constexpr int MAX_PATH = KORVEL_MAX_DEPTH * 2 + 8;

struct path {
    path_step steps[MAX_PATH];
    int depth;
};

inline void path_push_name(path *p, const char *name, size_t len)
{
    if (p->depth < MAX_PATH) {
        p->steps[p->depth] = path_step{name, len, 0, nullptr};
    }
    p->depth++;
}
inline void path_push_index(path *p, int64_t index)
{
    if (p->depth < MAX_PATH) {
        p->steps[p->depth] = path_step{nullptr, 0, index, nullptr};
    }
    p->depth++;
}
inline void path_push_key(path *p, const char *key, size_t len)
{
    if (p->depth < MAX_PATH) {
        p->steps[p->depth] = path_step{nullptr, len, 0, key};
    }
    p->depth++;
}
inline void path_pop(path *p) { p->depth--; }

// Throws KorvelJsonException "<path>: <message>" (message formatted as printf does).
ZEND_COLD void throw_at(const path *p, const char *format, ...) ZEND_ATTRIBUTE_FORMAT(printf, 2, 3);

}  // namespace korvel::json

#endif
