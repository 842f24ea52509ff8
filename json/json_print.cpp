// The JSON printer: walks a message's fields as the serializer does and writes protobuf's JSON mapping
// into a smart string (lowerCamelCase keys, enum names, 64-bit integers as strings, bytes as base64,
// shortest round-trip numbers, the special forms of the well-known types).
#include "json/internal/info.h"
#include "json/internal/wkt.h"
#include "json/json_text.h"
#include "codec/codec.h"
#include "codec/internal/readings.h"
#include "codec/number_text.h"
#include "message/message.h"
#include "module/module.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvel::json {

namespace rd = korvel::readings;

namespace {

// Turns a message object into one JSON text by a recursive walk. php_korvel_json_print sets up the
// buffer, print_message chooses between a well-known form and braces around print_fields, and
// print_fields sends values through put_value, put_map or put_entry_map; put_value returns to
// print_message for a nested message. The buffer, the options and the path used in error messages
// travel together in one struct, and a path push here is matched by a pop, on failure too. Arrays
// and objects are held while they are printed, because the walk can run user code.
struct printer {
    smart_str out;
    zend_long options;
    path where;
};

// Declared ahead because put_value and print_message call each other: a message field prints a
// whole message, whose fields are printed as values again.
bool print_message(printer *p, zend_object *obj, php_korvel_scheme_container *container, int depth);

// ---- plain values ----

// Which bytes a JSON string cannot hold as they are.
constexpr bool needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// The length of the prefix of [s, s + len) that needs no escape. Sixteen bytes at a time (a byte below 0x20
// is its own minimum with 0x1F), the last sixteen of the text overlapping bytes known plain; texts shorter
// than that eight bytes at a time: a word has a byte below 0x20, a '"' or a '\\' exactly when one of the
// three zero-byte tests fires.
inline size_t plain_prefix(const char *s, size_t len)
{
    size_t i = 0;
#if defined(__SSE2__)
    if (len >= 16) {
        const __m128i ctl = _mm_set1_epi8(0x1F), quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\');
        const auto escapes = [&](size_t at) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + at));
            // The unsigned minimum matters: bytes of 0x80 and above, which make up multi-byte
            // UTF-8, count as large and are not taken for control characters.
            const __m128i m = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, ctl), x),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, slash)));
            return static_cast<unsigned>(_mm_movemask_epi8(m));
        };
        for (; i + 16 <= len; i += 16) {
            if (const unsigned m = escapes(i)) {
                // Bit k of the mask stands for byte k of the block, so the lowest set bit is the
                // first byte to escape. The mask is tested before this, as __builtin_ctz is
                // undefined for 0.
                return i + static_cast<size_t>(__builtin_ctz(m));
            }
        }
        // A length that is a multiple of 16 has been covered in full by the loop; the step below
        // is for 1 to 15 bytes left over.
        if (i == len) {
            return len;
        }
        // For 20 bytes with a quote at offset 18, the loop clears bytes 0 to 15, this block covers
        // 4 to 19, bit 14 is set, and 4 + 14 gives 18. The block starts inside the text because
        // len is at least 16 here.
        const unsigned m = escapes(len - 16);
        return m ? len - 16 + static_cast<size_t>(__builtin_ctz(m)) : len;
    }
#endif
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    for (; i + 8 <= len; i += 8) {
        uint64_t w;
        // memcpy reads the word at whatever alignment s + i has, without breaking the aliasing
        // rules.
        memcpy(&w, s + i, 8);
        // The high bit of a byte comes out set when subtracting 0x20 borrows: 0x0A gives 0xEA.
        // Masking with ~w drops bytes that had the high bit already, so 0xC3, which gives 0xA3, is
        // not flagged.
        const uint64_t below = (w - ones * 0x20) & ~w;
        // The XOR turns a wanted character into 0, and 0 - 1 is 0xFF, which sets the high bit; the
        // masking works as for `below`.
        const uint64_t quote = ((w ^ (ones * '"')) - ones) & ~(w ^ (ones * '"'));
        const uint64_t slash = ((w ^ (ones * '\\')) - ones) & ~(w ^ (ones * '\\'));
        // Only whether the word has a hit is used, not where. The borrow of a real hit can also
        // flag the byte above it: in "\n " the space becomes 0x20 - 0x20 - 1 = 0xFF. The byte loop
        // below finds the exact place.
        if ((below | quote | slash) & highs) {
            break;
        }
    }
    // Finishes both cases: the last 0 to 7 bytes of a plain text, or the word in which the loop
    // above stopped.
    while (i < len && !needs_escape(static_cast<unsigned char>(s[i]))) {
        i++;
    }
    return i;
}

