// KorvelCheck: the value checks of protobuf-style generated setters, and the checks the repeated and map
// views share with them.
#include "message/internal/value_check.h"
#include "message/message.h"
#include "module/module.h"
#include "common/common.h"
extern "C" {
#include "ext/spl/spl_exceptions.h"
}
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include "message/field_check_arginfo.h"

// Declared here by hand, so these signatures have to match their definitions elsewhere. check_text
// calls this one on every text it stores for a UTF-8 field.
bool php_korvel_string_is_utf8(zend_string *str);
extern zend_class_entry *php_korvel_repeated_field_class_entry;
extern zend_class_entry *php_korvel_map_field_class_entry;
// Used by php_korvel_check_view_array for an object already known to be one of the two view
// classes above.
HashTable *php_korvel_view_elements(zend_object *view);

// Set by php_korvel_check_class_init; null until that has run.
zend_class_entry *php_korvel_check_class_entry;

namespace {

// The four integer ranges behind the ten integer-like field types and enums: sint32 and sfixed32
// share int32, fixed64 shares uint64. Wire encoding makes no difference to which values are
// accepted.
enum class int_kind { int32, uint32, int64, uint64 };

// The name used in range messages. sint32 or enum fields are therefore reported as int32, the
// range they are checked against.
const char *kind_name(int_kind k)
{
    switch (k) {
        case int_kind::int32: return "int32";
        case int_kind::uint32: return "uint32";
        case int_kind::int64: return "int64";
        case int_kind::uint64: return "uint64";
    }
    return "";
}

// What the exception says a refused value was: a string with (the start of) its text, else its type.
void throw_refused(const php_korvel_field_label &field, const char *expected, zval *value)
{
    if (Z_TYPE_P(value) == IS_STRING) {
        // At most 40 bytes are quoted, so a 50-byte string shows its first 40 followed by "...".
        // The precision of "%.*s" takes an int, hence the cast of the length below.
        size_t len = Z_STRLEN_P(value) > 40 ? 40 : Z_STRLEN_P(value);
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: expects %s, got string \"%.*s%s\"",
                                PHP_KORVEL_LABEL_ARGS(field), expected, static_cast<int>(len), Z_STRVAL_P(value),
                                Z_STRLEN_P(value) > 40 ? "..." : "");
    } else if (Z_TYPE_P(value) == IS_OBJECT) {
        // For an object the class name says more than "object" would, above all when a message of
        // the wrong class was passed.
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: expects %s, got %s",
                                PHP_KORVEL_LABEL_ARGS(field), expected, ZSTR_VAL(Z_OBJCE_P(value)->name));
    } else {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: expects %s, got %s",
                                PHP_KORVEL_LABEL_ARGS(field), expected, zend_zval_type_name(value));
    }
}

// For values that are numbers but do not fit, as opposed to throw_refused for values of the wrong
// sort. `text` is the number as the caller wants it shown.
void throw_range(const php_korvel_field_label &field, int_kind kind, const char *text)
{
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: %s is out of range for %s",
                            PHP_KORVEL_LABEL_ARGS(field), text, kind_name(kind));
}

// int64 and uint64 accept every PHP integer. For uint64 a negative integer stands for the upper
// half of the range, so -1 is the stored form of 18446744073709551615.
bool in_range(int_kind kind, zend_long v)
{
    switch (kind) {
        case int_kind::int32: return v >= INT32_MIN && v <= INT32_MAX;
        case int_kind::uint32: return v >= 0 && v <= static_cast<zend_long>(UINT32_MAX);
        default: return true;
    }
}

