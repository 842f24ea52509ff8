// What the codec offers the module shell and the message runtime: decode, encode, array conversion and the
// text forms of numbers.
#ifndef KORVEL_CODEC_CODEC_H
#define KORVEL_CODEC_CODEC_H

#include "common/engine.h"
#include "schema/schema.h"

// The output buffer lives in request memory: codec/buffer.h must first be included through this header.
// Its bytes sit behind room for a zend_string header (and a NUL after them), so that the encode entry hands
// the finished bytes to PHP as a string without copying them (php_korvel_serializer_take_string).
#ifdef KORVEL_CODEC_BUFFER_H
#error "include codec/codec.h before codec/buffer.h in engine code"
#endif
inline void *php_korvel_buffer_realloc(void *bytes, size_t n)
{
    char *base = bytes ? static_cast<char *>(bytes) - _ZSTR_HEADER_SIZE : nullptr;
    base = static_cast<char *>(erealloc(base, _ZSTR_STRUCT_SIZE(n)));
    return base + _ZSTR_HEADER_SIZE;
}
inline void php_korvel_buffer_free(void *bytes)
{
    efree(static_cast<char *>(bytes) - _ZSTR_HEADER_SIZE);
}
#define KORVEL_BUFFER_REALLOC(p, n) php_korvel_buffer_realloc((p), (n))
#define KORVEL_BUFFER_FREE(p) php_korvel_buffer_free(p)
#include "codec/buffer.h"

// Turns a buffer holding at least one byte into a new PHP string of its bytes (refcount 1, caller owns);
// the buffer is left released. Spare capacity is given back first (in place for large blocks), so the
// string holds no more memory than a copy would. Borrowed bytes are copied into a string of their size.
inline zend_string *php_korvel_serializer_take_string(php_korvel_serializer *s)
{
    const size_t len = static_cast<size_t>(s->buffer_size);
    if (s->borrowed) {
        zend_string *copy = zend_string_alloc(len, 0);
        memcpy(ZSTR_VAL(copy), s->buffer, len);
        ZSTR_VAL(copy)[len] = '\0';
        s->buffer = nullptr;
        s->buffer_size = s->buffer_capacity = 0;
        s->borrowed = false;
        return copy;
    }
    char *base = reinterpret_cast<char *>(s->buffer) - _ZSTR_HEADER_SIZE;
    if (s->buffer_capacity > len) {
        base = static_cast<char *>(erealloc(base, _ZSTR_STRUCT_SIZE(len)));
    }
    auto *str = reinterpret_cast<zend_string *>(base);
    GC_SET_REFCOUNT(str, 1);
    GC_TYPE_INFO(str) = GC_STRING;
    ZSTR_H(str) = 0;
    ZSTR_LEN(str) = len;
    ZSTR_VAL(str)[len] = '\0';
    s->buffer = nullptr;
    s->buffer_size = s->buffer_capacity = 0;
    return str;
}

// Decodes the bytes [begin, end) into obj (fresh, initial values set) with its container. `depth` counts
// the nesting levels already entered (0 for the top-level message). Returns true on success; on false the
// decode failed: an exception may be pending (or a fatal error was raised); otherwise the caller reports
// the malformed input.
bool php_korvel_decode_message(const char *begin, const char *end, php_korvel_scheme_container *container,
                               zend_object *obj, int depth);

// Calls obj's __wakeup() when its class has one (not for the incomplete-class placeholder).
void php_korvel_execute_wakeup(zend_object *obj, php_korvel_scheme_container *container);

// Encodes obj with its container, appending to `out` (initialised by the caller).
// Returns 0 on success, 1 with an exception pending, -1 when there was nothing to encode (or the single
// property is missing, exception pending). On a non-zero result `out` holds what it held before the call.
// True when `value`, held by a field of `type` with implicit presence, is the zero value that the encoder
// leaves out (0 in any form the encoder reads, +0.0, false, ''). Runs no user code: values that would need
// it (objects, arrays) are no zero.
bool php_korvel_implicit_zero(int32_t type, zval *value);

int php_korvel_encode_message(zend_object *obj, php_korvel_scheme_container *container,
                              php_korvel_serializer *out, int depth);

// Converts obj to a PHP array in `result` (an initialised array). `throws` 1: problems throw; 0: they
// warn. Returns 0, 1 with an exception pending, or -1 on failure.
int php_korvel_encode_to_array(zend_object *obj, php_korvel_scheme_container *container, int throws,
                               zval *result, int depth);

// Makes `result` a new string holding the text form of `raw` for `kind` (1 double, 2 float, 3 and 18
// signed 64-bit, 4 unsigned 64-bit, 5 and 17 signed 32-bit, 13 unsigned 32-bit). The raw slot holds the
// value's bits (a double's 64 bits, a float's 32 bits in the low half). Other kinds throw
// InvalidArgumentException and leave `result` untouched.
void php_korvel_format_value(zval *result, int kind, uint64_t raw);

// The same text forms, one function per kind, for the decoder's per-value calls. Each makes `result` a
// new string (refcount 1, or an interned string for texts of one character) and never throws.
// Double (kind 1): "%.*G" with the precision setting; when that text would not read back to the same
// double, "%.*G" with the smallest precision (up to 17) that does. INF, -INF, NAN, -NAN as printf shows.
void php_korvel_format_double(zval *result, double v);
// Float (kind 2): "%f" of the widened value with trailing zeros and point removed; when that text would
// not read back to the same float (as a double narrowed to float), "%.*G" of the widened value with the
// smallest precision (1 to 9) that does. inf, -inf, nan, -nan as printf shows.
void php_korvel_format_float(zval *result, float v);
// Element of a packed float field: "%.*G" of the widened value with the precision setting; when that does
// not read back to the same float, the smallest larger precision (up to 9) that does.
void php_korvel_format_packed_float(zval *result, float v);
// "%lld", "%llu", "%d", "%u" (kinds 3/18, 4, 5/17, 13).
void php_korvel_format_int64(zval *result, int64_t v);
void php_korvel_format_uint64(zval *result, uint64_t v);
void php_korvel_format_int32(zval *result, int32_t v);
void php_korvel_format_uint32(zval *result, uint32_t v);

// Reads a double from a string value the way the encoder and the array conversion do: the engine's
// numeric conversion, plus the texts INF, -INF, NAN and -NAN in any letter case.
double php_korvel_string_to_double(const zend_string *str);

// True when the text is well-formed UTF-8 (any code point, control characters included).
bool php_korvel_utf8_is_valid(const char *bytes, size_t len);

// The same for a string value, answered without a look at its bytes when the engine already knows it is
// valid (IS_STR_VALID_UTF8, which PCRE and korvel set); a string found valid is marked so, unless it is
// interned (interned strings are shared and may be immutable). The engine drops the mark whenever it
// changes a string in place.
bool php_korvel_string_is_utf8(zend_string *str);

#endif