// Appends the text with its quotes. Bytes of 0x80 and above are copied as they are, which is why
// put_string and the two map printers check for valid UTF-8 before they call this.
void put_escaped(smart_str *out, const char *s, size_t len)
{
    const size_t plain = plain_prefix(s, len);
    if (EXPECTED(plain == len)) {
        // smart_str_extend raises the string's length by the amount asked for and returns the
        // start of the new room, so exactly that many bytes have to be written.
        char *dst = smart_str_extend(out, len + 2);
        dst[0] = '"';
        memcpy(dst + 1, s, len);
        dst[len + 1] = '"';
        return;
    }
    // Worst case six bytes per byte ("\u00XX") after the plain prefix, reserved once so the loop writes
    // without checks.
    char *dst = smart_str_extend(out, plain + (len - plain) * 6 + 2);
    // Kept from before the opening quote, so that dst - start counts both quotes at the end. For
    // "a", newline, "b" the reserve is 1 + 2 * 6 + 2 = 15 bytes, 6 are written, and the length is
    // cut back by 9.
    char *start = dst;
    *dst++ = '"';
    memcpy(dst, s, plain);
    dst += plain;
    static const char hex[] = "0123456789abcdef";
    for (size_t i = plain; i < len; i++) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (EXPECTED(!needs_escape(c))) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        *dst++ = '\\';
        switch (c) {
            case '"': *dst++ = '"'; break;
            case '\\': *dst++ = '\\'; break;
            case '\n': *dst++ = 'n'; break;
            case '\r': *dst++ = 'r'; break;
            case '\t': *dst++ = 't'; break;
            case '\b': *dst++ = 'b'; break;
            case '\f': *dst++ = 'f'; break;
            default:
                *dst++ = 'u';
                *dst++ = '0';
                *dst++ = '0';
                *dst++ = hex[c >> 4];
                *dst++ = hex[c & 15];
        }
    }
    *dst++ = '"';
    // Give back what the worst case reserved and the text did not use.
    ZSTR_LEN(out->s) -= (plain + (len - plain) * 6 + 2) - static_cast<size_t>(dst - start);
}

// The sign travels apart from an unsigned magnitude, so the lowest int64 fits too: its magnitude
// 9223372036854775808 is one more than int64 can hold. For -5 the reserve is 2 + 2 = 4 bytes.
void put_quoted_decimal(smart_str *out, bool negative, uint64_t magnitude)
{
    char *dst = smart_str_extend(out, korvel::text::decimal_length(negative, magnitude) + 2);
    *dst++ = '"';
    dst += korvel::text::format_decimal(dst, negative, magnitude);
    *dst = '"';
}

void put_decimal(smart_str *out, bool negative, uint64_t magnitude)
{
    // The exact length is reserved up front, so the count that format_decimal returns is not
    // needed.
    char *dst = smart_str_extend(out, korvel::text::decimal_length(negative, magnitude));
    korvel::text::format_decimal(dst, negative, magnitude);
}

void put_double(smart_str *out, double d, bool as_float)
{
    if (as_float) {
        // A float field holds what its encoding holds: a double beyond the float range is an infinity
        // there, and one below the smallest float is a zero that keeps its sign.
        d = static_cast<float>(d);
    }
    // NaN is the only value unequal to itself. It and the infinities go first because JSON has no
    // number literal for them, so they are written as strings.
    if (d != d) {
        smart_str_appendl(out, "\"NaN\"", 5);
    } else if (d == HUGE_VAL) {
        smart_str_appendl(out, "\"Infinity\"", 10);
    } else if (d == -HUGE_VAL) {
        smart_str_appendl(out, "\"-Infinity\"", 11);
    } else if (d == 0 && std::signbit(d)) {
        // "-0" reads back as the integer 0 in many JSON readers (PHP's and Python's included).
        smart_str_appendl(out, "-0.0", 4);
    } else {
        char buf[SHORTEST_CAPACITY];
        // The float overload matters for the digits: the float nearest 0.1 prints as 0.1, while
        // the same value taken as a double would print as 0.10000000149011612. The cast loses
        // nothing, since d was narrowed above.
        const size_t n = as_float ? shortest_float(buf, static_cast<float>(d)) : shortest_double(buf, d);
        smart_str_appendl(out, buf, n);
    }
}

