// Text forms of decoded numbers as PHP strings, the reading of strings as doubles, and the UTF-8 check:
// the engine-facing side of codec/number_text.h, codec/text_parse.h and codec/utf8.h.
#include "codec/codec.h"
#include "codec/number_text.h"
#include "codec/text_parse.h"
#include "codec/utf8.h"

namespace {

// Empty and one-character texts come out as the engine's interned strings, so the digits 0-9 cost no
// allocation.
inline void set_text(zval *result, const char *text, size_t len)
{
    ZVAL_STR(result, zend_string_init_fast(text, len));
}

// The decimal text of an integer, written straight into a new string of its exact length; one-digit texts
// are the engine's interned strings, as set_text gives them.
inline void set_decimal(zval *result, bool negative, uint64_t magnitude)
{
    if (!negative && magnitude < 10) {
        ZVAL_CHAR(result, static_cast<char>('0' + magnitude));
        return;
    }
    zend_string *str = zend_string_alloc(korvel::text::decimal_length(negative, magnitude), 0);
    korvel::text::format_decimal(ZSTR_VAL(str), negative, magnitude);
    ZSTR_VAL(str)[ZSTR_LEN(str)] = '\0';
    ZVAL_NEW_STR(result, str);
}

}  // namespace

void php_korvel_format_double(zval *result, double v)
{
    // The precision setting is bounded by MAX_EFFECTIVE_PRECISION before it sizes anything.
    char text[korvel::text::double_text_capacity(korvel::text::MAX_EFFECTIVE_PRECISION)];
    set_text(result, text, korvel::text::format_double(text, v, EG(precision)));
}

void php_korvel_format_float(zval *result, float v)
{
    char text[korvel::text::FLOAT_TEXT_CAPACITY];
    set_text(result, text, korvel::text::format_float(text, v));
}

void php_korvel_format_packed_float(zval *result, float v)
{
    char text[korvel::text::double_text_capacity(korvel::text::MAX_EFFECTIVE_PRECISION)];
    set_text(result, text, korvel::text::format_float_g(text, v, EG(precision)));
}

void php_korvel_format_int64(zval *result, int64_t v)
{
    set_decimal(result, v < 0, korvel::text::magnitude_of(v));
}

void php_korvel_format_uint64(zval *result, uint64_t v)
{
    set_decimal(result, false, v);
}

void php_korvel_format_int32(zval *result, int32_t v)
{
    set_decimal(result, v < 0, korvel::text::magnitude_of(v));
}

void php_korvel_format_uint32(zval *result, uint32_t v)
{
    set_decimal(result, false, v);
}

void php_korvel_format_value(zval *result, int kind, uint64_t raw)
{
    switch (kind) {
        case 1:
            php_korvel_format_double(result, korvel::wire::bits_double(raw));
            return;
        case 2:
            php_korvel_format_float(result, korvel::wire::bits_float(static_cast<uint32_t>(raw)));
            return;
        case 3:
        case 18:
            php_korvel_format_int64(result, static_cast<int64_t>(raw));
            return;
        case 4:
            php_korvel_format_uint64(result, raw);
            return;
        case 5:
        case 17:
            php_korvel_format_int32(result, static_cast<int32_t>(static_cast<uint32_t>(raw)));
            return;
        case 13:
            php_korvel_format_uint32(result, static_cast<uint32_t>(raw));
            return;
        default:
            zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0,
                                    "the type %d does not support. maybe this is bug", kind);
            return;
    }
}

double php_korvel_string_to_double(const zend_string *str)
{
    double special;
    if (korvel::text::read_special_double(ZSTR_VAL(str), ZSTR_LEN(str), &special)) {
        return special;
    }
    // Everything else reads exactly as the engine converts a string to a double.
    zval tmp;
    ZVAL_STR(&tmp, const_cast<zend_string *>(str));
    return zval_get_double(&tmp);
}

bool php_korvel_utf8_is_valid(const char *bytes, size_t len)
{
    return korvel::utf8_is_valid(bytes, len);
}

bool php_korvel_string_is_utf8(zend_string *str)
{
    if (GC_FLAGS(str) & IS_STR_VALID_UTF8) {
        return true;
    }
    if (!korvel::utf8_is_valid(ZSTR_VAL(str), ZSTR_LEN(str))) {
        return false;
    }
    if (!ZSTR_IS_INTERNED(str)) {
        GC_ADD_FLAGS(str, IS_STR_VALID_UTF8);
    }
    return true;
}
