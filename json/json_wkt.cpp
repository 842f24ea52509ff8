// The well-known types' JSON forms (Timestamp, Duration, FieldMask, the wrappers, Struct, Value,
// ListValue, Any), the registry of message classes by full name that Any values use, and the PHP methods
// of the JSON mapping.
#include "json/internal/wkt.h"
#include "json/json_text.h"
#include "codec/internal/readings.h"
#include "codec/number_text.h"
#include "message/message.h"
#include "module/module.h"

#include <cmath>

namespace korvel::json {

namespace {

namespace rd = korvel::readings;
using simd::element;
using simd::element_type;

// Full proto name -> class name, for the request.
thread_local HashTable *registry = nullptr;

// The stored value of the field numbered tag (dereferenced), or nullptr when it is not set.
zval *value_of(zend_object *obj, php_korvel_scheme_container *container, int32_t tag,
               const php_korvel_scheme **scheme_out = nullptr)
{
    // A negative index means the message class has no field with this number, which callers see as
    // an unset field.
    const int32_t i = index_of_tag(container, tag);
    if (i < 0) {
        return nullptr;
    }
    php_korvel_fields fields;
    if (!php_korvel_fields_open(&fields, obj, container, false)) {
        return nullptr;
    }
    // Filled before the lookup below, so the caller gets the field's scheme entry even when the
    // field exists but holds no value and nullptr comes back.
    if (scheme_out) {
        *scheme_out = &container->scheme[i];
    }
    zval *zv = php_korvel_fields_find(&fields, &container->scheme[i]);
    // A PHP reference is followed to the value behind it. A stored null counts as unset, so
    // callers need only test the pointer and do not meet IS_NULL.
    if (zv) {
        ZVAL_DEREF(zv);
        if (Z_TYPE_P(zv) == IS_NULL) {
            return nullptr;
        }
    }
    return zv;
}

// Reads an integer field with the proto3 rule that an unset field equals zero. A Timestamp with
// only nanos set therefore reads as seconds 0.
int64_t int_of(zend_object *obj, php_korvel_scheme_container *container, int32_t tag)
{
    zval *zv = value_of(obj, container, tag);
    return zv ? rd::to_integer_decimal(zv) : 0;
}

// A message field's container; false with an exception pending.
bool container_of(zend_object *obj, php_korvel_scheme_container **out)
{
    // An exception already raised while the descriptor was being looked up is kept. The general
    // message is thrown only when none is pending, so callers can return false without throwing
    // anything themselves.
    if (php_korvel_get_scheme_container_for(obj->ce, out) != 0) {
        if (!EG(exception)) {
            zend_throw_exception_ex(php_korvel_json_exception_class_entry, 0, "%s has no descriptor",
                                    ZSTR_VAL(obj->ce->name));
        }
        return false;
    }
    return true;
}

// Writes a string field as a JSON string. The text is checked as UTF-8 before anything is
// appended, so a refused string leaves the output as it was. The owned flag tells whether
// rd::to_text handed over a string that has to be released here, and the release happens on both
// results.
bool put_text_value(smart_str *out, path *where, zval *zv)
{
    bool owned;
    zend_string *text = rd::to_text(zv, &owned);
    if (!text) {
        return false;
    }
    const bool ok = simd::valid_utf8(ZSTR_VAL(text), ZSTR_LEN(text));
    if (ok) {
        put_json_string(out, ZSTR_VAL(text), ZSTR_LEN(text));
    } else {
        throw_at(where, "string is not valid UTF-8");
    }
    if (owned) {
        zend_string_release(text);
    }
    return ok;
}

// A nested message value (an object of a message class) printed whole.
bool print_child(smart_str *out, path *where, zend_long options, zval *zv, int depth)
{
    // A value that is not a message object prints as an empty object and counts as success, so one
    // odd element does not stop the printing of its list or Struct.
    if (Z_TYPE_P(zv) != IS_OBJECT || !php_korvel_is_message(Z_OBJ_P(zv))) {
        smart_str_appendl(out, "{}", 2);
        return true;
    }
    zend_object *child = Z_OBJ_P(zv);
    // The extra reference keeps the child alive until its printing ends, even if the field or
    // array it came from lets go of it meanwhile. container_of has to run first in the condition
    // below, since it fills nested. The depth grows by one here, so callers pass their own depth.
    GC_ADDREF(child);
    php_korvel_scheme_container *nested;
    const bool ok = container_of(child, &nested) && print_any_message(out, where, options, child, nested, depth + 1);
    OBJ_RELEASE(child);
    return ok;
}

// Calls fn(key, value) for each entry of a map-like field value: a list of entry messages (key = 1,
// value = 2) or an array keyed by the map keys.
template <typename F>
bool for_each_entry(zval *list, F fn)
{
    // An unset field and a value that is not an array both count as having no entries. This is how
    // a Struct whose fields are not set prints as {}.
    if (!list || Z_TYPE_P(list) != IS_ARRAY) {
        return true;
    }
    HashTable *ht = Z_ARRVAL_P(list);
    // The table is held for the whole walk and released at the one exit after the loop. That is
    // why failures inside the loop break instead of returning.
    rd::hold(ht);
    bool ok = true;
    zend_ulong index;
    zend_string *key;
    zval *entry;
    ZEND_HASH_FOREACH_KEY_VAL(ht, index, key, entry) {
        ZVAL_DEREF(entry);
        // A Value object is itself a message, so it has to be excluded by name. Without that test,
        // an array keyed by the map keys would have its Values taken for entry messages, and their
        // fields 1 and 2 would be read as key and value.
        if (Z_TYPE_P(entry) == IS_OBJECT && php_korvel_is_message(Z_OBJ_P(entry)) &&
            !zend_string_equals_literal_ci(Z_OBJCE_P(entry)->name, "Google\\Protobuf\\Value")) {
            php_korvel_scheme_container *ec;
            if (!container_of(Z_OBJ_P(entry), &ec)) {
                ok = false;
                break;
            }
            zval *k = value_of(Z_OBJ_P(entry), ec, 1);
            zval *v = value_of(Z_OBJ_P(entry), ec, 2);
            // An entry without a key stands for the empty string, the proto3 default. The value
            // may be nullptr as well, so fn has to cope with an entry that has none.
            zend_string *ks = k ? zval_get_string(k) : ZSTR_EMPTY_ALLOC();
            ok = fn(ks, v);
            zend_string_release(ks);
        } else {
            // PHP arrays turn a key such as "12" into the integer 12, so integer keys are turned
            // back into text here. The string is a copy or a new one in either case and is
            // released after the call.
            zend_string *ks = key ? zend_string_copy(key) : zend_long_to_str(static_cast<zend_long>(index));
            ok = fn(ks, entry);
            zend_string_release(ks);
        }
        if (!ok) {
            break;
        }
    } ZEND_HASH_FOREACH_END();
    rd::release(ht);
    return ok;
}

// "foo_bar" -> "fooBar" for FieldMask paths; false for a path protobuf cannot print.
bool mask_path_to_json(smart_str *out, const char *s, size_t len)
{
    bool upper = false;
    for (size_t i = 0; i < len; i++) {
        char c = s[i];
        // A capital letter cannot be printed, because reading the mask back turns each capital
        // into an underscore and a small letter: a path "fooBar" would return as "foo_bar".
        if (c >= 'A' && c <= 'Z') {
            return false;
        }
        if (c == '_') {
            // An underscore is accepted only directly before a small letter, since only then does
            // the capital that replaces it lead back to the same path. So "foo_1", "foo__bar" and
            // a trailing underscore as in "foo_" are all refused.
            if (upper || i + 1 >= len || s[i + 1] < 'a' || s[i + 1] > 'z') {
                return false;
            }
            upper = true;
            continue;
        }
        if (upper) {
            // The check at the underscore guarantees a small letter here, so the shift stays
            // within A to Z: 'b' is 98, and 98 - 97 + 65 gives 66, 'B'.
            c = static_cast<char>(c - 'a' + 'A');
            upper = false;
        }
        smart_str_appendc(out, c);
    }
    return true;
}

}  // namespace

// Appends the special JSON form of obj, chosen by kind, and reads its fields by number through
// value_of and int_of. Children go back through print_child or print_any_message, which makes the
// walk recursive. On false the output may already hold part of the text, for instance the brackets
// of a Struct whose entry failed, so the caller must not use it. A kind outside the cases returns
// false without throwing.
bool print_wkt(smart_str *out, path *where, zend_long options, wkt kind, zend_object *obj,
               php_korvel_scheme_container *container, int depth)
{
    switch (kind) {
        case wkt::timestamp: {
            const int64_t seconds = int_of(obj, container, 1);
            const int64_t nanos = int_of(obj, container, 2);
            // Nanos count forward even before 1970, so they may not be negative: one and a half
            // seconds before the epoch is seconds -2 with nanos 500000000. The check also makes
            // the cast to int32_t below lossless.
            if (seconds < TIMESTAMP_MIN_SECONDS || seconds > TIMESTAMP_MAX_SECONDS || nanos < 0 || nanos > 999999999) {
                throw_at(where, "Timestamp out of range (seconds %lld, nanos %lld)", static_cast<long long>(seconds),
                         static_cast<long long>(nanos));
                return false;
            }
            char buf[TIME_TEXT_CAPACITY];
            const size_t n = format_timestamp(buf, seconds, static_cast<int32_t>(nanos));
            smart_str_appendc(out, '"');
            smart_str_appendl(out, buf, n);
            smart_str_appendc(out, '"');
            return true;
        }
        case wkt::duration: {
            const int64_t seconds = int_of(obj, container, 1);
            const int64_t nanos = int_of(obj, container, 2);
            // In a Duration both parts carry the same sign: minus one and a half seconds is
            // seconds -1 with nanos -500000000. With seconds at 0 either sign of nanos is allowed,
            // which is how minus half a second is held.
            if (seconds < -DURATION_MAX_SECONDS || seconds > DURATION_MAX_SECONDS || nanos < -999999999 ||
                nanos > 999999999 || (seconds > 0 && nanos < 0) || (seconds < 0 && nanos > 0)) {
                throw_at(where, "Duration out of range (seconds %lld, nanos %lld)", static_cast<long long>(seconds),
                         static_cast<long long>(nanos));
                return false;
            }
            char buf[TIME_TEXT_CAPACITY];
            const size_t n = format_duration(buf, seconds, static_cast<int32_t>(nanos));
            smart_str_appendc(out, '"');
            smart_str_appendl(out, buf, n);
            smart_str_appendc(out, '"');
            return true;
        }
        case wkt::field_mask: {
            // The joined paths are one JSON string: escaped like any other (a path may hold quotes,
            // backslashes or control characters) and refused when it is not UTF-8.
            zval *paths = value_of(obj, container, 1);
            // The paths are collected in a buffer of their own, so that the result can be checked
            // and escaped as one string and a refused path leaves nothing in out.
            smart_str joined = {};
            if (paths && Z_TYPE_P(paths) == IS_ARRAY) {
                bool first = true;
                zval *p;
                ZEND_HASH_FOREACH_VAL(Z_ARRVAL_P(paths), p) {
                    zend_string *s = zval_get_string(p);
                    if (!first) {
                        smart_str_appendc(&joined, ',');
                    }
                    first = false;
                    const bool ok = mask_path_to_json(&joined, ZSTR_VAL(s), ZSTR_LEN(s));
                    if (!ok) {
                        // The message quotes the path, so it has to be thrown before the string is
                        // released. The return waits until both the string and the joined buffer
                        // are freed.
                        throw_at(where, "FieldMask path \"%s\" has no JSON form", ZSTR_VAL(s));
                    }
                    zend_string_release(s);
                    if (!ok) {
                        smart_str_free(&joined);
                        return false;
                    }
                } ZEND_HASH_FOREACH_END();
            }
            // With no paths the buffer was not allocated and joined.s is null. The mask then
            // prints as an empty JSON string.
            const char *text = joined.s ? ZSTR_VAL(joined.s) : "";
            const size_t len = joined.s ? ZSTR_LEN(joined.s) : 0;
            const bool ok = simd::valid_utf8(text, len);
            if (ok) {
                put_json_string(out, text, len);
            } else {
                throw_at(where, "FieldMask path is not valid UTF-8");
            }
            smart_str_free(&joined);
            return ok;
        }
        case wkt::double_value:
        case wkt::float_value: {
            zval *v = value_of(obj, container, 1);
            put_json_double(out, v ? rd::to_double(v) : 0.0, kind == wkt::float_value);
            return true;
        }
        case wkt::int64_value: {
            const int64_t v = int_of(obj, container, 1);
            // 64-bit integers are written in quotes, because many JSON readers keep numbers as
            // doubles, which are exact only up to 2^53. Unquoted, 9007199254740993 could come back
            // as 9007199254740992.
            smart_str_appendc(out, '"');
            smart_str_append_long(out, static_cast<zend_long>(v));
            smart_str_appendc(out, '"');
            return true;
        }
        case wkt::uint64_value: {
            zval *v = value_of(obj, container, 1);
            // Starting at zero makes an unset wrapper print as "0". The bits are formatted as
            // unsigned, so a value with all 64 bits set prints as 18446744073709551615 and not as
            // -1. Quotes are used as for the signed wrapper.
            uint64_t bits = 0;
            if (v) {
                rd::to_fixed64(v, &bits);
            }
            char buf[korvel::text::INT_TEXT_CAPACITY];
            const size_t n = korvel::text::format_uint64(buf, bits);
            smart_str_appendc(out, '"');
            smart_str_appendl(out, buf, n);
            smart_str_appendc(out, '"');
            return true;
        }
        case wkt::int32_value:
            // The value is cut to its low 32 bits and then read as signed, so a stored 4294967295
            // prints as -1. The unsigned wrapper below does the reverse: a stored -1 prints as
            // 4294967295. Both fit a JSON number exactly and need no quotes.
            smart_str_append_long(out, static_cast<int32_t>(static_cast<uint32_t>(int_of(obj, container, 1))));
            return true;
        case wkt::uint32_value:
            smart_str_append_long(out, static_cast<uint32_t>(int_of(obj, container, 1)));
            return true;
        case wkt::bool_value: {
            zval *v = value_of(obj, container, 1);
            if (v && zend_is_true(v)) {
                smart_str_appendl(out, "true", 4);
            } else {
                smart_str_appendl(out, "false", 5);
            }
            return true;
        }
        case wkt::string_value: {
            zval *v = value_of(obj, container, 1);
            if (!v) {
                smart_str_appendl(out, "\"\"", 2);
                return true;
            }
            return put_text_value(out, where, v);
        }
        case wkt::bytes_value: {
            zval *v = value_of(obj, container, 1);
            zend_string *s = v ? zval_get_string(v) : ZSTR_EMPTY_ALLOC();
            // Room for the base64 text and both quotes is taken at once and then written in place.
            // For three bytes that is 4 + 2 = 6 characters: the opening quote, four characters of
            // text, and the closing quote at dst[4], because dst has already moved past the
            // opening one.
            char *dst = smart_str_extend(out, base64_length(ZSTR_LEN(s)) + 2);
            *dst++ = '"';
            base64_encode(reinterpret_cast<const unsigned char *>(ZSTR_VAL(s)), ZSTR_LEN(s), dst);
            dst[base64_length(ZSTR_LEN(s))] = '"';
            zend_string_release(s);
            return true;
        }
        case wkt::struct_: {
            // A Struct can hold Values that hold Structs again, so the depth is checked before
            // going further down. A message at exactly KORVEL_MAX_DEPTH is still printed.
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            smart_str_appendc(out, '{');
            bool first = true;
            bool ok = for_each_entry(value_of(obj, container, 1), [&](zend_string *key, zval *v) {
                if (!first) {
                    smart_str_appendc(out, ',');
                }
                first = false;
                // The key is checked before it is written or added to the error path, so the path
                // in a later message contains only keys that passed.
                if (!simd::valid_utf8(ZSTR_VAL(key), ZSTR_LEN(key))) {
                    throw_at(where, "a Struct key is not valid UTF-8");
                    return false;
                }
                put_json_string(out, ZSTR_VAL(key), ZSTR_LEN(key));
                smart_str_appendc(out, ':');
                // The key stays on the path while its value prints, so that an error deeper down
                // names the place. The pop below runs on success and on failure, which keeps
                // pushes and pops paired.
                path_push_key(where, ZSTR_VAL(key), ZSTR_LEN(key));
                bool r;
                // An entry message whose value field is not set still prints its key, with null,
                // so the output stays a well-formed object.
                if (!v) {
                    smart_str_appendl(out, "null", 4);
                    r = true;
                } else {
                    r = print_child(out, where, options, v, depth);
                }
                path_pop(where);
                return r;
            });
            smart_str_appendc(out, '}');
            return ok;
        }
        case wkt::list_value: {
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            smart_str_appendc(out, '[');
            zval *values = value_of(obj, container, 1);
            bool ok = true;
            if (values && Z_TYPE_P(values) == IS_ARRAY) {
                HashTable *ht = Z_ARRVAL_P(values);
                // The hold lasts until the release after the loop, so a failed element breaks out
                // instead of returning. The path entry is popped before that test for the same
                // reason.
                rd::hold(ht);
                // The index serves twice: it is the position shown in error messages, and being
                // non-zero it tells that a comma is due before the element.
                int64_t index = 0;
                zval *v;
                ZEND_HASH_FOREACH_VAL(ht, v) {
                    ZVAL_DEREF(v);
                    if (index) {
                        smart_str_appendc(out, ',');
                    }
                    path_push_index(where, index++);
                    ok = print_child(out, where, options, v, depth);
                    path_pop(where);
                    if (!ok) {
                        break;
                    }
                } ZEND_HASH_FOREACH_END();
                rd::release(ht);
            }
            smart_str_appendc(out, ']');
            return ok;
        }
        case wkt::value: {
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            // The first member of the kind that holds a value (a oneof: at most one does).
            for (int32_t tag = 1; tag <= 6; tag++) {
                zval *v = value_of(obj, container, tag);
                if (!v) {
                    continue;
                }
                switch (tag) {
                    // That the field is set is all that matters here. Its stored number is not
                    // read, since null has a single JSON form.
                    case 1:
                        smart_str_appendl(out, "null", 4);
                        return true;
                    case 2: {
                        const double d = rd::to_double(v);
                        // JSON has no number for NaN or the infinities. Writing them as strings
                        // would make them read back as a string Value, so they are refused.
                        if (!std::isfinite(d)) {
                            throw_at(where, "a Value cannot hold NaN or an infinity");
                            return false;
                        }
                        put_json_double(out, d, false);
                        return true;
                    }
                    case 3:
                        return put_text_value(out, where, v);
                    case 4:
                        if (zend_is_true(v)) {
                            smart_str_appendl(out, "true", 4);
                        } else {
                            smart_str_appendl(out, "false", 5);
                        }
                        return true;
                    default:
                        return print_child(out, where, options, v, depth);
                }
            }
            // A Value with no kind differs from one that holds null and has no JSON form, so it is
            // an error and not a printed null.
            throw_at(where, "the Value has no kind set");
            return false;
        }
        case wkt::any: {
            zval *url = value_of(obj, container, 1);
            zval *bytes = value_of(obj, container, 2);
            zend_string *type_url = url ? zval_get_string(url) : ZSTR_EMPTY_ALLOC();
            // An Any with neither type nor value prints as {}, which parse_wkt reads back as an
            // untouched Any. Bytes without a type cannot be decoded, so that combination is
            // refused.
            if (ZSTR_LEN(type_url) == 0) {
                zend_string_release(type_url);
                if (bytes && Z_TYPE_P(bytes) == IS_STRING && Z_STRLEN_P(bytes) > 0) {
                    throw_at(where, "the Any has a value but no type URL");
                    return false;
                }
                smart_str_appendl(out, "{}", 2);
                return true;
            }
            // The type name is what follows the last slash, or the whole string if there is none:
            // for "x/foo.Bar" the name starts at offset 2 and its length is 9 - 2 = 7. It points
            // into type_url and, as its tail, ends at the same terminating NUL. So type_url must
            // stay alive while name is in use, including in the error message further down.
            const char *slash = static_cast<const char *>(zend_memrchr(ZSTR_VAL(type_url), '/', ZSTR_LEN(type_url)));
            const char *name = slash ? slash + 1 : ZSTR_VAL(type_url);
            const size_t name_len = ZSTR_LEN(type_url) - static_cast<size_t>(name - ZSTR_VAL(type_url));
            zend_class_entry *ce = type_class(name, name_len);
            if (!ce) {
                // Looking up a class can run an autoloader that throws. Its exception is left in
                // place and the general message is used only when there is none.
                if (!EG(exception)) {
                    throw_at(where, "the type of the Any, \"%s\", is not registered", ZSTR_VAL(type_url));
                }
                zend_string_release(type_url);
                return false;
            }
            php_korvel_scheme_container *inner;
            zval msg;
            // The descriptor lookup comes first and the object is created only if it succeeds. On
            // failure msg is treated as holding nothing, so only the type URL is released.
            bool ok = php_korvel_get_scheme_container_for(ce, &inner) == 0 &&
                      php_korvel_message_create_initialised(&msg, ce);
            if (!ok) {
                if (!EG(exception)) {
                    throw_at(where, "%s has no descriptor", ZSTR_VAL(ce->name));
                }
                zend_string_release(type_url);
                return false;
            }
            zend_string *payload = bytes ? zval_get_string(bytes) : ZSTR_EMPTY_ALLOC();
            // In protobuf's binary form an empty payload is a message with all fields at their
            // defaults. The freshly created message already is that, so there is nothing to
            // decode.
            if (ZSTR_LEN(payload) > 0 &&
                !php_korvel_decode_message(ZSTR_VAL(payload), ZSTR_VAL(payload) + ZSTR_LEN(payload), inner, Z_OBJ(msg),
                                           depth + 1)) {
                if (!EG(exception)) {
                    throw_at(where, "the value of the Any is not a valid %s", name);
                }
                ok = false;
            }
            zend_string_release(payload);
            if (ok) {
                smart_str_appends(out, "{\"@type\":");
                put_json_string(out, ZSTR_VAL(type_url), ZSTR_LEN(type_url));
                // A well-known type may print as something other than an object, so its form goes
                // under a "value" member: a Duration gives
                // {"@type":"x/google.protobuf.Duration","value":"3s"}. An ordinary message has its
                // members written beside "@type" in the same object.
                if (info_for(inner, ce)->kind != wkt::none) {
                    smart_str_appends(out, ",\"value\":");
                    ok = print_any_message(out, where, options, Z_OBJ(msg), inner, depth + 1);
                } else {
                    // The "@type" member is already written, so first starts as false and the
                    // first printed field gets its comma.
                    bool first = false;
                    ok = print_members(out, where, options, Z_OBJ(msg), inner, depth + 1, &first);
                }
                smart_str_appendc(out, '}');
            }
            // From the point where msg was created, success and failure both reach this line, so
            // the temporary message and the type URL are released once for either result.
            zval_ptr_dtor(&msg);
            zend_string_release(type_url);
            return ok;
        }
        default:
            return false;
    }
}

namespace {

// Names a JSON element's type for error messages. The integer and floating-point types all fall to
// the default, as JSON knows only one kind of number.
const char *type_word(element_type t)
{
    switch (t) {
        case element_type::ARRAY: return "an array";
        case element_type::OBJECT: return "an object";
        case element_type::STRING: return "a string";
        case element_type::BOOL: return "a boolean";
        case element_type::NULL_VALUE: return "null";
        default: return "a number";
    }
}

// Checks for a JSON string and gives a view of it, without copying. The view points into the
// parsed document, so it is valid only as long as that document is. The type test is what permits
// value_unsafe, which does not check for an error.
bool expect_string(parse_state *st, element v, const char *what, std::string_view *out)
{
    if (v.type() != element_type::STRING) {
        throw_at(&st->where, "expected %s, found %s", what, type_word(v.type()));
        return false;
    }
    *out = v.get_string().value_unsafe();
    return true;
}

// Stores a seconds or nanos value. Zero is left unset, as protobuf leaves these proto3 fields out.
void set_int(zend_object *obj, php_korvel_scheme_container *container, int32_t tag, int64_t v, bool is32)
{
    if (v == 0) {
        return;
    }
    zval zv;
    // The form of a stored integer depends on the container: a PHP integer when native_values is
    // above zero, otherwise whatever the formatting helper for the field's width produces. That
    // width is why the callers pass is32 as true for nanos and false for seconds.
    if (container->native_values > 0) {
        ZVAL_LONG(&zv, static_cast<zend_long>(v));
    } else if (is32) {
        php_korvel_format_int32(&zv, static_cast<int32_t>(v));
    } else {
        php_korvel_format_int64(&zv, v);
    }
    store_tag(obj, container, tag, &zv);
}

// The class of a message field numbered tag.
zend_class_entry *field_class(php_korvel_scheme_container *container, int32_t tag)
{
    const int32_t i = index_of_tag(container, tag);
    // The result is nullptr for an unknown field number and also for a field without a class, so
    // callers have one test for both.
    return i < 0 ? nullptr : container->scheme[i].ce;
}

}  // namespace

// Fills obj from the JSON element v according to kind, the reverse of print_wkt. Scalars go to
// parse_field, nested messages to parse_message_value with the depth raised by one, and finished
// values to store_tag. A field may already be set when a later step fails, so obj should not be
// relied on after false.
bool parse_wkt(parse_state *st, element v, wkt kind, zend_object *obj, php_korvel_scheme_container *container,
               int depth)
{
    switch (kind) {
        case wkt::timestamp: {
            std::string_view text;
            if (!expect_string(st, v, "an RFC 3339 timestamp", &text)) {
                return false;
            }
            int64_t seconds;
            int32_t nanos;
            if (!parse_timestamp(text.data(), text.size(), &seconds, &nanos)) {
                throw_at(&st->where, "\"%.*s\" is not a timestamp between 0001-01-01 and 9999-12-31",
                         static_cast<int>(text.size()), text.data());
                return false;
            }
            set_int(obj, container, 1, seconds, false);
            set_int(obj, container, 2, nanos, true);
            // set_int returns nothing, so a store that failed shows only as a pending exception.
            // The same holds for the Duration case.
            return !EG(exception);
        }
        case wkt::duration: {
            std::string_view text;
            if (!expect_string(st, v, "a duration", &text)) {
                return false;
            }
            int64_t seconds;
            int32_t nanos;
            if (!parse_duration(text.data(), text.size(), &seconds, &nanos)) {
                throw_at(&st->where, "\"%.*s\" is not a duration within 315576000000s", static_cast<int>(text.size()),
                         text.data());
                return false;
            }
            set_int(obj, container, 1, seconds, false);
            set_int(obj, container, 2, nanos, true);
            return !EG(exception);
        }
        case wkt::field_mask: {
            std::string_view text;
            if (!expect_string(st, v, "a field mask", &text)) {
                return false;
            }
            zval list;
            array_init(&list);
            size_t start = 0;
            while (start < text.size()) {
                size_t end = text.find(',', start);
                // The last path has no comma after it and runs to the end of the text. Setting
                // start to end + 1 then goes past the size and ends the loop.
                if (end == std::string_view::npos) {
                    end = text.size();
                }
                if (end == start) {
                    // An empty path ("a,,b", ","): no path, so that the mask prints back as it read.
                    start = end + 1;
                    continue;
                }
                smart_str path = {};
                for (size_t i = start; i < end; i++) {
                    const char c = text[i];
                    // An underscore cannot come from a printed mask, and accepting it would let
                    // "foo_bar" and "fooBar" mean the same path. The path being built and the list
                    // so far are both freed before the error is thrown.
                    if (c == '_') {
                        smart_str_free(&path);
                        zval_ptr_dtor(&list);
                        throw_at(&st->where, "FieldMask path \"%.*s\" is not in lowerCamelCase",
                                 static_cast<int>(end - start), text.data() + start);
                        return false;
                    }
                    // Each capital becomes an underscore and its small letter, undoing
                    // mask_path_to_json: "fooBar,baz" gives the two paths "foo_bar" and "baz".
                    if (c >= 'A' && c <= 'Z') {
                        smart_str_appendc(&path, '_');
                        smart_str_appendc(&path, static_cast<char>(c - 'A' + 'a'));
                    } else {
                        smart_str_appendc(&path, c);
                    }
                }
                zval zp;
                if (path.s) {
                    smart_str_0(&path);
                    ZVAL_STR(&zp, smart_str_extract(&path));
                } else {
                    ZVAL_EMPTY_STRING(&zp);
                }
                zend_hash_next_index_insert(Z_ARRVAL(list), &zp);
                start = end + 1;
            }
            // The list is handed over to store_tag and not released here on either result. The
            // same pattern is used for the Struct and ListValue lists below.
            return store_tag(obj, container, 1, &list) && !EG(exception);
        }
        case wkt::double_value:
        case wkt::float_value:
        case wkt::int64_value:
        case wkt::uint64_value:
        case wkt::int32_value:
        case wkt::uint32_value:
        case wkt::bool_value:
        case wkt::string_value:
        case wkt::bytes_value:
            // The JSON form of a wrapper is the bare value, with no object around it, so the
            // element is parsed directly as the wrapper's field 1.
            return parse_field(st, v, obj, container, 1, depth);
        case wkt::struct_: {
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            if (v.type() != element_type::OBJECT) {
                throw_at(&st->where, "expected an object, found %s", type_word(v.type()));
                return false;
            }
            zend_class_entry *entry_ce = field_class(container, 1);
            if (!entry_ce) {
                return true;
            }
            // There are two layouts for a map field. If the field's class is Value itself, the
            // list is a PHP array keyed by the map keys. Otherwise the class is an entry message
            // with the key in field 1 and the value in field 2, and the Value class is taken from
            // that field. for_each_entry reads both layouts.
            const bool map_form = zend_string_equals_literal_ci(entry_ce->name, "Google\\Protobuf\\Value");
            php_korvel_scheme_container *entry_container = nullptr;
            if (!map_form && php_korvel_get_scheme_container_for(entry_ce, &entry_container) != 0) {
                return false;
            }
            zend_class_entry *value_ce = map_form ? entry_ce : field_class(entry_container, 2);
            zval list;
            array_init(&list);
            bool ok = true;
            const simd::object members = v.get_object().value_unsafe();
            for (auto member : members) {
                std::string_view key = member.key;
                path_push_key(&st->where, key.data(), key.size());
                zval value;
                ok = value_ce && parse_message_value(st, member.value, value_ce, &value, depth + 1);
                if (ok && map_form) {
                    // The symtable form of the update stores a numeric key such as "12" under the
                    // integer 12, as PHP arrays do, and for_each_entry turns it back into text.
                    // When a key occurs twice, the later value replaces the earlier one.
                    zend_symtable_str_update(Z_ARRVAL(list), key.data(), key.size(), &value);
                } else if (ok) {
                    zval entry;
                    ok = php_korvel_message_create_initialised(&entry, entry_ce);
                    if (ok) {
                        zval zk;
                        ZVAL_STRINGL(&zk, key.data(), key.size());
                        ok = store_tag(Z_OBJ(entry), entry_container, 1, &zk) &&
                             store_tag(Z_OBJ(entry), entry_container, 2, &value);
                        php_korvel_message_set_holder(Z_OBJ(entry), obj);
                        zend_hash_next_index_insert(Z_ARRVAL(list), &entry);
                    } else {
                        zval_ptr_dtor(&value);
                    }
                }
                // The pop comes before the test of ok, so the error path is back to its former
                // length when the loop is left early.
                path_pop(&st->where);
                if (!ok) {
                    break;
                }
            }
            if (!ok) {
                // Destroying the list also releases the entries gathered so far, and the field in
                // obj has not been touched.
                zval_ptr_dtor(&list);
                return false;
            }
            return store_tag(obj, container, 1, &list) && !EG(exception);
        }
        case wkt::list_value: {
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            if (v.type() != element_type::ARRAY) {
                throw_at(&st->where, "expected an array, found %s", type_word(v.type()));
                return false;
            }
            zend_class_entry *value_ce = field_class(container, 1);
            zval list;
            array_init(&list);
            bool ok = true;
            int64_t index = 0;
            const simd::array elements = v.get_array().value_unsafe();
            for (element e : elements) {
                path_push_index(&st->where, index++);
                zval value;
                // The type test above permits value_unsafe on the array, and each element is
                // parsed as a message of the class of field 1. The index goes on the path first,
                // so an error names the element's position.
                ok = value_ce && parse_message_value(st, e, value_ce, &value, depth + 1);
                if (ok) {
                    php_korvel_message_set_holder(Z_OBJ(value), obj);
                    zend_hash_next_index_insert(Z_ARRVAL(list), &value);
                }
                path_pop(&st->where);
                if (!ok) {
                    break;
                }
            }
            if (!ok) {
                zval_ptr_dtor(&list);
                return false;
            }
            return store_tag(obj, container, 1, &list) && !EG(exception);
        }
        case wkt::value: {
            if (depth > KORVEL_MAX_DEPTH) {
                rd::throw_depth_exceeded();
                return false;
            }
            switch (v.type()) {
                case element_type::NULL_VALUE: {
                    zval zv;
                    // The null kind is the enum number 0, and it has to be stored explicitly.
                    // set_int would skip the zero, leaving a Value with no kind, which print_wkt
                    // refuses to print.
                    if (container->native_values > 0) {
                        ZVAL_LONG(&zv, 0);
                    } else {
                        php_korvel_format_int32(&zv, 0);
                    }
                    return store_tag(obj, container, 1, &zv);
                }
                case element_type::STRING:
                    return parse_field(st, v, obj, container, 3, depth);
                case element_type::BOOL:
                    return parse_field(st, v, obj, container, 4, depth);
                case element_type::OBJECT:
                case element_type::ARRAY: {
                    // An object goes to field 5 and an array to field 6. The same element v is
                    // then parsed again as a message of that field's class, because the JSON has
                    // no extra level for the Struct or ListValue. The depth still rises by one, so
                    // deeply nested arrays meet the limit.
                    const int32_t tag = v.type() == element_type::OBJECT ? 5 : 6;
                    zend_class_entry *ce = field_class(container, tag);
                    zval zv;
                    if (!ce || !parse_message_value(st, v, ce, &zv, depth + 1)) {
                        return false;
                    }
                    php_korvel_message_set_holder(Z_OBJ(zv), obj);
                    return store_tag(obj, container, tag, &zv);
                }
                // The JSON types left over are the numeric ones, whether integer or
                // floating-point. They all go to the number field, 2.
                default:
                    return parse_field(st, v, obj, container, 2, depth);
            }
        }
        case wkt::any: {
            if (v.type() != element_type::OBJECT) {
                throw_at(&st->where, "expected an object, found %s", type_word(v.type()));
                return false;
            }
            simd::object members = v.get_object().value_unsafe();
            // An empty object is the form print_wkt gives an Any with nothing in it, so both
            // fields stay unset.
            if (members.size() == 0) {
                return true;
            }
            element type_elem;
            // The member is looked up by key, so "@type" may stand anywhere in the object and need
            // not come first.
            if (members["@type"].get(type_elem) != simdjson::SUCCESS || type_elem.type() != element_type::STRING) {
                throw_at(&st->where, "the Any has no \"@type\" string");
                return false;
            }
            std::string_view url = type_elem.get_string().value_unsafe();
            // The whole URL is kept for storing, and only the part after the last slash is used to
            // find the class: "x/foo.Bar" looks up "foo.Bar". Without a slash the whole text is
            // the name.
            const size_t slash = url.rfind('/');
            std::string_view name = slash == std::string_view::npos ? url : url.substr(slash + 1);
            zend_class_entry *ce = type_class(name.data(), name.size());
            if (!ce) {
                if (!EG(exception)) {
                    throw_at(&st->where, "the type of the Any, \"%.*s\", is not registered",
                             static_cast<int>(url.size()), url.data());
                }
                return false;
            }
            php_korvel_scheme_container *inner;
            if (php_korvel_get_scheme_container_for(ce, &inner) != 0) {
                if (!EG(exception)) {
                    throw_at(&st->where, "%s has no descriptor", ZSTR_VAL(ce->name));
                }
                return false;
            }
            zval msg;
            bool ok;
            // The layout follows the type, as in print_wkt: a well-known type is read from the
            // "value" member, an ordinary message from the members beside "@type". Both branches
            // leave a finished message in msg, or ok false with no message left to release.
            if (info_for(inner, ce)->kind != wkt::none) {
                element value;
                if (members["value"].get(value) != simdjson::SUCCESS) {
                    throw_at(&st->where, "the Any of a well-known type has no \"value\"");
                    return false;
                }
                path_push_name(&st->where, "value", 5);
                ok = parse_message_value(st, value, ce, &msg, depth + 1);
                path_pop(&st->where);
            } else {
                ok = php_korvel_message_create_initialised(&msg, ce);
                if (ok) {
                    // The whole object is passed again, since the message's fields sit in it. The
                    // name "@type" goes along because that member belongs to the Any and is not a
                    // field of the message.
                    ok = parse_object_into(st, v, Z_OBJ(msg), inner, depth + 1, "@type");
                    if (!ok) {
                        zval_ptr_dtor(&msg);
                    }
                }
            }
            if (!ok) {
                return false;
            }
            // An Any holds its message in protobuf's binary form, so the parsed message is encoded
            // here and then dropped. The buffer starts on storage from the stack, which must
            // therefore outlive its use.
            uint8_t storage[korvel::buffer::INITIAL_CAPACITY];
            php_korvel_serializer buffer;
            korvel::buffer::init_borrowed(&buffer, storage);
            const int rc = php_korvel_encode_message(Z_OBJ(msg), inner, &buffer, depth + 1);
            zval_ptr_dtor(&msg);
            zval bytes;
            if (rc == 0 && buffer.buffer_size > 0) {
                ZVAL_STR(&bytes, php_korvel_serializer_take_string(&buffer));
            } else {
                // This branch is also reached when a message has no bytes to write, as when all
                // its fields are at their defaults. That is a success and is stored as an empty
                // string. A positive result or a pending exception is a failure.
                korvel::buffer::release(&buffer);
                if (rc > 0 || EG(exception)) {
                    return false;
                }
                ZVAL_EMPTY_STRING(&bytes);
            }
            zval zurl;
            ZVAL_STRINGL(&zurl, url.data(), url.size());
            // The fields of the Any are stored only now, after its type has been found and its
            // message parsed and encoded. An error in any of those steps leaves obj as it was.
            return store_tag(obj, container, 1, &zurl) && store_tag(obj, container, 2, &bytes) && !EG(exception);
        }
        default:
            return false;
    }
}

// Finds the PHP class for a full proto name, for both directions of Any and for typeClass. A
// registered name decides the result: if its class cannot be loaded, nullptr is returned and the
// naming rules are not tried. Loading can run an autoloader, so nullptr may come with an exception
// pending, and callers test for one before throwing their own.
zend_class_entry *type_class(const char *full_name, size_t len)
{
    if (registry) {
        zval *cls = zend_hash_str_find(registry, full_name, len);
        if (cls) {
            return zend_lookup_class(Z_STR_P(cls));
        }
    }
    // protobuf's PHP naming: each package segment and the name with its first letter upper-cased, joined
    // by backslashes; nested types are Outer\Inner; "Empty" in google.protobuf is GPBEmpty.
    if (len == 0 || len > 512) {
        return nullptr;
    }
    smart_str name = {};
    bool start = true;
    for (size_t i = 0; i < len; i++) {
        char c = full_name[i];
        if (c == '.') {
            smart_str_appendc(&name, '\\');
            start = true;
            continue;
        }
        // Only the first character of a segment is changed and the rest is copied as it stands:
        // "foo.bar_baz.Qux" becomes "Foo\Bar_baz\Qux".
        if (start && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        start = false;
        smart_str_appendc(&name, c);
    }
    smart_str_0(&name);
    zend_string *cls = smart_str_extract(&name);
    zend_class_entry *ce = zend_lookup_class(cls);
    // The other spellings are tried only when the plain name was not found and the lookup did not
    // throw, so an autoloader's exception is not followed by more lookups.
    if (!ce && !EG(exception)) {
        // A name PHP reserves gets a prefix in protobuf's naming ("GPB" in google.protobuf, else "PB") and
        // a trailing underscore in korvel's.
        const char *last = static_cast<const char *>(zend_memrchr(ZSTR_VAL(cls), '\\', ZSTR_LEN(cls)));
        // The length includes the last backslash, so the prefix goes between namespace and class
        // name. For "Google\Protobuf\Empty" it is 7 + 9 = 16, and the two candidates are
        // "Google\Protobuf\GPBEmpty" and "Google\Protobuf\Empty_". Without a namespace it is 0 and
        // the prefix starts the name.
        const size_t ns_len = last ? static_cast<size_t>(last - ZSTR_VAL(cls)) + 1 : 0;
        const bool google = ns_len == 16 && memcmp(ZSTR_VAL(cls), "Google\\Protobuf\\", 16) == 0;
        zend_string *alt[2] = {
            zend_string_concat3(ZSTR_VAL(cls), ns_len, google ? "GPB" : "PB", google ? 3 : 2,
                                ZSTR_VAL(cls) + ns_len, ZSTR_LEN(cls) - ns_len),
            zend_string_concat2(ZSTR_VAL(cls), ZSTR_LEN(cls), "_", 1),
        };
        // Both candidate strings exist already, so the loop runs through both to release them,
        // even when the first one has given the class.
        for (zend_string *a : alt) {
            if (!ce && !EG(exception)) {
                ce = zend_lookup_class(a);
            }
            zend_string_release(a);
        }
    }
    zend_string_release(cls);
    // A name built from the rules can match a class that has nothing to do with messages. Such a
    // class is reported as not found.
    if (ce && !instanceof_function(ce, php_korvel_message_class_entry)) {
        return nullptr;
    }
    return ce;
}

}  // namespace korvel::json

// Ends the request's JSON state. The registry is request memory behind a thread-local pointer that
// outlives the request, so the pointer has to be reset too. Otherwise the next request on this
// thread would use a freed table.
void php_korvel_json_request_shutdown()
{
    if (korvel::json::registry) {
        zend_array_destroy(korvel::json::registry);
        korvel::json::registry = nullptr;
    }
    korvel::json::parser_request_shutdown();
}

ZEND_METHOD(KorvelJson, __construct) {}

// Maps a full proto name to a PHP class name for the rest of the request. The class is not looked
// up here, so it may be defined or autoloaded later, when type_class needs it. Registering the
// same name again replaces the earlier class.
ZEND_METHOD(KorvelJson, registerType)
{
    zend_string *full_name;
    zend_string *class_name;
    ZEND_PARSE_PARAMETERS_START(2, 2)
        Z_PARAM_STR(full_name)
        Z_PARAM_STR(class_name)
    ZEND_PARSE_PARAMETERS_END();
    if (!korvel::json::registry) {
        // The table is created on first use, so a request that registers nothing has none, and
        // type_class goes straight to the naming rules.
        korvel::json::registry = zend_new_array(8);
    }
    zval zv;
    // The table gets a reference of its own to the class name, since the argument belongs to the
    // caller. It is given back when the entry is replaced or the table destroyed.
    ZVAL_STR_COPY(&zv, class_name);
    zend_hash_update(korvel::json::registry, full_name, &zv);
}

// Returns the name of the class that type_class finds, as declared by the class itself, so its
// letter case may differ from the registered text. An unknown type gives null and no exception
// from this method.
ZEND_METHOD(KorvelJson, typeClass)
{
    zend_string *full_name;
    ZEND_PARSE_PARAMETERS_START(1, 1)
        Z_PARAM_STR(full_name)
    ZEND_PARSE_PARAMETERS_END();
    zend_class_entry *ce = korvel::json::type_class(ZSTR_VAL(full_name), ZSTR_LEN(full_name));
    if (!ce) {
        RETURN_NULL();
    }
    RETURN_STR_COPY(ce->name);
}

// Prints the message as JSON text. A missing container or a null result from the printer ends the
// call through RETURN_THROWS, which expects an exception to be pending already.
ZEND_METHOD(KorvelMessage, serializeToJsonString)
{
    zend_long options = 0;
    ZEND_PARSE_PARAMETERS_START(0, 1)
        Z_PARAM_OPTIONAL
        Z_PARAM_LONG(options)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        RETURN_THROWS();
    }
    zend_string *json = php_korvel_json_print(obj, container, options);
    if (!json) {
        RETURN_THROWS();
    }
    RETURN_NEW_STR(json);
}

// Reads JSON into the existing message. Nothing is cleared here beforehand, and no value is
// returned, so a caller in PHP learns of a failure through an exception.
ZEND_METHOD(KorvelMessage, mergeFromJsonString)
{
    zend_string *json;
    bool ignore_unknown = false;
    ZEND_PARSE_PARAMETERS_START(1, 2)
        Z_PARAM_STR(json)
        Z_PARAM_OPTIONAL
        Z_PARAM_BOOL(ignore_unknown)
    ZEND_PARSE_PARAMETERS_END();
    zend_object *obj = Z_OBJ_P(ZEND_THIS);
    php_korvel_scheme_container *container = php_korvel_message_container(obj);
    if (!container) {
        RETURN_THROWS();
    }
    php_korvel_json_merge(obj, container, ZSTR_VAL(json), ZSTR_LEN(json), ignore_unknown);
}