// Returns false when the value has no text or the text is not valid UTF-8; in both cases nothing
// has been added to the buffer.
bool put_string(printer *p, zval *value)
{
    bool owned;
    zend_string *text = rd::to_text(value, &owned);
    if (!text) {
        return false;
    }
    // A string the engine knows to be valid is not checked again; one found valid is marked so.
    bool ok = php_korvel_string_is_utf8(text);
    if (ok) {
        put_escaped(&p->out, ZSTR_VAL(text), ZSTR_LEN(text));
    } else {
        throw_at(&p->where, "string is not valid UTF-8");
    }
    // `owned` says whether to_text left a reference to give back. It is released on the invalid
    // path as well, hence one exit for both outcomes.
    if (owned) {
        zend_string_release(text);
    }
    return ok;
}

bool put_bytes(printer *p, zval *value)
{
    bool owned;
    zend_string *text = rd::to_text(value, &owned);
    if (!text) {
        return false;
    }
    const size_t n = ZSTR_LEN(text);
    // Four bytes make (4 + 2) / 3 * 4 = 8 characters, so 10 are reserved with the quotes. Once dst
    // has moved past the opening quote, dst[8] is the place of the closing one. No bytes at all
    // give "".
    char *dst = smart_str_extend(&p->out, base64_length(n) + 2);
    *dst++ = '"';
    base64_encode(reinterpret_cast<const unsigned char *>(ZSTR_VAL(text)), n, dst);
    dst[base64_length(n)] = '"';
    if (owned) {
        zend_string_release(text);
    }
    return true;
}

// Tries three forms in order: null for an enum marked null_value_enum, the name of the number, and
// the plain number. The last also serves numbers that have no name, so an unknown value is printed
// rather than refused.
bool put_enum(printer *p, php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i, int32_t number)
{
    if (!(p->options & KORVEL_JSON_ENUMS_AS_INTS)) {
        field_info &f = info->fields[i];
        // The enum's names are loaded on first use and the outcome stays in enum_state, so later
        // values of the field skip this. With ENUMS_AS_INTS the load is not attempted.
        if (f.enum_state == 0 && !load_enum(info, scheme, i)) {
            return false;
        }
        if (f.null_value_enum) {
            smart_str_appendl(&p->out, "null", 4);
            return true;
        }
        if (f.enum_state == 1) {
            // The number is widened with its sign before it becomes unsigned, because PHP arrays
            // keep integer keys that way: -1 must turn into the key with all 64 bits set, not
            // 4294967295.
            zval *name = zend_hash_index_find(f.enum_by_number, static_cast<zend_ulong>(static_cast<zend_long>(number)));
            if (name) {
                put_escaped(&p->out, Z_STRVAL_P(name), Z_STRLEN_P(name));
                return true;
            }
        }
    }
    put_decimal(&p->out, number < 0, korvel::text::magnitude_of(number));
    return true;
}

// The container of a nested message's class. False with an exception pending (or after a fatal error).
bool nested_container(zend_object *child, php_korvel_scheme_container **out)
{
    if (php_korvel_get_scheme_container_for(child->ce, out) != 0) {
        // An exception already pending is kept, as it tells the real cause better than the general
        // message would.
        if (!EG(exception)) {
            zend_throw_exception_ex(php_korvel_json_exception_class_entry, 0, "%s has no descriptor",
                                    ZSTR_VAL(child->ce->name));
        }
        return false;
    }
    return true;
}

