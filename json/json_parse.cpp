// The JSON reader: parses the text with the JSON library, then fills a new message of the target's class
// from the document (field names in either form, enum names or numbers, integers as numbers or strings,
// base64 in either alphabet) and merges that message into the target, which so stays unchanged when the
// text does not map.
#include "json/internal/wkt.h"
#include "json/json_text.h"
#include "codec/internal/readings.h"
#include "codec/utf8.h"
#include "message/message.h"
#include "module/module.h"

#include <cfloat>
#include <cmath>
#include <new>

namespace korvel::json {

namespace simd {
// korvel's own check: on field-sized texts the library's dispatch and set-up cost more than the whole check.
bool valid_utf8(const char *s, size_t len) { return korvel::utf8_is_valid(s, len); }
}  // namespace simd

namespace {

namespace rd = korvel::readings;
using simd::element;
using simd::element_type;

// The process keeps one parser (its buffers grow to the largest document and are reused). A parse that
// starts while another is using it (user code called from a walk: an autoloader, getDescriptor()) gets a
// parser of its own.
thread_local simd::parser *shared_parser = nullptr;
thread_local bool shared_busy = false;

// Whether a type keeps numbers as PHP numbers instead of their texts.
inline bool native_numbers(const php_korvel_scheme_container *container)
{
    return container->native_values > 0;
}

const char *type_word(element_type t)
{
    switch (t) {
        case element_type::ARRAY: return "an array";
        case element_type::OBJECT: return "an object";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE: return "a number";
        case element_type::STRING: return "a string";
        case element_type::BOOL: return "a boolean";
        case element_type::NULL_VALUE: return "null";
    }
    return "a value";
}

enum class int_kind { s32, u32, s64, u64 };

// Reads an integer of `kind` from a JSON number (integral, within range) or a string of decimal digits
// with an optional minus sign. The value's 64 bits go to *bits. False with an exception pending.
bool read_integer(parse_state *st, element v, int_kind kind, uint64_t *bits)
{
    int64_t s = 0;
    uint64_t u = 0;
    bool is_unsigned = false;  // u holds a value above INT64_MAX
    switch (v.type()) {
        case element_type::INT64:
            s = v.get_int64().value_unsafe();
            break;
        case element_type::UINT64:
            u = v.get_uint64().value_unsafe();
            is_unsigned = true;
            break;
        case element_type::DOUBLE: {
            const double d = v.get_double().value_unsafe();
            if (!(d == std::trunc(d))) {
                throw_at(&st->where, "%s is not an integer", "the number");
                return false;
            }
            if (d >= 9223372036854775808.0 && d < 18446744073709551616.0) {
                u = static_cast<uint64_t>(d);
                is_unsigned = true;
            } else if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 &&
                       !(st->widened && d == -9223372036854775808.0)) {
                // (A widened literal below -2^63 rounds to -2^63: in a widened text that double is refused.)
                s = static_cast<int64_t>(d);
            } else {
                throw_at(&st->where, "integer out of range");
                return false;
            }
            break;
        }
        case element_type::STRING: {
            std::string_view text = v.get_string().value_unsafe();
            size_t i = 0;
            const bool negative = !text.empty() && text[0] == '-';
            i += negative;
            if (i == text.size()) {
                throw_at(&st->where, "\"%.*s\" is not an integer", static_cast<int>(text.size()), text.data());
                return false;
            }
            uint64_t acc = 0;
            for (; i < text.size(); i++) {
                const char c = text[i];
                if (c < '0' || c > '9') {
                    throw_at(&st->where, "\"%.*s\" is not an integer", static_cast<int>(text.size()), text.data());
                    return false;
                }
                const unsigned d = static_cast<unsigned>(c - '0');
                if (acc > (UINT64_MAX - d) / 10) {
                    throw_at(&st->where, "integer out of range");
                    return false;
                }
                acc = acc * 10 + d;
            }
            if (negative) {
                if (acc > (uint64_t{1} << 63)) {
                    throw_at(&st->where, "integer out of range");
                    return false;
                }
                s = static_cast<int64_t>(0 - acc);
            } else if (acc > static_cast<uint64_t>(INT64_MAX)) {
                u = acc;
                is_unsigned = true;
            } else {
                s = static_cast<int64_t>(acc);
            }
            break;
        }
        default:
            throw_at(&st->where, "expected an integer, found %s", type_word(v.type()));
            return false;
    }
    bool in_range;
    switch (kind) {
        case int_kind::s32: in_range = !is_unsigned && s >= INT32_MIN && s <= INT32_MAX; break;
        case int_kind::u32: in_range = !is_unsigned && s >= 0 && s <= static_cast<int64_t>(UINT32_MAX); break;
        case int_kind::s64: in_range = !is_unsigned; break;
        default: in_range = is_unsigned || s >= 0; break;
    }
    if (!in_range) {
        throw_at(&st->where, "integer out of range");
        return false;
    }
    *bits = is_unsigned ? u : static_cast<uint64_t>(s);
    return true;
}

// Reads a double or a float from a JSON number or a string ("NaN", "Infinity", "-Infinity" or a number's
// text). A float beyond the float range fails.
bool read_floating(parse_state *st, element v, bool is_float, double *out)
{
    double d;
    switch (v.type()) {
        case element_type::INT64:
            d = static_cast<double>(v.get_int64().value_unsafe());
            break;
        case element_type::UINT64:
            d = static_cast<double>(v.get_uint64().value_unsafe());
            break;
        case element_type::DOUBLE:
            d = v.get_double().value_unsafe();
            break;
        case element_type::STRING: {
            std::string_view text = v.get_string().value_unsafe();
            if (text == "NaN") {
                d = NAN;
            } else if (text == "Infinity") {
                d = HUGE_VAL;
            } else if (text == "-Infinity") {
                d = -HUGE_VAL;
            } else {
                auto r = std::from_chars(text.data(), text.data() + text.size(), d);
                if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(d)) {
                    throw_at(&st->where, "\"%.*s\" is not a number", static_cast<int>(text.size()), text.data());
                    return false;
                }
            }
            break;
        }
        default:
            throw_at(&st->where, "expected a number, found %s", type_word(v.type()));
            return false;
    }
    // Beyond the float range: what does not round to a finite float (the shortest text of the largest
    // float, 3.4028235e+38, reads as a double just above it and rounds back to it).
    if (is_float && std::isfinite(d) && std::isinf(static_cast<float>(d))) {
        throw_at(&st->where, "float value out of range");
        return false;
    }
    *out = d;
    return true;
}

