// The well-known types' JSON forms and what their code shares with the printer and the parser.
// Shared by json/json_print.cpp, json/json_parse.cpp and json/json_wkt.cpp.
#ifndef KORVEL_JSON_INTERNAL_WKT_H
#define KORVEL_JSON_INTERNAL_WKT_H

#define KORVEL_JSON_DOM
#include "json/internal/info.h"
#include "json/internal/simd.h"

namespace korvel::json {

// ---- printer side (json/json_print.cpp) ----

// The fields of obj as JSON members (see print_fields); a comma goes before the first unless *first.
bool print_members(smart_str *out, path *where, zend_long options, zend_object *obj,
                   php_korvel_scheme_container *container, int depth, bool *first);
// A whole message, special form included.
bool print_any_message(smart_str *out, path *where, zend_long options, zend_object *obj,
                       php_korvel_scheme_container *container, int depth);
void put_json_string(smart_str *out, const char *s, size_t len);
void put_json_double(smart_str *out, double d, bool as_float);

// The special form of a well-known type (json/json_wkt.cpp). False with an exception pending.
bool print_wkt(smart_str *out, path *where, zend_long options, wkt kind, zend_object *obj,
               php_korvel_scheme_container *container, int depth);

// ---- parser side (json/json_parse.cpp) ----

struct parse_state {
    bool ignore_unknown;
    bool widened;  // the text had integer literals beyond 64 bits, read as doubles (count_big_integers)
    path where;
};

// Fills obj (fresh, initial values set) from a JSON object value. False with an exception pending.
bool parse_object_into(parse_state *st, simd::element value, zend_object *obj, php_korvel_scheme_container *container,
                       int depth, const char *skip_key);
// Makes *out a new message of class ce filled from value (special forms included). False with an
// exception pending.
bool parse_message_value(parse_state *st, simd::element value, zend_class_entry *ce, zval *out, int depth);

// The index of the field numbered `tag`, or -1.
int32_t index_of_tag(php_korvel_scheme_container *container, int32_t tag);
// Stores value (consumed) as the field numbered `tag` of obj (dropped when there is none).
bool store_tag(zend_object *obj, php_korvel_scheme_container *container, int32_t tag, zval *value);
// Reads v as a value of the field numbered `tag` (a single value) and stores it.
bool parse_field(parse_state *st, simd::element v, zend_object *obj, php_korvel_scheme_container *container,
                 int32_t tag, int depth);
// Clears the flag of the process's shared parser (request shutdown).
void parser_request_shutdown();

// Fills obj of a well-known type from its special form (json/json_wkt.cpp).
bool parse_wkt(parse_state *st, simd::element value, wkt kind, zend_object *obj,
               php_korvel_scheme_container *container, int depth);

// ---- type registry (json/json_wkt.cpp) ----

// The class of a full message name: the registered one, else the one protobuf's PHP naming gives
// ("foo.bar.Baz" -> Foo\Bar\Baz, google.protobuf.Empty -> Google\Protobuf\GPBEmpty) when it exists.
// nullptr when none (no exception unless an autoloader threw).
zend_class_entry *type_class(const char *full_name, size_t len);

}  // namespace korvel::json

#endif