// A decimal text of an unsigned 64-bit number (surrounding white space and a '+' allowed), for uint64
// values beyond PHP's integer.
bool parse_uint64_text(const char *s, size_t len, uint64_t *out)
{
    size_t b = 0, e = len;
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\n' || s[b] == '\r' || s[b] == '\v' || s[b] == '\f')) b++;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\n' || s[e - 1] == '\r' ||
                     s[e - 1] == '\v' || s[e - 1] == '\f')) e--;
    if (b < e && s[b] == '+') b++;
    // The largest value, 18446744073709551615, has 20 digits. Text that is empty after trimming,
    // or a lone '+', also stops here.
    if (b == e || e - b > 20) return false;
    uint64_t v = 0;
    for (size_t i = b; i < e; i++) {
        if (s[i] < '0' || s[i] > '9') return false;
        uint64_t d = static_cast<uint64_t>(s[i] - '0');
        // Tests v * 10 + d for overflow before computing it. With v = 1844674407370955161, d = 5
        // gives a limit of 1844674407370955161 and passes; d = 6 lowers the limit to
        // 1844674407370955160 and is refused.
        if (v > (UINT64_MAX - d) / 10) return false;
        v = v * 10 + d;
    }
    *out = v;
    return true;
}

// Drops the fraction, then checks the range, so 2147483647.9 is accepted for int32 as 2147483647
// while 2147483648.0 is refused. Refusals quote the untruncated number.
bool int_from_double(int_kind kind, double d, const php_korvel_field_label &field, zend_long *out)
{
    char text[64];
    // NaN and the infinities have no integer value, and converting them to an integer type would
    // be undefined behaviour in C++.
    if (!std::isfinite(d)) {
        snprintf(text, sizeof text, "%.17g", d);
        throw_range(field, kind, text);
        return false;
    }
    double t = std::trunc(d);
    // From 2^63 up to but not including 2^64 the value goes through uint64_t and is kept as the
    // same 64 bits: 9223372036854775808.0 becomes the lowest PHP integer. Smaller values,
    // negatives included, take the signed path below.
    if (kind == int_kind::uint64 && t >= 9223372036854775808.0 && t < 18446744073709551616.0) {
        *out = static_cast<zend_long>(static_cast<uint64_t>(t));
        return true;
    }
    // The upper bound is exclusive because INT64_MAX is not representable as a double and would
    // round up to 2^63. The test has to come before the cast, which is undefined for a value that
    // does not fit.
    if (t >= -9223372036854775808.0 && t < 9223372036854775808.0) {
        zend_long v = static_cast<zend_long>(t);
        if (in_range(kind, v)) {
            *out = v;
            return true;
        }
    }
    snprintf(text, sizeof text, "%.17g", d);
    throw_range(field, kind, text);
    return false;
}

// Accepts integers, floats and fully numeric strings. Null, booleans, arrays and objects are
// refused, without PHP's usual conversion to 0 or 1. *out is written just on success.
bool check_int(int_kind kind, zval *value, const php_korvel_field_label &field, zend_long *out)
{
    switch (Z_TYPE_P(value)) {
        case IS_LONG:
            if (in_range(kind, Z_LVAL_P(value))) {
                *out = Z_LVAL_P(value);
                return true;
            } else {
                char text[32];
                snprintf(text, sizeof text, ZEND_LONG_FMT, Z_LVAL_P(value));
                throw_range(field, kind, text);
                return false;
            }
        case IS_DOUBLE:
            return int_from_double(kind, Z_DVAL_P(value), field, out);
        case IS_STRING: {
            zend_long l;
            double d;
            int oflow = 0;
            // Passing false for allow_errors makes text such as "12abc" non-numeric, so it is
            // refused rather than read as 12. `oflow` becomes non-zero when the text is a whole
            // number too large for a PHP integer; such text comes back as a double.
            zend_uchar t = is_numeric_string_ex(Z_STRVAL_P(value), Z_STRLEN_P(value), &l, &d, false, &oflow, nullptr);
            if (t == IS_LONG) {
                if (in_range(kind, l)) {
                    *out = l;
                    return true;
                }
                throw_range(field, kind, Z_STRVAL_P(value));
                return false;
            }
            // Reached for text with a fraction or exponent ("12.7" gives 12, "1e3" gives 1000) and
            // for whole numbers beyond PHP's integer.
            if (t == IS_DOUBLE) {
                uint64_t u;
                // Tried before the double is used, because a double has 53 bits of precision:
                // 18446744073709551615 would round to 2^64 and be refused, whereas parsing the
                // digits keeps it exact.
                if (kind == int_kind::uint64 && parse_uint64_text(Z_STRVAL_P(value), Z_STRLEN_P(value), &u)) {
                    *out = static_cast<zend_long>(u);
                    return true;
                }
                // The rounded double cannot be relied on here. "-9223372036854775809" rounds to
                // exactly -2^63, which int_from_double would accept for int64.
                if (oflow) {
                    throw_range(field, kind, Z_STRVAL_P(value));
                    return false;
                }
                return int_from_double(kind, d, field, out);
            }
            break;
        }
        default:
            break;
    }
    throw_refused(field, "an integer", value);
    return false;
}