// Outcome of reading one value.
enum class got { value, skip, error };

got read_enum(parse_state *st, php_korvel_json_info *info, const php_korvel_scheme *scheme, int32_t i, element v,
              int32_t *out)
{
    if (v.type() == element_type::NULL_VALUE) {
        // Only reached for NullValue, whose one value null is.
        *out = 0;
        return got::value;
    }
    if (v.type() == element_type::STRING) {
        field_info &f = info->fields[i];
        if (f.enum_state == 0 && !load_enum(info, scheme, i)) {
            return got::error;
        }
        std::string_view name = v.get_string().value_unsafe();
        zval *number = f.enum_state == 1 ? zend_hash_str_find(f.enum_by_name, name.data(), name.size()) : nullptr;
        if (!number) {
            if (st->ignore_unknown) {
                return got::skip;
            }
            throw_at(&st->where, "unknown enum value \"%.*s\"", static_cast<int>(name.size()), name.data());
            return got::error;
        }
        *out = static_cast<int32_t>(Z_LVAL_P(number));
        return got::value;
    }
    uint64_t bits;
    if (!read_integer(st, v, int_kind::s32, &bits)) {
        return got::error;
    }
    *out = static_cast<int32_t>(static_cast<int64_t>(bits));
    return got::value;
}

// Reads one value (not a list) of field i into *out.
got read_value(parse_state *st, php_korvel_json_info *info, php_korvel_scheme_container *container,
               const php_korvel_scheme *scheme, int32_t i, element v, zval *out, int depth)
{
    const bool native = native_numbers(container);
    switch (scheme->type) {
        case TYPE_DOUBLE:
        case TYPE_FLOAT: {
            double d;
            if (!read_floating(st, v, scheme->type == TYPE_FLOAT, &d)) {
                return got::error;
            }
            if (native) {
                ZVAL_DOUBLE(out, scheme->type == TYPE_FLOAT ? static_cast<double>(static_cast<float>(d)) : d);
            } else if (scheme->type == TYPE_FLOAT) {
                php_korvel_format_float(out, static_cast<float>(d));
            } else {
                php_korvel_format_double(out, d);
            }
            return got::value;
        }
        case TYPE_INT64:
        case TYPE_SINT64:
        case TYPE_SFIXED64:
        case TYPE_UINT64:
        case TYPE_FIXED64:
        case TYPE_INT32:
        case TYPE_SINT32:
        case TYPE_SFIXED32:
        case TYPE_UINT32:
        case TYPE_FIXED32: {
            int_kind kind;
            switch (scheme->type) {
                case TYPE_INT64: case TYPE_SINT64: case TYPE_SFIXED64: kind = int_kind::s64; break;
                case TYPE_UINT64: case TYPE_FIXED64: kind = int_kind::u64; break;
                case TYPE_UINT32: case TYPE_FIXED32: kind = int_kind::u32; break;
                default: kind = int_kind::s32; break;
            }
            uint64_t bits;
            if (!read_integer(st, v, kind, &bits)) {
                return got::error;
            }
            if (native) {
                ZVAL_LONG(out, static_cast<zend_long>(bits));
            } else if (kind == int_kind::u64) {
                php_korvel_format_uint64(out, bits);
            } else {
                php_korvel_format_int64(out, static_cast<int64_t>(bits));
            }
            return got::value;
        }
        case TYPE_BOOL:
            if (v.type() != element_type::BOOL) {
                throw_at(&st->where, "expected a boolean, found %s", type_word(v.type()));
                return got::error;
            }
            ZVAL_BOOL(out, v.get_bool().value_unsafe());
            return got::value;
        case TYPE_STRING: {
            if (v.type() != element_type::STRING) {
                throw_at(&st->where, "expected a string, found %s", type_word(v.type()));
                return got::error;
            }
            std::string_view text = v.get_string().value_unsafe();
            ZVAL_STR(out, zend_string_init_fast(text.data(), text.size()));
            return got::value;
        }
        case TYPE_BYTES: {
            if (v.type() != element_type::STRING) {
                throw_at(&st->where, "expected a base64 string, found %s", type_word(v.type()));
                return got::error;
            }
            std::string_view text = v.get_string().value_unsafe();
            zend_string *bytes = zend_string_alloc(text.size() / 4 * 3 + 3, 0);
            const long n = base64_decode(text.data(), text.size(), reinterpret_cast<unsigned char *>(ZSTR_VAL(bytes)));
            if (n < 0) {
                zend_string_efree(bytes);
                throw_at(&st->where, "invalid base64 text");
                return got::error;
            }
            ZSTR_LEN(bytes) = static_cast<size_t>(n);
            ZSTR_VAL(bytes)[n] = '\0';
            if (n <= 1) {
                ZVAL_STR(out, zend_string_init_fast(ZSTR_VAL(bytes), static_cast<size_t>(n)));
                zend_string_efree(bytes);
            } else {
                ZVAL_NEW_STR(out, bytes);
            }
            return got::value;
        }
        case TYPE_ENUM: {
            int32_t number;
            got g = read_enum(st, info, scheme, i, v, &number);
            if (g != got::value) {
                return g;
            }
            if (native) {
                ZVAL_LONG(out, number);
            } else {
                php_korvel_format_int32(out, number);
            }
            return got::value;
        }
        case TYPE_MESSAGE:
            if (!scheme->ce) {
                return got::skip;
            }
            return parse_message_value(st, v, scheme->ce, out, depth + 1) ? got::value : got::error;
        default:
            return got::skip;
    }
}