// One value of a field of `type` (not a list). `i` is the field's index in info.
bool put_value(printer *p, php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i, zval *value,
               int depth)
{
    switch (scheme->type) {
        case TYPE_DOUBLE:
            put_double(&p->out, rd::to_double(value), false);
            return true;
        case TYPE_FLOAT:
            put_double(&p->out, rd::to_double(value), true);
            return true;
        case TYPE_INT64:
        case TYPE_SINT64:
        case TYPE_SFIXED64: {
            const int64_t v = rd::to_integer_decimal(value);
            put_quoted_decimal(&p->out, v < 0, korvel::text::magnitude_of(v));
            return true;
        }
        case TYPE_UINT64:
        case TYPE_FIXED64: {
            uint64_t bits;
            // Unlike the 32-bit cases, which wrap, a value that does not fit is refused with an
            // exception that carries the path.
            if (!rd::to_fixed64(value, &bits)) {
                throw_at(&p->where, "value is beyond the range of its type");
                return false;
            }
            put_quoted_decimal(&p->out, false, bits);
            return true;
        }
        case TYPE_INT32:
        case TYPE_SINT32:
        case TYPE_SFIXED32: {
            // The detour over uint32_t keeps the low 32 bits: 4294967295 becomes 0xFFFFFFFF and
            // prints as -1.
            const int32_t v = static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer_decimal(value)));
            put_decimal(&p->out, v < 0, korvel::text::magnitude_of(v));
            return true;
        }
        case TYPE_UINT32:
        case TYPE_FIXED32:
            // Also reduced modulo 2^32, this time read as unsigned: -1 prints as 4294967295.
            put_decimal(&p->out, false, static_cast<uint32_t>(rd::to_integer_decimal(value)));
            return true;
        case TYPE_BOOL:
            if (zend_is_true(value)) {
                smart_str_appendl(&p->out, "true", 4);
            } else {
                smart_str_appendl(&p->out, "false", 5);
            }
            return true;
        case TYPE_ENUM:
            return put_enum(p, info, scheme, i, static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer(value))));
        case TYPE_STRING:
            return put_string(p, value);
        case TYPE_BYTES:
            return put_bytes(p, value);
        case TYPE_MESSAGE: {
            if (Z_TYPE_P(value) != IS_OBJECT || !php_korvel_is_message(Z_OBJ_P(value))) {
                // Not a message: printed as an empty one, as its encoding writes nothing of it.
                smart_str_appendl(&p->out, "{}", 2);
                return true;
            }
            zend_object *child = Z_OBJ_P(value);
            // The extra reference keeps the child alive if user code run by the descriptor lookup
            // or by the walk below replaces the value that held it.
            GC_ADDREF(child);
            php_korvel_scheme_container *nested;
            // Depth grows only here, once per nested message; lists and maps pass it on unchanged.
            bool ok = nested_container(child, &nested) && print_message(p, child, nested, depth + 1);
            OBJ_RELEASE(child);
            return ok;
        }
        default:
            smart_str_appendl(&p->out, "null", 4);
            return true;
    }
}

// The zero value of a field's type, as PRINT_DEFAULTS prints an unset field.
void put_zero(printer *p, php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i)
{
    // A default set on the field wins over the type's zero, and goes through put_value so that it
    // gets the same form as a set value.
    if (Z_TYPE(scheme->default_value) != IS_NULL) {
        zval copy;
        ZVAL_COPY(&copy, const_cast<zval *>(&scheme->default_value));
        // The result is dropped because this function returns nothing. A failure that raised an
        // exception is still noticed by the EG(exception) test at the end of print_fields.
        put_value(p, info, scheme, i, &copy, 0);
        zval_ptr_dtor(&copy);
        return;
    }
    switch (scheme->type) {
        case TYPE_INT64:
        case TYPE_SINT64:
        case TYPE_SFIXED64:
        case TYPE_UINT64:
        case TYPE_FIXED64:
            // Quoted, to agree with how put_value writes 64-bit integers.
            smart_str_appendl(&p->out, "\"0\"", 3);
            return;
        case TYPE_BOOL:
            smart_str_appendl(&p->out, "false", 5);
            return;
        case TYPE_STRING:
        case TYPE_BYTES:
            smart_str_appendl(&p->out, "\"\"", 2);
            return;
        case TYPE_MESSAGE:
            smart_str_appendl(&p->out, "{}", 2);
            return;
        // Sent through put_value instead of being written as 0, so that the name of number 0 is
        // printed, or null for a null_value_enum.
        case TYPE_ENUM: {
            zval zero;
            ZVAL_LONG(&zero, 0);
            put_value(p, info, scheme, i, &zero, 0);
            return;
        }
        default:
            smart_str_appendc(&p->out, '0');
    }
}

// True when a value of a field with implicit presence is its type's zero (and so is not printed).
bool is_zero(const php_korvel_scheme *scheme, zval *value)
{
    switch (scheme->type) {
        case TYPE_DOUBLE:
        case TYPE_FLOAT:
            // Negative zero is not the default: it compares equal to 0, so the sign bit is tested
            // too, and a field holding it is printed as -0.0.
            return rd::to_double(value) == 0 && !std::signbit(rd::to_double(value));
        case TYPE_STRING:
        case TYPE_BYTES:
            // A value that is not a string counts as non-zero, which leaves its conversion to
            // put_value.
            return Z_TYPE_P(value) == IS_STRING ? Z_STRLEN_P(value) == 0 : false;
        case TYPE_BOOL:
            return !zend_is_true(value);
        case TYPE_MESSAGE:
            return false;
        case TYPE_UINT64:
        case TYPE_FIXED64: {
            uint64_t bits;
            // A value that does not fit also counts as non-zero, so the field goes on to
            // put_value, which raises the range error.
            return rd::to_fixed64(value, &bits) && bits == 0;
        }
        default:
            return rd::to_integer_decimal(value) == 0;
    }
}