// Used for double and float fields. There is no range check, and an integer beyond 2^53 may be
// rounded: 9007199254740993 becomes 9007199254740992. Null and booleans are refused, as in
// check_int.
bool check_number(zval *value, const php_korvel_field_label &field, double *out)
{
    switch (Z_TYPE_P(value)) {
        case IS_DOUBLE: *out = Z_DVAL_P(value); return true;
        case IS_LONG: *out = static_cast<double>(Z_LVAL_P(value)); return true;
        case IS_STRING: {
            zend_long l;
            double d;
            // Whole-number text too long for a PHP integer is returned as a double, which is a
            // fine result here, so no overflow flag is asked for.
            zend_uchar t = is_numeric_string(Z_STRVAL_P(value), Z_STRLEN_P(value), &l, &d, false);
            if (t == IS_LONG) {
                *out = static_cast<double>(l);
                return true;
            }
            if (t == IS_DOUBLE) {
                *out = d;
                return true;
            }
            break;
        }
        default:
            break;
    }
    throw_refused(field, "a number", value);
    return false;
}

// On success *out owns a reference to a string. Scalars are converted as PHP does: null and false
// give "", true gives "1". With `utf8` set the text is also validated; bytes fields skip that.
bool check_text(zval *value, bool utf8, const php_korvel_field_label &field, zval *out)
{
    if (Z_TYPE_P(value) == IS_STRING) {
        // Shares the caller's string by adding a reference; the bytes are not copied.
        ZVAL_COPY(out, value);
    } else if (Z_TYPE_P(value) == IS_ARRAY || (Z_TYPE_P(value) == IS_OBJECT &&
               !zend_hash_exists(&Z_OBJCE_P(value)->function_table, korvel::keys::lc_tostring))) {
        // Arrays would convert to the word "Array", and objects lacking __toString would raise
        // PHP's own Error. Refusing both first gives the same exception type as the other checks.
        throw_refused(field, "a string", value);
        return false;
    } else {
        // This may run a user's __toString. When that throws, the result is nullptr and the user's
        // exception is left pending, so no second one is raised.
        zend_string *s = zval_try_get_string(value);
        if (!s) return false;
        ZVAL_STR(out, s);
    }
    // A string found valid is marked so (unless interned), and the encoder does not check it again.
    if (utf8 && !php_korvel_string_is_utf8(Z_STR_P(out))) {
        // Gives back the reference taken above; the caller receives nothing to release on failure.
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: expects UTF-8 text",
                                PHP_KORVEL_LABEL_ARGS(field));
        return false;
    }
    return true;
}

}  // namespace