// Field index of a key: the field after the previous one first (keys mostly come in field order), then
// the table of both name forms. -1 when no field has that name.
inline int32_t find_field(php_korvel_json_info *info, std::string_view key, int32_t expected)
{
    if (expected < info->size) {
        const field_info &f = info->fields[expected];
        if (ZSTR_LEN(f.json_name) == key.size() && memcmp(ZSTR_VAL(f.json_name), key.data(), key.size()) == 0) {
            return expected;
        }
    }
    zval *index = zend_hash_str_find(&info->names, key.data(), key.size());
    return index ? static_cast<int32_t>(Z_LVAL_P(index)) : -1;
}

bool store(php_korvel_fields *fields, zend_object *obj, php_korvel_scheme_container *container,
           const php_korvel_scheme *scheme, zval *value)
{
    if (Z_TYPE_P(value) == IS_OBJECT) {
        php_korvel_message_set_holder(Z_OBJ_P(value), obj);
    }
    if (!php_korvel_fields_open(fields, obj, container, true)) {
        zval_ptr_dtor(value);
        return false;
    }
    return php_korvel_fields_store(fields, scheme, value);
}

// Whether null is a value of this field's type rather than "not set": a Value (its null) or the NullValue
// enum.
bool null_is_value(const php_korvel_scheme *scheme, const field_info *f)
{
    if (scheme->type == TYPE_MESSAGE) {
        return scheme->ce && zend_string_equals_literal_ci(scheme->ce->name, "Google\\Protobuf\\Value");
    }
    return scheme->type == TYPE_ENUM && scheme->enum_class &&
           zend_string_equals_literal_ci(scheme->enum_class, "Google\\Protobuf\\NullValue");
}