// A map field's array as a JSON object: keys as strings ("true"/"false" for bool keys), values as the
// value type prints them.
bool put_map(printer *p, php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i, HashTable *map,
             int depth)
{
    // A copy of the field's scheme that describes one map value: the type is the value type, and
    // the repeated and map marks are cleared. `i` stays the index of the map field itself, so enum
    // names are looked up in that field's info.
    php_korvel_scheme value_scheme = *scheme;
    value_scheme.type = scheme->map_value_type;
    value_scheme.repeated = 0;
    value_scheme.map_key_type = 0;
    value_scheme.map_value_type = 0;
    smart_str_appendc(&p->out, '{');
    // Held until the loop ends, since printing a value can run user code that changes or drops the
    // field's array.
    rd::hold(map);
    bool ok = true;
    bool first = true;
    zend_ulong index;
    zend_string *key;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(map, index, key, element) {
        ZVAL_DEREF(element);
        if (!first) {
            smart_str_appendc(&p->out, ',');
        }
        first = false;
        char digits[korvel::text::INT_TEXT_CAPACITY];
        const char *text;
        size_t len;
        // PHP stores a string key such as "5" as the integer 5, so a map with string keys can also
        // arrive in the integer branches. The last one then gives the text "5" again.
        if (key) {
            text = ZSTR_VAL(key);
            len = ZSTR_LEN(key);
        } else if (scheme->map_key_type == TYPE_BOOL) {
            text = index ? "true" : "false";
            len = index ? 4 : 5;
        } else if (scheme->map_key_type == TYPE_UINT64 || scheme->map_key_type == TYPE_FIXED64) {
            // Unsigned keys above the int64 range are negative as PHP integers; the cast restores
            // them, so -1 prints as 18446744073709551615.
            text = digits;
            len = korvel::text::format_uint64(digits, static_cast<uint64_t>(index));
        } else {
            text = digits;
            len = korvel::text::format_int64(digits, static_cast<int64_t>(static_cast<zend_long>(index)));
        }
        // Only string keys need the check, as the other texts are ASCII. It stops before the path
        // push, so there is nothing to pop.
        if (key && !simd::valid_utf8(text, len)) {
            throw_at(&p->where, "a map key is not valid UTF-8");
            ok = false;
            break;
        }
        put_escaped(&p->out, text, len);
        smart_str_appendc(&p->out, ':');
        path_push_key(&p->where, text, len);
        if (Z_TYPE_P(element) == IS_NULL) {
            put_zero(p, info, &value_scheme, i);
        } else {
            ok = put_value(p, info, &value_scheme, i, element, depth);
        }
        path_pop(&p->where);
        if (!ok) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    rd::release(map);
    smart_str_appendc(&p->out, '}');
    return ok;
}

// A map kept as a list of entry messages (key = 1, value = 2), printed as a JSON object.
bool put_entry_map(printer *p, php_korvel_scheme_container *entry, HashTable *list, int depth)
{
    smart_str_appendc(&p->out, '{');
    rd::hold(list);
    bool ok = true;
    bool first = true;
    zval *element;
    ZEND_HASH_FOREACH_VAL(list, element) {
        ZVAL_DEREF(element);
        // Elements that are not entry messages are passed over here, before the comma is written,
        // so a skipped one leaves no stray comma.
        if (Z_TYPE_P(element) != IS_OBJECT || !php_korvel_is_message(Z_OBJ_P(element))) {
            continue;
        }
        zend_object *e = Z_OBJ_P(element);
        php_korvel_json_info *einfo = info_for(entry, e->ce);
        php_korvel_fields ef;
        if (einfo->size != 2 || !php_korvel_fields_open(&ef, e, entry, false)) {
            continue;
        }
        // The entry's two fields are taken by position, key first and value second; the size test
        // above makes both indexes valid.
        const php_korvel_scheme *ks = &entry->scheme[0];
        const php_korvel_scheme *vs = &entry->scheme[1];
        zval *k = php_korvel_fields_find(&ef, ks);
        zval *v = php_korvel_fields_find(&ef, vs);
        if (k) {
            ZVAL_DEREF(k);
        }
        if (v) {
            ZVAL_DEREF(v);
        }
        if (!first) {
            smart_str_appendc(&p->out, ',');
        }
        first = false;
        // The key's text, as a JSON string.
        char digits[korvel::text::INT_TEXT_CAPACITY];
        const char *text = digits;
        size_t len;
        zend_string *owned = nullptr;
        // An entry whose key is missing or null is still printed, under the zero of the key type:
        // "false", "" or "0".
        const bool null_key = !k || Z_TYPE_P(k) == IS_NULL;
        switch (ks->type) {
            case TYPE_BOOL:
                text = !null_key && zend_is_true(k) ? "true" : "false";
                len = strlen(text);
                break;
            case TYPE_STRING:
                // ZSTR_EMPTY_ALLOC gives an interned string, for which zend_string_release does
                // nothing, so both sources can be released the same way.
                owned = null_key ? ZSTR_EMPTY_ALLOC() : zval_get_string(k);
                text = ZSTR_VAL(owned);
                len = ZSTR_LEN(owned);
                break;
            case TYPE_UINT64:
            case TYPE_FIXED64: {
                uint64_t bits = 0;
                if (!null_key) {
                    rd::to_fixed64(k, &bits);
                }
                len = korvel::text::format_uint64(digits, bits);
                break;
            }
            case TYPE_UINT32:
            case TYPE_FIXED32:
                len = korvel::text::format_uint32(digits, null_key ? 0 : static_cast<uint32_t>(rd::to_integer_decimal(k)));
                break;
            case TYPE_INT32:
            case TYPE_SINT32:
            case TYPE_SFIXED32:
                len = korvel::text::format_int32(
                    digits, null_key ? 0 : static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer_decimal(k))));
                break;
            default:
                len = korvel::text::format_int64(digits, null_key ? 0 : rd::to_integer_decimal(k));
        }
        if (ks->type == TYPE_STRING && !simd::valid_utf8(text, len)) {
            zend_string_release(owned);
            throw_at(&p->where, "a map key is not valid UTF-8");
            ok = false;
            break;
        }
        put_escaped(&p->out, text, len);
        smart_str_appendc(&p->out, ':');
        path_push_key(&p->where, text, len);
        if (!v || Z_TYPE_P(v) == IS_NULL) {
            // Index 1 is the value's place in the entry type. The info passed along is the
            // entry's, not that of the message that holds the map.
            put_zero(p, einfo, vs, 1);
        } else {
            zval held;
            ZVAL_COPY(&held, v);
            ok = put_value(p, einfo, vs, 1, &held, depth);
            zval_ptr_dtor(&held);
        }
        path_pop(&p->where);
        // `text` points into `owned`, so the string is released only after the key is written and
        // its path element popped.
        if (owned) {
            zend_string_release(owned);
        }
        if (!ok) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    rd::release(list);
    smart_str_appendc(&p->out, '}');
    return ok;
}

