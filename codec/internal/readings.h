// How field values are read as numbers and texts, and the reports both walks give. Shared by the
// serializer (codec/serializer.cpp) and the array conversion (codec/to_array.cpp).
#ifndef KORVEL_CODEC_INTERNAL_READINGS_H
#define KORVEL_CODEC_INTERNAL_READINGS_H

#include "codec/codec.h"
#include "codec/field_type.h"
#include "codec/text_parse.h"
#include "message/message.h"
#include "module/module.h"

namespace korvel::readings {

namespace messages {
constexpr const char no_single_property[] = "the class does not have `_properties` protected property.";
constexpr const char required_undeclared[] =
    "the class does not declared required property `%s`. probably you missed declaration";
constexpr const char required_missing[] = "the class does not have required property `%s`.";
constexpr const char invalid_utf8[] = "passed string is not valid utf8 string";
constexpr const char depth_exceeded[] = "message nesting exceeds the limit of %d levels";
constexpr const char not_a_message[] = "the field %s holds an object of class %s, which is not a message";
}  // namespace messages

// A string read as decimal: optional leading white space, an optional sign, decimal digits up to the first
// other character; no digits give 0; values beyond the signed 64-bit range saturate.
inline int64_t decimal64(const zend_string *str)
{
    return korvel::text::read_decimal_int64(ZSTR_VAL(str), ZSTR_LEN(str));
}

// A string read as unsigned 64-bit with base prefix ("0x"/"0X" hexadecimal, a leading "0" octal, else
// decimal); a leading minus negates modulo 2^64; values beyond 2^64 - 1 saturate and set *out_of_range.
inline uint64_t unsigned64(const zend_string *str, bool *out_of_range)
{
    return korvel::text::read_uint64_prefixed(ZSTR_VAL(str), ZSTR_LEN(str), out_of_range);
}

// The engine's conversions. An object is held while it converts: its cast handler can run user code (a
// warning's error handler) that drops the field's own reference to it.
static inline zend_long engine_long(zval *value)
{
    if (UNEXPECTED(Z_TYPE_P(value) == IS_OBJECT)) {
        zval held;
        ZVAL_COPY(&held, value);
        zend_long result = zval_get_long(&held);
        zval_ptr_dtor(&held);
        return result;
    }
    return zval_get_long(value);
}

static inline double engine_double(zval *value)
{
    if (UNEXPECTED(Z_TYPE_P(value) == IS_OBJECT)) {
        zval held;
        ZVAL_COPY(&held, value);
        double result = zval_get_double(&held);
        zval_ptr_dtor(&held);
        return result;
    }
    return zval_get_double(value);
}

// The double reading: a double as is, a string by its numeric text (INF and NAN texts included), anything
// else by the engine's conversion.
static inline double to_double(zval *value)
{
    if (EXPECTED(Z_TYPE_P(value) == IS_DOUBLE)) {
        return Z_DVAL_P(value);
    }
    if (Z_TYPE_P(value) == IS_STRING) {
        return php_korvel_string_to_double(Z_STR_P(value));
    }
    return engine_double(value);
}

// The integer reading: an integer as is, a boolean as 0 or 1 (what the engine's conversion gives, without
// the call), anything else by the engine's conversion (strings included).
static inline int64_t to_integer(zval *value)
{
    if (EXPECTED(Z_TYPE_P(value) == IS_LONG)) {
        return Z_LVAL_P(value);
    }
    if (Z_TYPE_P(value) == IS_TRUE || Z_TYPE_P(value) == IS_FALSE) {
        return Z_TYPE_P(value) == IS_TRUE;
    }
    return engine_long(value);
}

// The integer reading in which a string is read as decimal.
static inline int64_t to_integer_decimal(zval *value)
{
    if (EXPECTED(Z_TYPE_P(value) == IS_LONG)) {
        return Z_LVAL_P(value);
    }
    if (Z_TYPE_P(value) == IS_STRING) {
        return decimal64(Z_STR_P(value));
    }
    return engine_long(value);
}

// The integer reading in which a string is read as unsigned 64-bit with base prefix, its range ignored.
static inline uint64_t to_unsigned_prefixed(zval *value)
{
    if (EXPECTED(Z_TYPE_P(value) == IS_LONG)) {
        return static_cast<uint64_t>(static_cast<int64_t>(Z_LVAL_P(value)));
    }
    if (Z_TYPE_P(value) == IS_STRING) {
        bool out_of_range;
        return unsigned64(Z_STR_P(value), &out_of_range);
    }
    return static_cast<uint64_t>(static_cast<int64_t>(engine_long(value)));
}

// A double truncated toward zero to 64 bits, values from 2^63 up to 2^64 taken as unsigned. Values beyond
// either end saturate and NaN gives 0, where a plain conversion would be undefined.
static inline uint64_t truncate_to_64(double d)
{
    if (d != d) {
        return 0;
    }
    if (d >= 18446744073709551616.0) {
        return UINT64_MAX;
    }
    if (d >= 9223372036854775808.0) {
        return static_cast<uint64_t>(d);
    }
    if (d < -9223372036854775808.0) {
        return static_cast<uint64_t>(INT64_MIN);
    }
    return static_cast<uint64_t>(static_cast<int64_t>(d));
}

// The fixed64 reading: integers sign-extended, strings unsigned with base prefix, doubles truncated, the
// rest by the engine's conversion. False when a string is beyond 2^64 - 1 (the value is then left out).
static inline bool to_fixed64(zval *value, uint64_t *out)
{
    switch (Z_TYPE_P(value)) {
        case IS_LONG:
            *out = static_cast<uint64_t>(static_cast<int64_t>(Z_LVAL_P(value)));
            return true;
        case IS_STRING: {
            bool out_of_range = false;
            *out = unsigned64(Z_STR_P(value), &out_of_range);
            return !out_of_range;
        }
        case IS_DOUBLE:
            *out = truncate_to_64(Z_DVAL_P(value));
            return true;
        default:
            *out = static_cast<uint64_t>(static_cast<int64_t>(engine_long(value)));
            return true;
    }
}

// The text of a string or bytes value: a string as it is (borrowed, *owned false), an object through its
// __toString, anything else through the engine's string conversion (*owned true: release it). nullptr
// with an exception pending when the conversion failed.
static inline zend_string *to_text(zval *value, bool *owned)
{
    if (EXPECTED(Z_TYPE_P(value) == IS_STRING)) {
        *owned = false;
        return Z_STR_P(value);
    }
    *owned = true;
    if (Z_TYPE_P(value) == IS_OBJECT) {
        zval held;
        ZVAL_COPY(&held, value);
        zend_string *text = zval_try_get_string(&held);
        zval_ptr_dtor(&held);
        return text;
    }
    return zval_get_string(value);
}

// Keeps an array alive (and unchanged: writers separate it) while user code may run.
static inline void hold(HashTable *ht)
{
    if (ht) {
        GC_TRY_ADDREF(ht);
    }
}
static inline void release(HashTable *ht)
{
    if (ht) {
        zend_array_release(ht);
    }
}

static inline void throw_depth_exceeded()
{
    zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                            messages::depth_exceeded, KORVEL_MAX_DEPTH);
}

// The refusal of an object that is not a message found in a message field.
static ZEND_COLD inline void throw_not_a_message(const zend_string *field_name, const zend_object *found)
{
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, messages::not_a_message, ZSTR_VAL(field_name),
                            ZSTR_VAL(found->ce->name));
}

}  // namespace korvel::readings

#endif