// A map key from its JSON text, as the array of a map field keys it: bool keys 0/1, integer keys as
// integers (64-bit unsigned keys above INT64_MAX as the integer of the same bits with native values, else
// as their decimal text), string keys as strings.
bool map_key(parse_state *st, const php_korvel_scheme *scheme, std::string_view text, bool native, zval *out)
{
    switch (scheme->map_key_type) {
        case TYPE_STRING:
            ZVAL_STRINGL(out, text.data(), text.size());
            return true;
        case TYPE_BOOL:
            if (text == "true" || text == "false") {
                ZVAL_LONG(out, text == "true");
                return true;
            }
            throw_at(&st->where, "map key \"%.*s\" is not a boolean", static_cast<int>(text.size()), text.data());
            return false;
        default: {
            int_kind kind;
            switch (scheme->map_key_type) {
                case TYPE_INT64: case TYPE_SINT64: case TYPE_SFIXED64: kind = int_kind::s64; break;
                case TYPE_UINT64: case TYPE_FIXED64: kind = int_kind::u64; break;
                case TYPE_UINT32: case TYPE_FIXED32: kind = int_kind::u32; break;
                default: kind = int_kind::s32; break;
            }
            // The key is read as the text of a JSON string holding an integer.
            uint64_t bits = 0;
            bool negative = !text.empty() && text[0] == '-';
            size_t i = negative;
            bool valid = i < text.size();
            uint64_t acc = 0;
            for (; valid && i < text.size(); i++) {
                const char c = text[i];
                if (c < '0' || c > '9' || acc > (UINT64_MAX - static_cast<unsigned>(c - '0')) / 10) {
                    valid = false;
                    break;
                }
                acc = acc * 10 + static_cast<unsigned>(c - '0');
            }
            bool in_range = valid;
            if (valid) {
                switch (kind) {
                    case int_kind::s32: in_range = negative ? acc <= 2147483648u : acc <= 2147483647u; break;
                    case int_kind::u32: in_range = !negative && acc <= UINT32_MAX; break;
                    case int_kind::s64: in_range = negative ? acc <= (uint64_t{1} << 63) : acc <= uint64_t{INT64_MAX}; break;
                    default: in_range = !negative || acc == 0; break;
                }
                bits = negative ? 0 - acc : acc;
            }
            if (!in_range) {
                throw_at(&st->where, "map key \"%.*s\" is not an integer of its type", static_cast<int>(text.size()),
                         text.data());
                return false;
            }
            if (kind == int_kind::u64 && bits > static_cast<uint64_t>(INT64_MAX) && !native) {
                zval text_form;
                php_korvel_format_uint64(&text_form, bits);
                ZVAL_COPY_VALUE(out, &text_form);
                return true;
            }
            ZVAL_LONG(out, static_cast<zend_long>(bits));
            return true;
        }
    }
}

// Reads a JSON object into the array of a map field.
bool read_map(parse_state *st, php_korvel_json_info *info, php_korvel_scheme_container *container,
              const php_korvel_scheme *scheme, int32_t i, element v, zval *out, int depth)
{
    if (v.type() != element_type::OBJECT) {
        throw_at(&st->where, "expected an object for a map, found %s", type_word(v.type()));
        return false;
    }
    php_korvel_scheme value_scheme = *scheme;
    value_scheme.type = scheme->map_value_type;
    value_scheme.repeated = 0;
    value_scheme.map_key_type = 0;
    value_scheme.map_value_type = 0;
    const bool native = native_numbers(container);
    const simd::object members = v.get_object().value_unsafe();
    array_init_size(out, static_cast<uint32_t>(members.size()));
    for (auto member : members) {
        std::string_view key = member.key;
        path_push_key(&st->where, key.data(), key.size());
        zval zkey;
        if (!map_key(st, scheme, key, native, &zkey)) {
            zval_ptr_dtor(out);
            return false;
        }
        zval value;
        got g;
        if (member.value.type() == element_type::NULL_VALUE && !null_is_value(&value_scheme, &info->fields[i])) {
            throw_at(&st->where, "null is not a map value");
            g = got::error;
        } else {
            g = read_value(st, info, container, &value_scheme, i, member.value, &value, depth);
        }
        if (g == got::value) {
            if (Z_TYPE(zkey) == IS_LONG) {
                zend_hash_index_update(Z_ARRVAL_P(out), static_cast<zend_ulong>(Z_LVAL(zkey)), &value);
            } else {
                zend_symtable_update(Z_ARRVAL_P(out), Z_STR(zkey), &value);
            }
        }
        zval_ptr_dtor(&zkey);
        path_pop(&st->where);
        if (g == got::error) {
            zval_ptr_dtor(out);
            return false;
        }
    }
    return true;
}