// Dispatches on the protobuf field type number. The numeric, bool and text cases ignore `ce`,
// `class_name` and `allow_null`; those matter to messages alone.
bool php_korvel_check_value(int32_t type, zval *value, zend_class_entry *ce, zend_string *class_name,
                            bool allow_null, const php_korvel_field_label &field, zval *out)
{
    // Array elements and other values can be PHP references; the type tests below need the value
    // behind them.
    ZVAL_DEREF(value);
    zend_long l;
    double d;
    switch (type) {
        case 5: case 15: case 17:  // int32, sfixed32, sint32
        case 14:                   // enum: open enums take any int32
            if (!check_int(int_kind::int32, value, field, &l)) return false;
            ZVAL_LONG(out, l);
            return true;
        case 13: case 7:  // uint32, fixed32
            if (!check_int(int_kind::uint32, value, field, &l)) return false;
            ZVAL_LONG(out, l);
            return true;
        case 3: case 16: case 18:  // int64, sfixed64, sint64
            if (!check_int(int_kind::int64, value, field, &l)) return false;
            ZVAL_LONG(out, l);
            return true;
        case 4: case 6:  // uint64, fixed64
            if (!check_int(int_kind::uint64, value, field, &l)) return false;
            ZVAL_LONG(out, l);
            return true;
        case 1:  // double
            if (!check_number(value, field, &d)) return false;
            ZVAL_DOUBLE(out, d);
            return true;
        case 2:  // float: rounded to single precision, as the wire keeps it
            if (!check_number(value, field, &d)) return false;
            // The detour through float makes the stored value equal to what a decode would give
            // back: 0.1 becomes 0.10000000149011612.
            ZVAL_DOUBLE(out, static_cast<double>(static_cast<float>(d)));
            return true;
        case 8:  // bool
            if (Z_TYPE_P(value) == IS_ARRAY || Z_TYPE_P(value) == IS_OBJECT) {
                throw_refused(field, "a bool", value);
                return false;
            }
            // PHP truthiness: null, "", "0" and 0 are false, while the string "false" is true.
            ZVAL_BOOL(out, zend_is_true(value));
            return true;
        case 9:  // string
            return check_text(value, true, field, out);
        case 12:  // bytes
            return check_text(value, false, field, out);
        case 11:
        case 10: {  // message (and group)
            if (Z_TYPE_P(value) == IS_NULL && allow_null) {
                ZVAL_NULL(out);
                return true;
            }
            if (Z_TYPE_P(value) == IS_OBJECT) {
                zend_class_entry *vce = Z_OBJCE_P(value);
                if (!ce && class_name) {
                    // An exact class name match, ignoring case, needs no class lookup and so no
                    // autoloading. A subclass has a different name and goes on to the lookup.
                    if (zend_string_equals_ci(vce->name, class_name)) {
                        ZVAL_COPY(out, value);
                        return true;
                    }
                    // The lookup may autoload, which can run user code and throw. An unknown class
                    // without an exception falls through to the refusal below, which then names
                    // `class_name`.
                    ce = zend_lookup_class(class_name);
                    if (!ce && EG(exception)) return false;
                }
                if (ce && instanceof_function(vce, ce)) {
                    ZVAL_COPY(out, value);
                    return true;
                }
            }
            // With neither a class entry nor a name, no object can pass and the message just says
            // "a message".
            const char *expected = ce ? ZSTR_VAL(ce->name) : class_name ? ZSTR_VAL(class_name) : "a message";
            throw_refused(field, expected, value);
            return false;
        }
        default:
            break;
    }
    zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: unknown field type %d",
                            PHP_KORVEL_LABEL_ARGS(field), static_cast<int>(type));
    return false;
}

// String and bytes keys may end up in either output, bool and integer keys in *index. Callers tell
// them apart by whether *str is null, which is why it is cleared first.
bool php_korvel_check_map_key(int32_t type, zval *key, const php_korvel_field_label &field, zend_ulong *index,
                              zend_string **str)
{
    ZVAL_DEREF(key);
    *str = nullptr;
    if (type == 9 || type == 12) {
        zval text;
        if (!check_text(key, type == 9, field, &text)) return false;
        // Array keys that read as integers are integer keys, as PHP stores them.
        zend_ulong n;
        // "42" is stored under the integer 42, while "042" is not canonical and stays a string.
        // The text was validated before this point, and its reference is no longer needed once the
        // number is known.
        if (ZEND_HANDLE_NUMERIC_STR(Z_STRVAL(text), Z_STRLEN(text), n)) {
            *index = n;
            zval_ptr_dtor(&text);
            return true;
        }
        *str = Z_STR(text);
        return true;
    }
    if (type == 8) {
        if (Z_TYPE_P(key) == IS_ARRAY || Z_TYPE_P(key) == IS_OBJECT) {
            throw_refused(field, "a bool key", key);
            return false;
        }
        *index = zend_is_true(key) ? 1 : 0;
        return true;
    }
    // Floating-point, message and enum types cannot be protobuf map keys. An unknown type number
    // passes this test and is refused by php_korvel_check_value.
    if (type == 1 || type == 2 || type == 11 || type == 10 || type == 14) {
        zend_throw_exception_ex(spl_ce_InvalidArgumentException, 0, "%s%s%s: a map key cannot be of type %d",
                                PHP_KORVEL_LABEL_ARGS(field), static_cast<int>(type));
        return false;
    }
    zval checked;
    // Just integer types can succeed here, so `checked` holds a PHP integer and needs no release.
    // A negative key keeps its bits in the unsigned index, as PHP's hash tables expect.
    if (!php_korvel_check_value(type, key, nullptr, nullptr, false, field, &checked)) return false;
    *index = static_cast<zend_ulong>(Z_LVAL(checked));
    return true;
}