// The fields of a message as "key":value members, comma-separated, with a comma before the first one
// when `*first` is false. Returns false with an exception pending.
bool print_fields(printer *p, zend_object *obj, php_korvel_scheme_container *container, int depth, bool *first)
{
    php_korvel_json_info *info = info_for(container, obj->ce);
    const bool proto_names = (p->options & KORVEL_JSON_PRESERVE_PROTO_FIELD_NAMES) != 0;
    const bool defaults = (p->options & KORVEL_JSON_PRINT_DEFAULTS) != 0;
    php_korvel_fields fields;
    if (!php_korvel_fields_open(&fields, obj, container, false)) {
        throw_at(&p->where, "the message has no field table");
        return false;
    }
    // Keeps the field table in place for the whole loop; each way out of the loop below leads to
    // the matching release.
    rd::hold(fields.single);
    bool ok = true;
    for (int32_t i = 0; i < info->size && ok; i++) {
        // User code (getDescriptor() of a nested class, getEnumDescriptor()) may have grown the type.
        if (UNEXPECTED(container->scheme != info->scheme || container->size != info->size)) {
            throw_at(&p->where, "the message type changed while it was printed");
            ok = false;
            break;
        }
        const php_korvel_scheme *scheme = &container->scheme[i];
        // These fields are left out without an error. The jump comes before path_push_name, so the
        // path stays balanced.
        if (scheme->is_extension || scheme->type == TYPE_GROUP || scheme->type < TYPE_DOUBLE || scheme->type > TYPE_SINT64) {
            continue;
        }
        // Bound again before each lookup, and once more after entry_map, so that no lookup relies
        // on a bind made before other code had a chance to run.
        php_korvel_container_bind(container, obj->ce);
        zval *value = php_korvel_fields_find(&fields, scheme);
        if (value) {
            ZVAL_DEREF(value);
        }
        const field_info &f = info->fields[i];
        // The stored key is ready to append: it already has its quotes and the colon, as in
        // "fooBar":, which is why the value follows it directly.
        const zend_string *key = proto_names ? f.key_proto : f.key_json;
        // The path uses original_name whichever key style is printed, so an error names a field
        // the same way under all options.
        path_push_name(&p->where, ZSTR_VAL(scheme->original_name), ZSTR_LEN(scheme->original_name));
        if (scheme->repeated) {
            php_korvel_scheme_container *entry = nullptr;
            bool entries = false;
            if (!scheme->map_key_type && scheme->type == TYPE_MESSAGE) {
                // Looking the entry class up may run getDescriptor(): hold what the walk reads.
                zval held;
                // An undefined zval lets the code below destroy `held` without asking whether it
                // was filled, as zval_ptr_dtor does nothing for it.
                ZVAL_UNDEF(&held);
                if (value) {
                    ZVAL_COPY(&held, value);
                }
                ok = entry_map(info, scheme, i, &entry, &entries);
                if (ok && (container->scheme != info->scheme || container->size != info->size)) {
                    throw_at(&p->where, "the message type changed while it was printed");
                    ok = false;
                }
                // entry_map may have run user code that moved or replaced the value, so the old
                // pointer is not used again and the value is looked up afresh.
                if (ok && Z_TYPE(held) != IS_UNDEF) {
                    php_korvel_container_bind(container, obj->ce);
                    value = php_korvel_fields_find(&fields, scheme);
                    if (value) {
                        ZVAL_DEREF(value);
                    }
                }
                zval_ptr_dtor(&held);
                if (!ok) {
                    path_pop(&p->where);
                    break;
                }
            }
            // A value that is not an array is treated like an empty one: left out, or printed as
            // {} or [] with PRINT_DEFAULTS.
            const bool empty = !value || Z_TYPE_P(value) != IS_ARRAY || zend_hash_num_elements(Z_ARRVAL_P(value)) == 0;
            if (empty) {
                if (defaults) {
                    if (!*first) {
                        smart_str_appendc(&p->out, ',');
                    }
                    *first = false;
                    smart_str_append(&p->out, key);
                    if (scheme->map_key_type || entries) {
                        smart_str_appendl(&p->out, "{}", 2);
                    } else {
                        smart_str_appendl(&p->out, "[]", 2);
                    }
                }
                path_pop(&p->where);
                continue;
            }
            if (scheme->map_key_type || entries) {
                if (!*first) {
                    smart_str_appendc(&p->out, ',');
                }
                *first = false;
                smart_str_append(&p->out, key);
                ok = entries ? put_entry_map(p, entry, Z_ARRVAL_P(value), depth)
                             : put_map(p, info, scheme, i, Z_ARRVAL_P(value), depth);
                path_pop(&p->where);
                continue;
            }
            if (!*first) {
                smart_str_appendc(&p->out, ',');
            }
            *first = false;
            smart_str_append(&p->out, key);
            smart_str_appendc(&p->out, '[');
            HashTable *list = Z_ARRVAL_P(value);
            rd::hold(list);
            bool first_element = true;
            int64_t index = 0;
            zval *element;
            ZEND_HASH_FOREACH_VAL(list, element) {
                ZVAL_DEREF(element);
                // Null elements are dropped before the comma and the index. In [null, 7] the 7 is
                // therefore element 0 in an error path, its place in the JSON text.
                if (Z_TYPE_P(element) == IS_NULL) {
                    continue;
                }
                if (!first_element) {
                    smart_str_appendc(&p->out, ',');
                }
                first_element = false;
                path_push_index(&p->where, index++);
                ok = put_value(p, info, scheme, i, element, depth);
                path_pop(&p->where);
                if (!ok) {
                    break;
                }
            } ZEND_HASH_FOREACH_END();
            rd::release(list);
            smart_str_appendc(&p->out, ']');
            path_pop(&p->where);
            // No break is needed after a failed element: the loop condition tests `ok` and ends
            // the walk.
            continue;
        }
        if (!value || Z_TYPE_P(value) == IS_NULL) {
            // PRINT_DEFAULTS adds the fields without presence; a field with presence (messages, oneof
            // members, optional fields) that is unset stays out.
            if (defaults && scheme->implicit_presence) {
                if (!*first) {
                    smart_str_appendc(&p->out, ',');
                }
                *first = false;
                smart_str_append(&p->out, key);
                put_zero(p, info, scheme, i);
            }
            path_pop(&p->where);
            continue;
        }
        // An array in a field that is not repeated is left out. A zero is left out only for
        // implicit presence without PRINT_DEFAULTS: an int32 of 0 then prints nothing, while with
        // the option it goes on and prints 0.
        if (Z_TYPE_P(value) == IS_ARRAY ||
            (scheme->implicit_presence && !defaults && is_zero(scheme, value))) {
            path_pop(&p->where);
            continue;
        }
        if (!*first) {
            smart_str_appendc(&p->out, ',');
        }
        *first = false;
        smart_str_append(&p->out, key);
        if (Z_TYPE_P(value) == IS_OBJECT) {
            zval held;
            // Holds the object through put_value, since user code run for a nested message can
            // overwrite the field it came from.
            ZVAL_COPY(&held, value);
            ok = put_value(p, info, scheme, i, &held, depth);
            zval_ptr_dtor(&held);
        } else {
            ok = put_value(p, info, scheme, i, value, depth);
        }
        path_pop(&p->where);
    }
    rd::release(fields.single);
    // The exception test catches what has no return value of its own, such as a failure inside
    // put_zero.
    return ok && !EG(exception);
}