// Reads a JSON object into the list of entry messages (key = 1, value = 2) of a map kept that way.
bool read_entry_map(parse_state *st, php_korvel_scheme_container *entry, zend_class_entry *entry_ce, element v,
                    zend_object *holder, zval *out, int depth)
{
    if (v.type() != element_type::OBJECT) {
        throw_at(&st->where, "expected an object for a map, found %s", type_word(v.type()));
        return false;
    }
    const php_korvel_scheme ks = entry->scheme[0];
    const bool native = native_numbers(entry);
    // The key read as a map field's key of that type.
    php_korvel_scheme key_scheme = ks;
    key_scheme.map_key_type = static_cast<uint8_t>(ks.type);
    const simd::object members = v.get_object().value_unsafe();
    array_init_size(out, static_cast<uint32_t>(members.size()));
    zend_hash_real_init_packed(Z_ARRVAL_P(out));
    for (auto member : members) {
        std::string_view key = member.key;
        path_push_key(&st->where, key.data(), key.size());
        bool ok = member.value.type() != element_type::NULL_VALUE || null_is_value(&entry->scheme[1], nullptr);
        if (!ok) {
            throw_at(&st->where, "null is not a map value");
        }
        zval zkey;
        ZVAL_UNDEF(&zkey);
        ok = ok && map_key(st, &key_scheme, key, native, &zkey);
        // A key as the entry's field stores it: its type's text form, or a native number / bool.
        if (ok && ks.type == TYPE_BOOL) {
            const bool b = Z_LVAL(zkey) != 0;
            ZVAL_BOOL(&zkey, b);
        } else if (ok && Z_TYPE(zkey) == IS_LONG && !native) {
            const zend_long n = Z_LVAL(zkey);
            php_korvel_format_int64(&zkey, n);
        }
        zval e;
        ZVAL_UNDEF(&e);
        ok = ok && php_korvel_message_create_initialised(&e, entry_ce);
        if (ok) {
            php_korvel_json_info *einfo = info_for(entry, entry_ce);
            ok = store_tag(Z_OBJ(e), entry, 1, &zkey);
            ZVAL_UNDEF(&zkey);
            zval value;
            got g = ok ? read_value(st, einfo, entry, &entry->scheme[1], 1, member.value, &value, depth) : got::error;
            ok = g != got::error && (g == got::skip || store_tag(Z_OBJ(e), entry, 2, &value));
            if (ok) {
                php_korvel_message_set_holder(Z_OBJ(e), holder);
                zend_hash_next_index_insert_new(Z_ARRVAL_P(out), &e);
                ZVAL_UNDEF(&e);
            }
        }
        zval_ptr_dtor(&zkey);
        zval_ptr_dtor(&e);
        path_pop(&st->where);
        if (!ok) {
            zval_ptr_dtor(out);
            return false;
        }
    }
    return true;
}

}  // namespace