// Classes are compared for identity, so a Traversable or other collection object gives nullptr. No
// reference is added to the result; callers that may run user code while reading must hold it
// themselves.
HashTable *php_korvel_check_view_array(zval *value)
{
    ZVAL_DEREF(value);
    if (Z_TYPE_P(value) == IS_ARRAY) return Z_ARRVAL_P(value);
    if (Z_TYPE_P(value) == IS_OBJECT &&
        (Z_OBJCE_P(value) == php_korvel_repeated_field_class_entry || Z_OBJCE_P(value) == php_korvel_map_field_class_entry)) {
        return php_korvel_view_elements(Z_OBJ_P(value));
    }
    return nullptr;
}

namespace {

// Common body of the methods taking a value and a field name. The checked value is written
// straight to return_value; the result of the check can be dropped because a failure leaves an
// exception pending for the engine to raise.
void check_method(INTERNAL_FUNCTION_PARAMETERS, int32_t type)
{
    zval *value;
    zend_string *field;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_ZVAL(value)
        Z_PARAM_STR(field)
    ZEND_PARSE_PARAMETERS_END();
    php_korvel_check_value(type, value, nullptr, nullptr, false, {nullptr, ZSTR_VAL(field)}, return_value);
}

}  // namespace

ZEND_METHOD(KorvelCheck, int32) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 5); }
ZEND_METHOD(KorvelCheck, uint32) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 13); }
ZEND_METHOD(KorvelCheck, int64) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 3); }
ZEND_METHOD(KorvelCheck, uint64) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 4); }
ZEND_METHOD(KorvelCheck, enum) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 14); }
ZEND_METHOD(KorvelCheck, float) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 2); }
ZEND_METHOD(KorvelCheck, double) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 1); }
ZEND_METHOD(KorvelCheck, bool) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 8); }
ZEND_METHOD(KorvelCheck, string) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 9); }
ZEND_METHOD(KorvelCheck, bytes) { check_method(INTERNAL_FUNCTION_PARAM_PASSTHRU, 12); }

// Unlike elements of repeated and map, null is accepted here, since setting a message field to
// null is how it is unset. Otherwise the same object is returned with one more reference.
ZEND_METHOD(KorvelCheck, message)
{
    zval *value;
    zend_string *class_name, *field;
    ZEND_PARSE_PARAMETERS_START(3, 3)
        Z_PARAM_ZVAL(value)
        Z_PARAM_STR(class_name)
        Z_PARAM_STR(field)
    ZEND_PARSE_PARAMETERS_END();
    php_korvel_check_value(11, value, nullptr, class_name, true, {nullptr, ZSTR_VAL(field)}, return_value);
}

// Builds a new list from the checked elements, leaving the source as it was. Keys are dropped and
// order is kept: ['a' => 1, 'b' => 2] gives [1, 2]. One bad element discards the whole result.
ZEND_METHOD(KorvelCheck, repeated)
{
    zval *value;
    zend_long type;
    zend_string *class_name, *field;
    ZEND_PARSE_PARAMETERS_START(4, 4)
        Z_PARAM_ZVAL(value)
        Z_PARAM_LONG(type)
        Z_PARAM_STR_OR_NULL(class_name)
        Z_PARAM_STR(field)
    ZEND_PARSE_PARAMETERS_END();
    const php_korvel_field_label label{nullptr, ZSTR_VAL(field)};
    HashTable *in = php_korvel_check_view_array(value);
    if (!in) {
        throw_refused(label, "an array", value);
        RETURN_THROWS();
    }
    // Hold the source: checking an element can run user code (__toString) that changes it.
    GC_TRY_ADDREF(in);
    array_init_size(return_value, zend_hash_num_elements(in));
    zend_hash_real_init_packed(Z_ARRVAL_P(return_value));
    zend_class_entry *ce = nullptr;
    zval *element;
    ZEND_HASH_FOREACH_VAL(in, element) {
        zval checked;
        if (!php_korvel_check_value(static_cast<int32_t>(type), element, ce, class_name, false, label, &checked)) {
            // Leaves the loop instead of the method, so that the source is still released below.
            break;
        }
        // Messages after the first are checked against the class entry found for it.
        if (Z_TYPE(checked) == IS_OBJECT && !ce && class_name) ce = zend_lookup_class(class_name);
        // The array takes over the reference held by `checked`, so there is nothing to release
        // here.
        zend_hash_next_index_insert_new(Z_ARRVAL_P(return_value), &checked);
    } ZEND_HASH_FOREACH_END();
    zend_array_release(in);
    if (EG(exception)) {
        zval_ptr_dtor(return_value);
        ZVAL_NULL(return_value);
        RETURN_THROWS();
    }
}