bool print_message(printer *p, zend_object *obj, php_korvel_scheme_container *container, int depth)
{
    // The outermost message has depth 0, so a message at KORVEL_MAX_DEPTH itself is still printed
    // and the next level is refused. This also ends the recursion for a message that contains
    // itself.
    if (UNEXPECTED(depth > KORVEL_MAX_DEPTH)) {
        rd::throw_depth_exceeded();
        return false;
    }
    php_korvel_json_info *info = info_for(container, obj->ce);
    // A well-known type gets its own form in place of the braces, so this test must come before
    // anything is written.
    if (info->kind != wkt::none) {
        return print_wkt(&p->out, &p->where, p->options, info->kind, obj, container, depth);
    }
    smart_str_appendc(&p->out, '{');
    bool first = true;
    if (!print_fields(p, obj, container, depth, &first)) {
        // The open brace stays in the buffer; the text is incomplete and the caller has to drop
        // it.
        return false;
    }
    smart_str_appendc(&p->out, '}');
    return true;
}

}  // namespace

// Prints only the members, without braces, so that a caller can put its own members before them;
// `first` tells whether a comma is due and is updated for what follows.
bool print_members(smart_str *out, path *where, zend_long options, zend_object *obj,
                   php_korvel_scheme_container *container, int depth, bool *first)
{
    printer p;
    // The struct is copied, not the text. Printing may move the buffer, which leaves *out stale
    // until it is written back, so that happens on failure as well.
    p.out = *out;
    p.options = options;
    // The path is copied in and not back: print_fields pops what it pushes, so the caller's path
    // is still right.
    p.where = *where;
    bool ok = print_fields(&p, obj, container, depth, first);
    *out = p.out;
    return ok;
}