bool parse_object_into(parse_state *st, element value, zend_object *obj, php_korvel_scheme_container *container,
                       int depth, const char *skip_key)
{
    if (value.type() != element_type::OBJECT) {
        throw_at(&st->where, "expected an object, found %s", type_word(value.type()));
        return false;
    }
    php_korvel_json_info *info = info_for(container, obj->ce);
    // Which fields the object named already: a name given twice (or in both forms) is refused.
    uint64_t seen_small[4] = {0, 0, 0, 0};
    uint64_t oneofs_seen[4] = {0, 0, 0, 0};
    uint64_t *seen = seen_small;
    const size_t words = (static_cast<size_t>(info->size) + 63) / 64;
    if (words > 4) {
        seen = static_cast<uint64_t *>(ecalloc(words, sizeof(uint64_t)));
    }
    php_korvel_fields fields;
    bool ok = true;
    int32_t expected = 0;
    // A copy: value_unsafe() of the temporary result hands out a reference that dies with it.
    const simd::object members = value.get_object().value_unsafe();
    for (auto member : members) {
        std::string_view key = member.key;
        if (skip_key && key == skip_key) {
            continue;
        }
        const int32_t i = find_field(info, key, expected);
        path_push_name(&st->where, key.data(), key.size());
        if (i < 0) {
            path_pop(&st->where);
            if (st->ignore_unknown) {
                continue;
            }
            throw_at(&st->where, "unknown field \"%.*s\"", static_cast<int>(key.size()), key.data());
            ok = false;
            break;
        }
        expected = i + 1;
        if (seen[i / 64] & (uint64_t{1} << (i % 64))) {
            throw_at(&st->where, "field given more than once");
            ok = false;
            break;
        }
        seen[i / 64] |= uint64_t{1} << (i % 64);
        if (UNEXPECTED(container->scheme != info->scheme || container->size != info->size)) {
            throw_at(&st->where, "the message type changed while it was read");
            ok = false;
            break;
        }
        const php_korvel_scheme *scheme = &container->scheme[i];
        element v = member.value;
        if (v.type() == element_type::NULL_VALUE) {
            // null is "not set", except for a Value (its null) and the NullValue enum.
            const bool keeps_null = !scheme->repeated &&
                                    ((scheme->type == TYPE_MESSAGE && scheme->ce &&
                                      zend_string_equals_literal_ci(scheme->ce->name, "Google\\Protobuf\\Value")) ||
                                     (scheme->type == TYPE_ENUM && info->fields[i].null_value_enum));
            if (!keeps_null) {
                path_pop(&st->where);
                continue;
            }
            zval zv;
            if (scheme->type == TYPE_ENUM) {
                if (native_numbers(container)) {
                    ZVAL_LONG(&zv, 0);
                } else {
                    php_korvel_format_int32(&zv, 0);
                }
            } else if (!parse_message_value(st, v, scheme->ce, &zv, depth + 1)) {
                ok = false;
                break;
            }
            ok = store(&fields, obj, container, &container->scheme[i], &zv);
            path_pop(&st->where);
            if (!ok) {
                break;
            }
            continue;
        }
        if (scheme->oneof) {
            // Two members of one oneof in one object: protobuf refuses it.
            const uint32_t bit = scheme->oneof - 1u;
            if (bit < 256) {
                if (oneofs_seen[bit / 64] & (uint64_t{1} << (bit % 64))) {
                    throw_at(&st->where, "a second member of the oneof");
                    ok = false;
                    break;
                }
                oneofs_seen[bit / 64] |= uint64_t{1} << (bit % 64);
            }
        }
        if (scheme->map_key_type) {
            zval map;
            if (!read_map(st, info, container, scheme, i, v, &map, depth)) {
                ok = false;
                break;
            }
            ok = store(&fields, obj, container, &container->scheme[i], &map);
            path_pop(&st->where);
            if (!ok) {
                break;
            }
            continue;
        }
        if (scheme->repeated && scheme->type == TYPE_MESSAGE) {
            php_korvel_scheme_container *entry = nullptr;
            bool entries = false;
            if (!entry_map(info, scheme, i, &entry, &entries)) {
                ok = false;
                break;
            }
            if (UNEXPECTED(container->scheme != info->scheme || container->size != info->size)) {
                throw_at(&st->where, "the message type changed while it was read");
                ok = false;
                break;
            }
            if (entries) {
                zval list;
                if (!read_entry_map(st, entry, container->scheme[i].ce, v, obj, &list, depth)) {
                    ok = false;
                    break;
                }
                ok = store(&fields, obj, container, &container->scheme[i], &list);
                path_pop(&st->where);
                if (!ok) {
                    break;
                }
                continue;
            }
        }
        if (scheme->repeated) {
            if (v.type() != element_type::ARRAY) {
                throw_at(&st->where, "expected an array, found %s", type_word(v.type()));
                ok = false;
                break;
            }
            simd::array elements = v.get_array().value_unsafe();
            zval list;
            array_init_size(&list, static_cast<uint32_t>(elements.size()));
            zend_hash_real_init_packed(Z_ARRVAL(list));
            int64_t index = 0;
            for (element e : elements) {
                path_push_index(&st->where, index++);
                if (e.type() == element_type::NULL_VALUE) {
                    throw_at(&st->where, "null is not a value of a repeated field");
                    ok = false;
                } else {
                    zval item;
                    got g = read_value(st, info, container, &container->scheme[i], i, e, &item, depth);
                    if (g == got::value) {
                        if (Z_TYPE(item) == IS_OBJECT) {
                            php_korvel_message_set_holder(Z_OBJ(item), obj);
                        }
                        zend_hash_next_index_insert_new(Z_ARRVAL(list), &item);
                    } else if (g == got::error) {
                        ok = false;
                    }
                }
                path_pop(&st->where);
                if (!ok) {
                    break;
                }
            }
            if (!ok) {
                zval_ptr_dtor(&list);
                break;
            }
            ok = store(&fields, obj, container, &container->scheme[i], &list);
            path_pop(&st->where);
            if (!ok) {
                break;
            }
            continue;
        }
        zval zv;
        got g = read_value(st, info, container, scheme, i, v, &zv, depth);
        if (g == got::error) {
            ok = false;
            break;
        }
        if (g == got::value) {
            ok = store(&fields, obj, container, &container->scheme[i], &zv);
            if (!ok) {
                break;
            }
        }
        path_pop(&st->where);
    }
    if (seen != seen_small) {
        efree(seen);
    }
    return ok && !EG(exception);
}

int32_t index_of_tag(php_korvel_scheme_container *container, int32_t tag)
{
    for (int32_t i = 0; i < container->size; i++) {
        if (container->scheme[i].tag == tag && !container->scheme[i].is_extension) {
            return i;
        }
    }
    return -1;
}

bool store_tag(zend_object *obj, php_korvel_scheme_container *container, int32_t tag, zval *value)
{
    const int32_t i = index_of_tag(container, tag);
    if (i < 0) {
        zval_ptr_dtor(value);
        return true;
    }
    php_korvel_fields fields;
    return store(&fields, obj, container, &container->scheme[i], value);
}

bool parse_field(parse_state *st, element v, zend_object *obj, php_korvel_scheme_container *container, int32_t tag,
                 int depth)
{
    php_korvel_json_info *info = info_for(container, obj->ce);
    const int32_t i = index_of_tag(container, tag);
    if (i < 0) {
        return true;
    }
    zval zv;
    got g = read_value(st, info, container, &container->scheme[i], i, v, &zv, depth);
    if (g == got::error) {
        return false;
    }
    return g == got::skip || store_tag(obj, container, tag, &zv);
}

