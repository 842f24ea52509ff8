// The JSON library behind korvel's JSON reader, seen through our own names. Shared by json/json_print.cpp
// (UTF-8 check only), json/json_parse.cpp and json/json_wkt.cpp; only files that define
// KORVEL_JSON_DOM before including it see the library's document types.
#ifndef KORVEL_JSON_INTERNAL_SIMD_H
#define KORVEL_JSON_INTERNAL_SIMD_H

#include <cstddef>

namespace korvel::json::simd {
// True when [s, s + len) is valid UTF-8 (korvel's check of codec/utf8.h, which is faster than the
// library's on field-sized texts).
bool valid_utf8(const char *s, size_t len);
}  // namespace korvel::json::simd

#ifdef KORVEL_JSON_DOM
// The engine is built without C++ exceptions: the library reports through error codes.
#define SIMDJSON_EXCEPTIONS 0
#include <simdjson.h>

namespace korvel::json::simd {
using element = simdjson::dom::element;
using object = simdjson::dom::object;
using array = simdjson::dom::array;
using element_type = simdjson::dom::element_type;
using parser = simdjson::dom::parser;
using error_code = simdjson::error_code;
}  // namespace korvel::json::simd
#endif

#endif