// Prints a complete value, with braces or in its well-known form, and hands the buffer over and
// back as print_members does.
bool print_any_message(smart_str *out, path *where, zend_long options, zend_object *obj,
                       php_korvel_scheme_container *container, int depth)
{
    printer p;
    p.out = *out;
    p.options = options;
    p.where = *where;
    bool ok = print_message(&p, obj, container, depth);
    *out = p.out;
    return ok;
}

// These two give code outside this unit the same string and number forms that the walk itself
// writes.
void put_json_string(smart_str *out, const char *s, size_t len) { put_escaped(out, s, len); }
void put_json_double(smart_str *out, double d, bool as_float) { put_double(out, d, as_float); }

}  // namespace korvel::json

// Returns a new string that the caller owns, or null when printing failed or an exception is
// pending.
zend_string *php_korvel_json_print(zend_object *obj, php_korvel_scheme_container *container, zend_long options)
{
    // emalloc runs no constructor, so each field is set by hand below. A null `s` makes
    // smart_str_alloc start a new buffer, and a depth of 0 makes the path empty.
    auto *p = static_cast<korvel::json::printer *>(emalloc(sizeof(korvel::json::printer)));
    p->out.s = nullptr;
    p->out.a = 0;
    p->options = options;
    p->where.depth = 0;
    smart_str_alloc(&p->out, 256, 0);
    GC_ADDREF(obj);
    bool ok = korvel::json::print_message(p, obj, container, 0);
    // Released before the exception test, because dropping the last reference can run a destructor
    // that throws.
    OBJ_RELEASE(obj);
    zend_string *result = nullptr;
    if (ok && !EG(exception)) {
        smart_str_0(&p->out);
        // The string moves out of the buffer to the caller, so only the other branch frees it; the
        // printer struct is freed in both cases.
        result = smart_str_extract(&p->out);
    } else {
        smart_str_free(&p->out);
    }
    efree(p);
    return result;
}