bool parse_message_value(parse_state *st, element value, zend_class_entry *ce, zval *out, int depth)
{
    if (UNEXPECTED(depth > KORVEL_MAX_DEPTH)) {
        rd::throw_depth_exceeded();
        return false;
    }
    php_korvel_scheme_container *container;
    if (php_korvel_get_scheme_container_for(ce, &container) != 0) {
        if (!EG(exception)) {
            throw_at(&st->where, "%s has no descriptor", ZSTR_VAL(ce->name));
        }
        return false;
    }
    if (!php_korvel_message_create_initialised(out, ce)) {
        return false;
    }
    php_korvel_json_info *info = info_for(container, ce);
    bool ok = info->kind != wkt::none ? parse_wkt(st, value, info->kind, Z_OBJ_P(out), container, depth)
                                      : parse_object_into(st, value, Z_OBJ_P(out), container, depth, nullptr);
    if (ok && container->use_wakeup_and_sleep > 0) {
        php_korvel_execute_wakeup(Z_OBJ_P(out), container);
        ok = !EG(exception);
    }
    if (!ok) {
        zval_ptr_dtor(out);
        ZVAL_UNDEF(out);
    }
    return ok;
}

namespace {

// Moves the fields of `from` (filled from the text) into `to` as a merge does: singular values replace,
// lists append, nested messages of the same class merge.
bool adopt(zend_object *to, zend_object *from, php_korvel_scheme_container *container)
{
    for (int32_t i = 0; i < container->size; i++) {
        php_korvel_fields dst, src;
        if (!php_korvel_fields_open(&dst, to, container, true) || !php_korvel_fields_open(&src, from, container, false)) {
            return false;
        }
        const php_korvel_scheme *scheme = &container->scheme[i];
        zval *source = php_korvel_fields_find(&src, scheme);
        if (!source) {
            continue;
        }
        ZVAL_DEREF(source);
        if (Z_TYPE_P(source) == IS_NULL) {
            continue;
        }
        if (UNEXPECTED(scheme->oneof)) {
            // The text's member replaces whichever other member the target holds. Releasing that value may
            // run a destructor: the tables and the scheme are then looked up again.
            php_korvel_oneof_cleared cleared = php_korvel_oneof_clear_others(&dst, scheme->oneof, scheme->tag);
            if (cleared == php_korvel_oneof_cleared::failed) {
                return false;
            }
            if (cleared == php_korvel_oneof_cleared::some) {
                if (EG(exception) || i >= container->size || !php_korvel_fields_open(&dst, to, container, true) ||
                    !php_korvel_fields_open(&src, from, container, false)) {
                    return false;
                }
                scheme = &container->scheme[i];
                source = php_korvel_fields_find(&src, scheme);
                if (!source) {
                    continue;
                }
                ZVAL_DEREF(source);
            }
        }
        // The fresh message still owns its nested messages' holder links: they move to the target.
        zval value;
        if (Z_TYPE_P(source) == IS_ARRAY) {
            if (zend_hash_num_elements(Z_ARRVAL_P(source)) == 0) {
                continue;
            }
            zval *item;
            ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(source), item) {
                if (Z_TYPE_P(item) == IS_OBJECT) {
                    php_korvel_message_set_holder(Z_OBJ_P(item), to);
                }
            } ZEND_HASH_FOREACH_END();
            zval *target = php_korvel_fields_find(&dst, scheme);
            if (target) {
                ZVAL_DEREF(target);
            }
            if (target && Z_TYPE_P(target) == IS_ARRAY && zend_hash_num_elements(Z_ARRVAL_P(target)) > 0) {
                HashTable *list = Z_ARRVAL_P(source);
                GC_TRY_ADDREF(list);
                SEPARATE_ARRAY(target);
                if (scheme->map_key_type) {
                    // Maps merge key by key: the text's entries replace those of the same key.
                    zend_ulong index;
                    zend_string *key;
                    ZEND_HASH_FOREACH_KEY_VAL(list, index, key, item) {
                        Z_TRY_ADDREF_P(item);
                        if (key) {
                            zend_hash_update(Z_ARRVAL_P(target), key, item);
                        } else {
                            zend_hash_index_update(Z_ARRVAL_P(target), index, item);
                        }
                    } ZEND_HASH_FOREACH_END();
                } else {
                    ZEND_HASH_FOREACH_VAL(list, item) {
                        Z_TRY_ADDREF_P(item);
                        zend_hash_next_index_insert(Z_ARRVAL_P(target), item);
                    } ZEND_HASH_FOREACH_END();
                }
                zend_array_release(list);
                continue;
            }
            ZVAL_COPY(&value, source);
        } else if (Z_TYPE_P(source) == IS_OBJECT) {
            zval *target = php_korvel_fields_find(&dst, scheme);
            if (target) {
                ZVAL_DEREF(target);
            }
            // A well-known type with a JSON form of its own ("7s", "0", {"@type": ...}) is one value: the
            // text's replaces the target's rather than merging field by field (a Duration of 5.000000003s
            // merged with "7s" would keep the nanos; an Any would keep the other type's bytes).
            php_korvel_scheme_container *nested = nullptr;
            if (target && Z_TYPE_P(target) == IS_OBJECT && Z_OBJCE_P(target) == Z_OBJCE_P(source) &&
                php_korvel_get_scheme_container_for(Z_OBJCE_P(source), &nested) == 0 &&
                info_for(nested, Z_OBJCE_P(source))->kind == wkt::none) {
                zend_object *nested_dst = Z_OBJ_P(target);
                zend_object *nested_src = Z_OBJ_P(source);
                GC_ADDREF(nested_dst);
                GC_ADDREF(nested_src);
                // The same moves one level down, so that well-known types nested deeper are replaced too.
                const bool moved = adopt(nested_dst, nested_src, nested);
                OBJ_RELEASE(nested_dst);
                OBJ_RELEASE(nested_src);
                if (!moved || EG(exception)) {
                    return false;
                }
                continue;
            }
            php_korvel_message_set_holder(Z_OBJ_P(source), to);
            ZVAL_COPY(&value, source);
        } else {
            ZVAL_COPY(&value, source);
        }
        if (!php_korvel_fields_store(&dst, scheme, &value) || EG(exception)) {
            return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace korvel::json

bool php_korvel_json_merge(zend_object *obj, php_korvel_scheme_container *container, const char *json,
                           size_t len, bool ignore_unknown)
{
    using namespace korvel::json;
    simd::parser *parser;
    const bool own = shared_busy;
    if (own) {
        parser = new (std::nothrow) simd::parser();
    } else {
        if (!shared_parser) {
            shared_parser = new (std::nothrow) simd::parser();
        }
        parser = shared_parser;
        shared_busy = true;
    }
    auto *st = static_cast<parse_state *>(emalloc(sizeof(parse_state)));
    st->ignore_unknown = ignore_unknown;
    st->widened = false;
    st->where.depth = 0;
    bool ok = false;
    simd::element doc;
    simd::error_code err = parser ? parser->parse(json, len).get(doc) : simdjson::MEMALLOC;
    zend_string *widened = nullptr;
    if (err == simdjson::NUMBER_ERROR) {
        // Integer literals beyond 64 bits are read again as the doubles they denote (the document keeps
        // copies of the text's strings, so the widened text can go once the read is done).
        const size_t big = count_big_integers(json, len);
        if (big > 0) {
            widened = zend_string_alloc(len + 2 * big, false);
            widen_big_integers(json, len, ZSTR_VAL(widened));
            ZSTR_VAL(widened)[ZSTR_LEN(widened)] = '\0';
            st->widened = true;
            err = parser->parse(ZSTR_VAL(widened), ZSTR_LEN(widened)).get(doc);
        }
    }
    if (err) {
        throw_at(&st->where, "invalid JSON text: %s", simdjson::error_message(err));
    } else {
        zval fresh;
        GC_ADDREF(obj);
        php_korvel_json_info *info = info_for(container, obj->ce);
        if (php_korvel_message_create_initialised(&fresh, obj->ce)) {
            ok = info->kind != wkt::none ? parse_wkt(st, doc, info->kind, Z_OBJ(fresh), container, 0)
                                         : parse_object_into(st, doc, Z_OBJ(fresh), container, 0, nullptr);
            if (ok && !EG(exception) && info->kind != wkt::none) {
                // A well-known type read from its own JSON form takes the text's value whole.
                php_korvel_message_clear_all(obj, container, false);
            }
            ok = ok && !EG(exception) && adopt(obj, Z_OBJ(fresh), container) && !EG(exception);
            zval_ptr_dtor(&fresh);
        }
        OBJ_RELEASE(obj);
    }
    zend_object *pending = EG(exception);
    if (!ok && pending && !instanceof_function(pending->ce, php_korvel_invalid_protocol_buffer_exception_class_entry) &&
        !zend_is_unwind_exit(pending) && !zend_is_graceful_exit(pending)) {
        // A typed or readonly property that refused a value, or user code run by the read (an autoloader,
        // __wakeup, a destructor) that threw: the reader's exception, with that error as its previous one,
        // as a binary decode reports it.
        zval rv;
        zval *text = zend_read_property_ex(zend_get_exception_base(pending), pending, ZSTR_KNOWN(ZEND_STR_MESSAGE),
                                           true, &rv);
        ZVAL_DEREF(text);
        st->where.depth = 0;
        throw_at(&st->where, "the message refused a value of the text: %s",
                 Z_TYPE_P(text) == IS_STRING ? Z_STRVAL_P(text) : "");
    }
    efree(st);
    if (widened) {
        zend_string_release(widened);
    }
    if (own) {
        delete parser;
    } else {
        shared_busy = false;
        // The parser keeps buffers the size of the largest document it read: after a large one they go,
        // so that one big request does not leave the process holding them.
        if (len > (size_t{8} << 20)) {
            delete shared_parser;
            shared_parser = nullptr;
        }
    }
    return ok;
}

void korvel::json::parser_request_shutdown()
{
    // A fatal error in the middle of a parse leaves the flag set; the next request starts clean.
    shared_busy = false;
}