// Like repeated, but keeps keys, each checked before its value. Keys that become equal overwrite
// one another and the last wins: with bool keys, 2 and 5 both turn into 1.
ZEND_METHOD(KorvelCheck, map)
{
    zval *value;
    zend_long key_type, value_type;
    zend_string *class_name, *field;
    ZEND_PARSE_PARAMETERS_START(5, 5)
        Z_PARAM_ZVAL(value)
        Z_PARAM_LONG(key_type)
        Z_PARAM_LONG(value_type)
        Z_PARAM_STR_OR_NULL(class_name)
        Z_PARAM_STR(field)
    ZEND_PARSE_PARAMETERS_END();
    const php_korvel_field_label label{nullptr, ZSTR_VAL(field)};
    HashTable *in = php_korvel_check_view_array(value);
    if (!in) {
        throw_refused(label, "an array", value);
        RETURN_THROWS();
    }
    GC_TRY_ADDREF(in);
    array_init_size(return_value, zend_hash_num_elements(in));
    zend_ulong index;
    zend_string *skey;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(in, index, skey, element) {
        zval key;
        KORVEL_ENGINE_SHADOW_BEGIN
        if (skey) {
            // php_korvel_check_map_key takes a zval, so the table's string or integer key is
            // wrapped in one. The added reference keeps a string key alive during the check.
            ZVAL_STR_COPY(&key, skey);
        } else {
            ZVAL_LONG(&key, static_cast<zend_long>(index));
        }
        KORVEL_ENGINE_SHADOW_END
        zend_ulong out_index;
        zend_string *out_key;
        bool ok = php_korvel_check_map_key(static_cast<int32_t>(key_type), &key, label, &out_index, &out_key);
        // Released before `ok` is tested, so both outcomes are covered. `out_key` has a reference
        // of its own.
        zval_ptr_dtor(&key);
        if (!ok) break;
        zval checked;
        if (!php_korvel_check_value(static_cast<int32_t>(value_type), element, nullptr, class_name, false,
                                    label, &checked)) {
            // The checked key is already owned at this point and would leak if the loop were left
            // without this.
            if (out_key) zend_string_release(out_key);
            break;
        }
        if (out_key) {
            zend_symtable_update(Z_ARRVAL_P(return_value), out_key, &checked);
            // The table took its own reference to the key, so the one from the key check is given
            // back.
            zend_string_release(out_key);
        } else {
            zend_hash_index_update(Z_ARRVAL_P(return_value), out_index, &checked);
        }
    } ZEND_HASH_FOREACH_END();
    zend_array_release(in);
    // Reached after both a full walk and an early break; a pending exception tells them apart. The
    // partly filled array is then freed and replaced by null.
    if (EG(exception)) {
        zval_ptr_dtor(return_value);
        ZVAL_NULL(return_value);
        RETURN_THROWS();
    }
}

// Has to run at module startup, when internal classes are registered. The alias makes Korvel\Check
// a second name for the same class entry, not a subclass.
void php_korvel_check_class_init()
{
    php_korvel_check_class_entry = register_class_KorvelCheck();
    php_korvel_register_alias("Korvel\\Check", php_korvel_check_class_entry);
}
