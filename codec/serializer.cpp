// The serializer: writes a message object as protobuf wire bytes, its fields in container order, nested
// messages and packed runs in place behind their length prefixes, then the unknown fields it kept.
#include "codec/codec.h"
#include "codec/internal/readings.h"
#include "codec/utf8.h"
#include "common/common.h"
#include "message/message.h"
#include "module/module.h"
#include "unknown/unknown.h"

extern "C" {
#include "ext/standard/php_incomplete_class.h"
}

#include <type_traits>

namespace {

using korvel::field_type;
namespace rd = korvel::readings;
namespace wire = korvel::wire;

// ---- raw writes ----

// Makes room for `room` more bytes and returns the write position. The engine's allocator ends the request
// instead of failing, so there is nothing to check.
zend_always_inline uint8_t *room_for(php_korvel_serializer *out, uint64_t room)
{
    korvel::buffer::reserve(out, room);
    return out->buffer + out->buffer_size;
}

zend_always_inline void advance_to(php_korvel_serializer *out, uint8_t *p)
{
    out->buffer_size = static_cast<uint64_t>(p - out->buffer);
}

// One- and two-byte varints (keys, lengths, small numbers) inline; longer ones through the loop.
zend_always_inline uint8_t *put_varint32(uint8_t *p, uint32_t v)
{
    if (EXPECTED(v < 0x80)) {
        *p = static_cast<uint8_t>(v);
        return p + 1;
    }
    if (EXPECTED(v < 0x4000)) {
        p[0] = static_cast<uint8_t>(v | 0x80);
        p[1] = static_cast<uint8_t>(v >> 7);
        return p + 2;
    }
    return p + wire::encode_varint64(p, v);
}

zend_always_inline uint8_t *put_varint64(uint8_t *p, uint64_t v)
{
    if (EXPECTED(v < 0x80)) {
        *p = static_cast<uint8_t>(v);
        return p + 1;
    }
    if (EXPECTED(v < 0x4000)) {
        p[0] = static_cast<uint8_t>(v | 0x80);
        p[1] = static_cast<uint8_t>(v >> 7);
        return p + 2;
    }
    return p + wire::encode_varint64(p, v);
}

// Copies len bytes to p and returns the position behind them. Texts of 8 to 32 bytes are copied as two
// overlapping blocks of fixed size (no call, no loop); others through memcpy. Reads and writes stay
// within the len bytes at either end.
zend_always_inline uint8_t *put_bytes(uint8_t *p, const char *src, size_t len)
{
    if (len - 8 <= 32 - 8) {
        if (len >= 16) {
            uint8_t head[16], tail[16];
            memcpy(head, src, 16);
            memcpy(tail, src + len - 16, 16);
            memcpy(p, head, 16);
            memcpy(p + len - 16, tail, 16);
        } else {
            uint64_t head, tail;
            memcpy(&head, src, 8);
            memcpy(&tail, src + len - 8, 8);
            memcpy(p, &head, 8);
            memcpy(p + len - 8, &tail, 8);
        }
    } else {
        memcpy(p, src, len);
    }
    return p + len;
}

constexpr uint32_t key_of(int32_t tag, uint32_t wire_type)
{
    return wire::make_key(static_cast<uint32_t>(tag), wire_type);
}

// Writes the length of the bytes that follow a prefix of `reserved` bytes at `at`. When the length needs
// another prefix size, the body moves: lengths are found only after the body is written, and one reserved
// byte is right for most nested messages.
// Returns the prefix size written.
zend_always_inline uint32_t close_length(php_korvel_serializer *out, uint64_t at, uint32_t reserved)
{
    const uint64_t body = at + reserved;
    const uint64_t len = out->buffer_size - body;
    if (EXPECTED(reserved == 1 && len < 0x80)) {
        out->buffer[at] = static_cast<uint8_t>(len);
        return 1;
    }
    const uint32_t need = static_cast<uint32_t>(wire::varint_size64(len));
    if (UNEXPECTED(need != reserved)) {
        if (need > reserved) {
            korvel::buffer::reserve(out, need - reserved);
        }
        memmove(out->buffer + at + need, out->buffer + body, len);
        out->buffer_size = at + need + len;
    }
    put_varint64(out->buffer + at, len);
    return need;
}

// Calls f(zval *) for each value of an array in order, without the per-element check of the engine's
// loop for which layout the array has: packed arrays (lists) are walked as the plain run of zvals they are.
template <typename F>
zend_always_inline void each_value(HashTable *ht, F &&f)
{
#if PHP_VERSION_ID >= 80200
    if (HT_IS_PACKED(ht)) {
        for (zval *z = ht->arPacked, *end = z + ht->nNumUsed; z != end; z++) {
            if (EXPECTED(Z_TYPE_P(z) != IS_UNDEF)) {
                f(z);
            }
        }
        return;
    }
    for (Bucket *b = ht->arData, *end = b + ht->nNumUsed; b != end; b++) {
        if (EXPECTED(Z_TYPE(b->val) != IS_UNDEF)) {
            f(&b->val);
        }
    }
#else
    zval *z;
    ZEND_HASH_FOREACH_VAL(ht, z) {
        f(z);
    } ZEND_HASH_FOREACH_END();
#endif
}

// ---- scalar element encoders ----

enum class form { varint32, varint64, fixed32, fixed64 };

constexpr form form_of(int32_t type)
{
    switch (type) {
        case field_type::TYPE_DOUBLE:
        case field_type::TYPE_FIXED64:
        case field_type::TYPE_SFIXED64:
            return form::fixed64;
        case field_type::TYPE_FLOAT:
        case field_type::TYPE_FIXED32:
        case field_type::TYPE_SFIXED32:
            return form::fixed32;
        case field_type::TYPE_INT64:
        case field_type::TYPE_UINT64:
        case field_type::TYPE_SINT64:
        // Negative int32 and enum values are sign-extended to 64 bits (ten bytes), as protobuf writes them.
        case field_type::TYPE_INT32:
        case field_type::TYPE_ENUM:
            return form::varint64;
        default:
            return form::varint32;
    }
}

constexpr uint32_t wire_of(form f)
{
    return f == form::fixed64 ? wire::WIRE_FIXED64 : f == form::fixed32 ? wire::WIRE_FIXED32 : wire::WIRE_VARINT;
}

constexpr uint32_t max_size_of(form f)
{
    return f == form::varint64 ? 10 : f == form::fixed64 ? 8 : f == form::varint32 ? 5 : 4;
}

// The 64-bit form of a 32-bit pattern read as a signed number.
constexpr uint64_t sign_extend32(uint32_t pattern)
{
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(pattern)));
}

// Reads one value of scalar type T as the bits its wire form carries. False when the value is left out
// (a fixed64 string beyond 2^64 - 1, after its warning).
template <int32_t T>
inline bool read_scalar(zval *value, uint64_t *bits)
{
    if constexpr (T == field_type::TYPE_DOUBLE) {
        *bits = wire::double_bits(rd::to_double(value));
    } else if constexpr (T == field_type::TYPE_FLOAT) {
        *bits = wire::float_bits(static_cast<float>(rd::to_double(value)));
    } else if constexpr (T == field_type::TYPE_INT64) {
        *bits = static_cast<uint64_t>(rd::to_integer_decimal(value));
    } else if constexpr (T == field_type::TYPE_UINT64) {
        *bits = rd::to_unsigned_prefixed(value);
    } else if constexpr (T == field_type::TYPE_INT32) {
        *bits = sign_extend32(static_cast<uint32_t>(rd::to_integer_decimal(value)));
    } else if constexpr (T == field_type::TYPE_FIXED32 || T == field_type::TYPE_UINT32) {
        *bits = static_cast<uint32_t>(rd::to_integer_decimal(value));
    } else if constexpr (T == field_type::TYPE_FIXED64) {
        if (UNEXPECTED(!rd::to_fixed64(value, bits))) {
            zend_error(E_WARNING, "a fixed64 value \"%.40s\" is beyond 18446744073709551615: it is not written",
                       Z_TYPE_P(value) == IS_STRING ? Z_STRVAL_P(value) : "");
            return false;
        }
    } else if constexpr (T == field_type::TYPE_BOOL || T == field_type::TYPE_SFIXED32) {
        // bool keeps the integer (5 is written as 5); sfixed32 keeps the 32-bit pattern.
        *bits = static_cast<uint32_t>(rd::to_integer(value));
    } else if constexpr (T == field_type::TYPE_ENUM) {
        *bits = sign_extend32(static_cast<uint32_t>(rd::to_integer(value)));
    } else if constexpr (T == field_type::TYPE_SFIXED64) {
        // Strings go through the engine's conversion: sfixed64 does not read them as 64-bit numbers.
        *bits = static_cast<uint64_t>(rd::to_integer(value));
    } else if constexpr (T == field_type::TYPE_SINT32) {
        *bits = wire::zigzag_encode32(static_cast<int32_t>(static_cast<uint32_t>(rd::to_integer(value))));
    } else if constexpr (T == field_type::TYPE_SINT64) {
        *bits = wire::zigzag_encode64(rd::to_integer_decimal(value));
    } else {
        static_assert(T == 0, "not a scalar type");
    }
    return true;
}

// The engine type a value of scalar type T has when user code stored it as that type: integers for the
// integer types, doubles for double and float, booleans (IS_TRUE, and IS_FALSE one below it) for bool.
// read_scalar reads such a value without any conversion call, so it can run no user code.
template <int32_t T>
constexpr bool is_natural(uint8_t engine_type)
{
    if constexpr (T == field_type::TYPE_DOUBLE || T == field_type::TYPE_FLOAT) {
        return engine_type == IS_DOUBLE;
    } else if constexpr (T == field_type::TYPE_BOOL) {
        return static_cast<uint8_t>(engine_type - IS_FALSE) <= IS_TRUE - IS_FALSE;
    } else {
        return engine_type == IS_LONG;
    }
}

// The bits of a value whose engine type is natural for T (is_natural<T>), as read_scalar gives them.
template <int32_t T>
zend_always_inline uint64_t natural_bits(const zval *value)
{
    if constexpr (T == field_type::TYPE_DOUBLE) {
        return wire::double_bits(Z_DVAL_P(value));
    } else if constexpr (T == field_type::TYPE_FLOAT) {
        return wire::float_bits(static_cast<float>(Z_DVAL_P(value)));
    } else if constexpr (T == field_type::TYPE_BOOL) {
        return Z_TYPE_P(value) == IS_TRUE;
    } else if constexpr (T == field_type::TYPE_INT32 || T == field_type::TYPE_ENUM) {
        return sign_extend32(static_cast<uint32_t>(Z_LVAL_P(value)));
    } else if constexpr (T == field_type::TYPE_FIXED32 || T == field_type::TYPE_UINT32 ||
                         T == field_type::TYPE_SFIXED32) {
        return static_cast<uint32_t>(Z_LVAL_P(value));
    } else if constexpr (T == field_type::TYPE_SINT32) {
        return wire::zigzag_encode32(static_cast<int32_t>(static_cast<uint32_t>(Z_LVAL_P(value))));
    } else if constexpr (T == field_type::TYPE_SINT64) {
        return wire::zigzag_encode64(Z_LVAL_P(value));
    } else {
        // int64, uint64, fixed64, sfixed64: the 64-bit pattern.
        return static_cast<uint64_t>(static_cast<int64_t>(Z_LVAL_P(value)));
    }
}

template <int32_t T>
zend_always_inline uint8_t *put_scalar(uint8_t *p, uint64_t bits)
{
    constexpr form f = form_of(T);
    if constexpr (f == form::varint32) {
        return put_varint32(p, static_cast<uint32_t>(bits));
    } else if constexpr (f == form::varint64) {
        return put_varint64(p, bits);
    } else if constexpr (f == form::fixed32) {
        wire::encode_fixed32(p, static_cast<uint32_t>(bits));
        return p + 4;
    } else {
        wire::encode_fixed64(p, bits);
        return p + 8;
    }
}

// One keyed value. `Implicit`: the field has implicit presence, so its zero value is not written. Zero is
// all bits clear, as protobuf tests it: 0, false, +0.0 (a -0.0 is written).
template <int32_t T, bool Implicit = false>
zend_always_inline void encode_scalar(php_korvel_serializer *out, int32_t tag, zval *value)
{
    uint64_t bits;
    if (!read_scalar<T>(value, &bits) || (Implicit && bits == 0)) {
        return;
    }
    constexpr form f = form_of(T);
    uint8_t *p = room_for(out, 5 + max_size_of(f));
    p = put_varint32(p, key_of(tag, wire_of(f)));
    advance_to(out, put_scalar<T>(p, bits));
}

// The elements of a repeated field one by one, each with its key.
template <int32_t T>
void encode_scalar_list(php_korvel_serializer *out, int32_t tag, HashTable *list)
{
    zval *element;
    ZEND_HASH_FOREACH_VAL(list, element) {
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) != IS_NULL) {
            encode_scalar<T>(out, tag, element);
        }
    } ZEND_HASH_FOREACH_END();
}

// A packed run: the key, the length, the values. A run without elements (a missing or empty list, or one
// holding only nulls) is not written, as protobuf leaves it out.
template <int32_t T>
zend_always_inline void encode_packed(php_korvel_serializer *out, int32_t tag, HashTable *list)
{
    constexpr form f = form_of(T);
    if (!list || zend_hash_num_elements(list) == 0) {
        return;
    }
    const uint64_t start = out->buffer_size;
    // The length prefix is sized by a guess that is exact for fixed-width types without nulls (and right
    // for one-byte varints); close_length moves the body when the guess was off.
    uint64_t guess = zend_hash_num_elements(list);
    if constexpr (f == form::fixed32) {
        guess *= 4;
    } else if constexpr (f == form::fixed64) {
        guess *= 8;
    }
    const uint32_t prefix = static_cast<uint32_t>(wire::varint_size64(guess));
    uint8_t *p = room_for(out, 5 + prefix);
    p = put_varint32(p, key_of(tag, wire::WIRE_LENGTH_DELIMITED));
    const uint64_t length_at = static_cast<uint64_t>(p - out->buffer);
    advance_to(out, p + prefix);
    // Room for every element at its largest, made once: the held list keeps its element count, and only
    // this loop writes to this buffer (user code reached from a conversion that warns encodes, if at all,
    // into buffers of its own).
    p = room_for(out, static_cast<uint64_t>(zend_hash_num_elements(list)) * max_size_of(f));
    const uint8_t *body = p;
    each_value(list, [&](zval *element) __attribute__((always_inline)) {
        uint64_t bits;
        if (EXPECTED(is_natural<T>(Z_TYPE_P(element)))) {
            p = put_scalar<T>(p, natural_bits<T>(element));
            return;
        }
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) != IS_NULL && read_scalar<T>(element, &bits)) {
            p = put_scalar<T>(p, bits);
        }
    });
    if (UNEXPECTED(p == body)) {
        out->buffer_size = start;  // nothing but nulls (or values left out): no run
        return;
    }
    advance_to(out, p);
    close_length(out, length_at, prefix);
}

// Runs `op` with the scalar type as a compile-time constant; false for types that are not scalars.
template <typename Op>
zend_always_inline bool with_scalar_type(int32_t type, Op &&op)
{
    using std::integral_constant;
    switch (type) {
        case field_type::TYPE_DOUBLE: op(integral_constant<int32_t, field_type::TYPE_DOUBLE>{}); return true;
        case field_type::TYPE_FLOAT: op(integral_constant<int32_t, field_type::TYPE_FLOAT>{}); return true;
        case field_type::TYPE_INT64: op(integral_constant<int32_t, field_type::TYPE_INT64>{}); return true;
        case field_type::TYPE_UINT64: op(integral_constant<int32_t, field_type::TYPE_UINT64>{}); return true;
        case field_type::TYPE_INT32: op(integral_constant<int32_t, field_type::TYPE_INT32>{}); return true;
        case field_type::TYPE_FIXED64: op(integral_constant<int32_t, field_type::TYPE_FIXED64>{}); return true;
        case field_type::TYPE_FIXED32: op(integral_constant<int32_t, field_type::TYPE_FIXED32>{}); return true;
        case field_type::TYPE_BOOL: op(integral_constant<int32_t, field_type::TYPE_BOOL>{}); return true;
        case field_type::TYPE_UINT32: op(integral_constant<int32_t, field_type::TYPE_UINT32>{}); return true;
        case field_type::TYPE_ENUM: op(integral_constant<int32_t, field_type::TYPE_ENUM>{}); return true;
        case field_type::TYPE_SFIXED32: op(integral_constant<int32_t, field_type::TYPE_SFIXED32>{}); return true;
        case field_type::TYPE_SFIXED64: op(integral_constant<int32_t, field_type::TYPE_SFIXED64>{}); return true;
        case field_type::TYPE_SINT32: op(integral_constant<int32_t, field_type::TYPE_SINT32>{}); return true;
        case field_type::TYPE_SINT64: op(integral_constant<int32_t, field_type::TYPE_SINT64>{}); return true;
        default: return false;
    }
}

// ---- strings, bytes and nested messages ----

// A string or bytes value: key, length, bytes. Strings are checked for UTF-8 when validate_string is on.
// Empty values are written (their presence is data), except in a field with implicit presence (`implicit`).
zend_always_inline void encode_text(php_korvel_serializer *out, int32_t tag, zval *value, bool is_string,
                                    bool in_list, bool implicit = false)
{
    bool owned;
    zend_string *text = rd::to_text(value, &owned);
    if (!text) {
        return;
    }
    const size_t len = ZSTR_LEN(text);
    if (len > 0 || !implicit) {
        uint8_t *p = room_for(out, 5 + 10 + len);
        p = put_varint32(p, key_of(tag, wire::WIRE_LENGTH_DELIMITED));
        p = put_varint64(p, len);
        if (is_string && KORVEL_G(validate_string) && !(GC_FLAGS(text) & IS_STR_VALID_UTF8)) {
            // The check is folded into the copy, so the text is read once. Refused, the copy stays behind
            // the written bytes, where the next write overwrites it.
            if (uint8_t *end = korvel::utf8_copy_checked(p, ZSTR_VAL(text), len)) {
                advance_to(out, end);
                if (!ZSTR_IS_INTERNED(text)) {
                    GC_ADD_FLAGS(text, IS_STR_VALID_UTF8);
                }
            } else {
                zend_throw_exception(php_korvel_invalid_byte_sequence_exception_class_entry,
                                     rd::messages::invalid_utf8, 0);
            }
        } else {
            // A single text takes the copy without a call; the elements of a list keep memcpy, which
            // measured faster inside the list loop (the extra branches there cost more than the call saves).
            advance_to(out, in_list ? static_cast<uint8_t *>(memcpy(p, ZSTR_VAL(text), len)) + len
                                    : put_bytes(p, ZSTR_VAL(text), len));
        }
    }
    if (owned) {
        zend_string_release(text);
    }
}

// A nested message, encoded with the container of its own class straight behind its key and a length slot
// of `reserved` bytes (the length is known only afterwards; close_length moves the body when it needs
// another size). A nested message of a type with nothing to encode (no fields, no kept unknown fields) is
// written as an empty message, so that the field stays present for every reader; a failure leaves no
// trace, not even the key. `hold`: take a reference to the object while it is written; the caller may
// leave it out only when something else keeps the object alive whatever user code does meanwhile (an
// element of a held list that is not a PHP reference). Returns the size of the length prefix written
// (`reserved` when none was), a good guess for the next element of a list.
// `last_ce` and `last_container`: the class and container of the message written before in the same list
// (the registry never replaces the container of a class within a request), updated here.
zend_always_inline uint32_t encode_nested_object(php_korvel_serializer *out, int32_t tag, zend_object *nested,
                                                 int depth, zend_string *field_name, uint32_t reserved, bool hold,
                                                 zend_class_entry *&last_ce,
                                                 php_korvel_scheme_container *&last_container)
{
    if (UNEXPECTED(!php_korvel_is_message(nested))) {
        // Only a stored value can be such an object (writes refuse it): one restored by unserialize(), or
        // put there by the class's own code.
        rd::throw_not_a_message(field_name, nested);
        return reserved;
    }
    // Held while its class's getDescriptor(), its __sleep and whatever they call run.
    if (hold) {
        GC_ADDREF(nested);
    }
    // The class of the message before, then the cache of recently used classes answer first, without a
    // call; the lookup fills the cache.
    php_korvel_scheme_container *nested_container =
        nested->ce == last_ce ? last_container : php_korvel_cached_container_inline(nested->ce);
    if (nested_container || php_korvel_get_scheme_container_for(nested->ce, &nested_container) == 0) {
        last_ce = nested->ce;
        last_container = nested_container;
        const uint64_t start = out->buffer_size;
        uint8_t *p = room_for(out, 5 + reserved);
        p = put_varint32(p, key_of(tag, wire::WIRE_LENGTH_DELIMITED));
        const uint64_t length_at = static_cast<uint64_t>(p - out->buffer);
        advance_to(out, p + reserved);
        int status = php_korvel_encode_message(nested, nested_container, out, depth + 1);
        // -1 without an exception: nothing to encode, and nothing was written behind the length slot.
        if ((status == 0 || status == -1) && !EG(exception)) {
            reserved = close_length(out, length_at, reserved);
        } else {
            out->buffer_size = start;
        }
    }
    if (hold) {
        OBJ_RELEASE(nested);
    }
    return reserved;
}

zend_always_inline void encode_nested(php_korvel_serializer *out, int32_t tag, zval *value, int depth,
                                      zend_string *field_name)
{
    if (Z_TYPE_P(value) == IS_OBJECT) {
        zend_class_entry *last_ce = nullptr;
        php_korvel_scheme_container *last_container = nullptr;
        encode_nested_object(out, tag, Z_OBJ_P(value), depth, field_name, 1, true, last_ce, last_container);
    }
}

// The elements of a repeated message field, each behind its key and length. The list is held by the
// caller, so its elements stay alive without a reference of their own, unless an element is a PHP
// reference (user code could assign through it). Each length slot is sized as the previous element's
// prefix was: the elements of a list tend to be alike.
zend_always_inline void encode_message_list(php_korvel_serializer *out, int32_t tag, HashTable *list, int depth,
                                            zend_string *field_name)
{
    uint32_t guess = 1;
    zend_class_entry *last_ce = nullptr;
    php_korvel_scheme_container *last_container = nullptr;
    each_value(list, [&](zval *element) __attribute__((always_inline)) {
        if (EXPECTED(Z_TYPE_P(element) == IS_OBJECT)) {
            guess = encode_nested_object(out, tag, Z_OBJ_P(element), depth, field_name, guess, false, last_ce,
                                         last_container);
        } else if (Z_ISREF_P(element) && Z_TYPE_P(Z_REFVAL_P(element)) == IS_OBJECT) {
            guess = encode_nested_object(out, tag, Z_OBJ_P(Z_REFVAL_P(element)), depth, field_name, guess, true,
                                         last_ce, last_container);
        }
    });
}

// The elements of a repeated string or bytes field (the list held by the caller), each behind its key and
// length. Room for all the texts is made first (keys and lengths at their largest), so that a long list
// does not grow the buffer step by step, copying what it holds each time. A string that needs no check
// is copied here with the write position in a register; any other element (one to check for UTF-8, a
// PHP reference, a value to convert) goes through encode_text.
__attribute__((noinline)) void encode_text_list(php_korvel_serializer *out, int32_t tag, HashTable *list, bool is_string)
{
    uint64_t room = 0;
    each_value(list, [&](zval *element) __attribute__((always_inline)) {
        ZVAL_DEREF(element);
        room += Z_TYPE_P(element) == IS_STRING ? 15 + ZSTR_LEN(Z_STR_P(element)) : 15;
    });
    uint8_t *p = room_for(out, room);
    uint8_t *limit = out->buffer + out->buffer_capacity;
    bool check = is_string && KORVEL_G(validate_string);
    const uint32_t key = key_of(tag, wire::WIRE_LENGTH_DELIMITED);
    each_value(list, [&](zval *element) __attribute__((always_inline)) {
        if (EXPECTED(Z_TYPE_P(element) == IS_STRING)) {
            zend_string *text = Z_STR_P(element);
            const size_t len = ZSTR_LEN(text);
            // The room made above holds unless an element before was converted to a longer text.
            if (EXPECTED(static_cast<size_t>(limit - p) >= 15 + len)) {
                uint8_t *const at = p;
                p = put_varint32(p, key);
                p = put_varint64(p, len);
                if (!check || (GC_FLAGS(text) & IS_STR_VALID_UTF8)) {
                    p = korvel::text_copy(p, ZSTR_VAL(text), len);
                    return;
                }
                // As encode_text checks: folded into the copy, the string marked when found valid. A
                // refused text takes its key and length back.
                if (uint8_t *end = korvel::utf8_copy_checked(p, ZSTR_VAL(text), len)) {
                    p = end;
                    if (!ZSTR_IS_INTERNED(text)) {
                        GC_ADD_FLAGS(text, IS_STR_VALID_UTF8);
                    }
                    return;
                }
                p = at;
                zend_throw_exception(php_korvel_invalid_byte_sequence_exception_class_entry,
                                     rd::messages::invalid_utf8, 0);
                return;
            }
        }
        advance_to(out, p);
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) != IS_NULL) {
            encode_text(out, tag, element, is_string, true);
        }
        // User code may have run (a conversion), and may have changed the setting.
        check = is_string && KORVEL_G(validate_string);
        p = out->buffer + out->buffer_size;
        limit = out->buffer + out->buffer_capacity;
    });
    advance_to(out, p);
}

// ---- maps ----

// Field 1 or 2 of a map entry: a scalar, text or message of `type`, always written (protobuf writes both
// fields of every entry, zero values included).
void encode_entry_field(php_korvel_serializer *out, int32_t number, int32_t type, zval *value, int depth,
                        zend_string *field_name)
{
    switch (type) {
        case field_type::TYPE_STRING:
            encode_text(out, number, value, true, true);
            return;
        case field_type::TYPE_BYTES:
            encode_text(out, number, value, false, true);
            return;
        case field_type::TYPE_MESSAGE:
            // The entry is one nesting level, the value the next.
            encode_nested(out, number, value, depth + 1, field_name);
            return;
        default:
            with_scalar_type(type, [&](auto t) { encode_scalar<decltype(t)::value>(out, number, value); });
            return;
    }
}

// The key of a map element as a value: its text (borrowed from the held map) or its integer.
inline void map_key(zval *key, zend_string *text, zend_ulong index)
{
    if (text) {
        ZVAL_STR(key, text);
    } else {
        ZVAL_LONG(key, static_cast<zend_long>(index));
    }
}

// A map field: one entry message per element of its array, in array order, the array key as the entry's
// key (field 1) and the element as its value (field 2). Null elements are skipped, as in lists, and so is
// an element of a message map that is not an object. An entry whose key or value throws is left out.
void encode_map(php_korvel_serializer *out, int32_t tag, int32_t key_type, int32_t value_type, HashTable *map,
                int depth, zend_string *field_name)
{
    if (depth + 1 > KORVEL_MAX_DEPTH) {
        rd::throw_depth_exceeded();
        return;
    }
    zend_ulong index;
    zend_string *text;
    zval *element;
    ZEND_HASH_FOREACH_KEY_VAL(map, index, text, element) {
        ZVAL_DEREF(element);
        if (Z_TYPE_P(element) == IS_NULL ||
            (value_type == field_type::TYPE_MESSAGE && Z_TYPE_P(element) != IS_OBJECT)) {
            continue;
        }
        const uint64_t start = out->buffer_size;
        uint8_t *p = room_for(out, 5 + 1);
        p = put_varint32(p, key_of(tag, wire::WIRE_LENGTH_DELIMITED));
        const uint64_t length_at = static_cast<uint64_t>(p - out->buffer);
        advance_to(out, p + 1);
        zval key;
        map_key(&key, text, index);
        encode_entry_field(out, 1, key_type, &key, depth, field_name);
        if (!EG(exception)) {
            encode_entry_field(out, 2, value_type, element, depth, field_name);
        }
        if (UNEXPECTED(EG(exception))) {
            out->buffer_size = start;
            return;
        }
        close_length(out, length_at, 1);
    } ZEND_HASH_FOREACH_END();
}

// ---- fields ----

// The value of a single field with implicit presence (`type` a scalar, string or bytes type): written
// unless it is its type's zero value. Out of the field loop, which so pays nothing for the zero test.
void encode_implicit(php_korvel_serializer *out, int32_t tag, zval *value, int32_t type)
{
    if (Z_TYPE_P(value) == IS_NULL || Z_TYPE_P(value) == IS_ARRAY) {
        return;
    }
    switch (type) {
#define KORVEL_SCALAR_CASE(T) \
        case field_type::T: encode_scalar<field_type::T, true>(out, tag, value); return;
        KORVEL_EACH_SCALAR_TYPE(KORVEL_SCALAR_CASE)
#undef KORVEL_SCALAR_CASE
        case field_type::TYPE_STRING: encode_text(out, tag, value, true, false, true); return;
        case field_type::TYPE_BYTES: encode_text(out, tag, value, false, false, true); return;
        default: return;
    }
}

}  // namespace

bool php_korvel_implicit_zero(int32_t type, zval *value)
{
    // Only values that read without user code (no __toString, no error handler): anything else is no zero.
    switch (Z_TYPE_P(value)) {
        case IS_LONG:
        case IS_DOUBLE:
        case IS_FALSE:
        case IS_TRUE:
            break;
        case IS_STRING:
            if (type == field_type::TYPE_STRING || type == field_type::TYPE_BYTES) {
                return Z_STRLEN_P(value) == 0;
            }
            break;
        default:
            return false;
    }
    uint64_t bits;
    if (type == field_type::TYPE_FIXED64) {
        // Read without the encoder's warning for a text beyond 2^64 - 1 (no zero anyway).
        return rd::to_fixed64(value, &bits) && bits == 0;
    }
    switch (type) {
#define KORVEL_SCALAR_CASE(T) \
        case field_type::T: return read_scalar<field_type::T>(value, &bits) && bits == 0;
        KORVEL_EACH_SCALAR_TYPE(KORVEL_SCALAR_CASE)
#undef KORVEL_SCALAR_CASE
        default:
            return false;
    }
}

namespace {

// Encodes the value of one field. Exceptions stay pending; the caller looks after the field. Inlined into
// the field loop, its only caller: the call would cost as much as encoding a small number.
zend_always_inline void encode_field(php_korvel_serializer *out, const php_korvel_fields *fields,
                                     const php_korvel_scheme *scheme, int depth)
{
    // Everything needed from the scheme is copied first: user code run below may grow the container's
    // scheme array (registering extensions), which moves the schemes.
    const int32_t kind = scheme->encoder;
    const int32_t tag = scheme->tag;
    zend_string *const name = scheme->original_name;  // owned by the container, wherever the scheme moves
    if (kind == korvel::ENCODE_NONE) {
        return;  // no encoder: never written
    }

    zval *value = php_korvel_fields_find(fields, scheme);
    if (!value) {
        if (scheme->required > 0) {
            zend_throw_exception_ex(php_korvel_invalid_protocol_buffer_exception_class_entry, 0,
                                    rd::messages::required_undeclared, ZSTR_VAL(scheme->name));
        }
        return;
    }
    ZVAL_DEREF(value);

    if (EXPECTED(kind < korvel::ENCODE_LIST)) {
        // A single value: one branch on the kind, which is the type.
        if (Z_TYPE_P(value) == IS_NULL) {
            if (scheme->required > 0) {
                zend_throw_exception_ex(php_korvel_uninitialized_message_exception_class_entry, 0,
                                        rd::messages::required_missing, ZSTR_VAL(scheme->name));
            }
            return;
        }
        if ((scheme->ce && Z_TYPE_P(value) != IS_OBJECT) || Z_TYPE_P(value) == IS_ARRAY) {
            return;
        }
        switch (kind) {
#define KORVEL_SCALAR_CASE(T) \
            case field_type::T: encode_scalar<field_type::T>(out, tag, value); return;
            KORVEL_EACH_SCALAR_TYPE(KORVEL_SCALAR_CASE)
#undef KORVEL_SCALAR_CASE
            case field_type::TYPE_MESSAGE: encode_nested(out, tag, value, depth, name); return;
            case field_type::TYPE_STRING: encode_text(out, tag, value, true, false); return;
            case field_type::TYPE_BYTES: encode_text(out, tag, value, false, false); return;
            default: return;
        }
    }
    // Single values with implicit presence and maps sit above the lists: one test keeps lists on their way.
    if (UNEXPECTED(kind >= korvel::ENCODE_IMPLICIT)) {
        if (kind < korvel::ENCODE_MAP) {
            encode_implicit(out, tag, value, kind - korvel::ENCODE_IMPLICIT);
        } else if (Z_TYPE_P(value) == IS_ARRAY) {
            HashTable *map = Z_ARRVAL_P(value);
            // The map stays alive and unchanged (writers separate it) whatever user code does meanwhile.
            rd::hold(map);
            encode_map(out, tag, scheme->map_key_type, scheme->map_value_type, map, depth, name);
            rd::release(map);
        }
        return;
    }

    const int32_t type = kind & korvel::ENCODE_TYPE_MASK;
    const bool is_text = type == field_type::TYPE_STRING || type == field_type::TYPE_BYTES;
    const bool is_message = type == field_type::TYPE_MESSAGE;
    const bool packed = kind >= korvel::ENCODE_PACKED;
    HashTable *list = Z_TYPE_P(value) == IS_ARRAY ? Z_ARRVAL_P(value) : nullptr;
    if (!list && !packed) {
        return;
    }
    // The list stays alive and unchanged (writers separate it) whatever user code does meanwhile.
    rd::hold(list);
    if (packed) {
        with_scalar_type(type, [&](auto t) { encode_packed<decltype(t)::value>(out, tag, list); });
    } else if (is_message) {
        encode_message_list(out, tag, list, depth, name);
    } else if (is_text) {
        encode_text_list(out, tag, list, type == field_type::TYPE_STRING);
    } else {
        with_scalar_type(type, [&](auto t) { encode_scalar_list<decltype(t)::value>(out, tag, list); });
    }
    rd::release(list);
}

// The fields kept by the decoder in the message's KorvelUnknownFieldSet, each value with its own key.
void encode_unknown_fields(const php_korvel_fields *fields, php_korvel_serializer *out)
{
    zval *set = php_korvel_fields_find_unknown(fields);
    if (!set) {
        return;
    }
    ZVAL_DEREF(set);
    if (Z_TYPE_P(set) != IS_OBJECT || Z_OBJCE_P(set) != php_korvel_unknown_field_set_class_entry) {
        return;
    }
    HashTable *entries = php_korvel_unknown_field_set_fields(Z_OBJ_P(set));
    if (!entries) {
        return;
    }
    zval *entry;
    ZEND_HASH_FOREACH_VAL(entries, entry) {
        ZVAL_DEREF(entry);
        if (Z_TYPE_P(entry) != IS_OBJECT ||
            !instanceof_function(Z_OBJCE_P(entry), php_korvel_unknown_field_class_entry)) {
            continue;
        }
        const php_korvel_unknown_field *field = php_korvel_unknown_field_from_obj(Z_OBJ_P(entry));
        const uint32_t type = field->type;
        if (type != wire::WIRE_VARINT && type != wire::WIRE_FIXED64 && type != wire::WIRE_LENGTH_DELIMITED &&
            type != wire::WIRE_FIXED32) {
            continue;
        }
        const uint32_t key = wire::make_key(field->number, type);
        for (uint32_t i = 0; i < field->count; i++) {
            const php_korvel_unknown_value *stored = &field->elements[i];
            if (type == wire::WIRE_VARINT) {
                uint8_t *p = room_for(out, 5 + 10);
                p = put_varint32(p, key);
                advance_to(out, put_varint64(p, stored->varint));
                continue;
            }
            const size_t len = stored->bytes ? ZSTR_LEN(stored->bytes) : 0;
            uint8_t *p = room_for(out, 5 + 10 + len);
            p = put_varint32(p, key);
            if (type == wire::WIRE_LENGTH_DELIMITED) {
                p = put_varint64(p, len);
            }
            if (len) {
                memcpy(p, ZSTR_VAL(stored->bytes), len);
            }
            advance_to(out, p + len);
        }
    } ZEND_HASH_FOREACH_END();
}

// Runs obj's __sleep() and marks every field that the returned names do not name (lower-cased names,
// compared byte for byte) as skipped. False with an exception pending (thrown by __sleep or while reading
// the names, or RuntimeException for a result that is not an array).
bool php_korvel_execute_sleep(zend_object *obj, php_korvel_scheme_container *container)
{
    zend_class_entry *ce = obj->ce;
    if (ce == php_ce_incomplete_class) {
        return true;
    }
    auto *sleep = static_cast<zend_function *>(zend_hash_find_ptr(&ce->function_table, korvel::keys::lc_sleep));
    if (!sleep) {
        return true;
    }
    zval names;
    ZVAL_UNDEF(&names);
    zend_call_known_instance_method(sleep, obj, &names, 0, nullptr);
    if (EG(exception)) {
        zval_ptr_dtor(&names);
        return false;
    }
    if (Z_TYPE(names) != IS_ARRAY) {
        zend_throw_exception_ex(spl_ce_RuntimeException, 0,
                                "%s::__sleep() returned %s: it must return an array of the names of the fields "
                                "to write",
                                ZSTR_VAL(obj->ce->name), zend_zval_type_name(&names));
        zval_ptr_dtor(&names);
        return false;
    }
    for (int32_t i = 0; i < container->size; i++) {
        container->scheme[i].skip = 1;
    }
    zval *entry;
    ZEND_HASH_FOREACH_VAL(Z_ARRVAL(names), entry) {
        zend_string *name = zval_get_string(entry);
        // Re-read size and schemes for each name: converting it may have run user code.
        for (int32_t i = 0; i < container->size; i++) {
            if (zend_string_equals(container->scheme[i].name, name)) {
                container->scheme[i].skip = 0;
            }
        }
        zend_string_release(name);
    } ZEND_HASH_FOREACH_END();
    zval_ptr_dtor(&names);
    return !EG(exception);
}

// A copy of the skip flags that __sleep set in a container's schemes. Schemes added after the copy (an
// extension registered meanwhile) answer from the scheme itself.
class skip_choice {
public:
    // Nothing copied: the choice of a message whose type runs no __sleep. Inline, as every message makes
    // one.
    zend_always_inline skip_choice() : size_(0), flags_(local_) {}
    // Copies the flags the container's schemes hold now (once, right after __sleep ran).
    void take(const php_korvel_scheme_container *container)
    {
        size_ = container->size;
        flags_ = size_ <= 64 ? local_ : static_cast<uint8_t *>(emalloc(static_cast<size_t>(size_)));
        for (int32_t i = 0; i < size_; i++) {
            flags_[i] = container->scheme[i].skip >= 1;
        }
    }
    zend_always_inline ~skip_choice()
    {
        if (UNEXPECTED(flags_ != local_)) {
            efree(flags_);
        }
    }
    skip_choice(const skip_choice &) = delete;
    skip_choice &operator=(const skip_choice &) = delete;
    bool skipped(int32_t i, const php_korvel_scheme *scheme) const
    {
        return i < size_ ? flags_[i] != 0 : scheme->skip >= 1;
    }

private:
    int32_t size_;
    uint8_t local_[64];
    uint8_t *flags_;
};


// The room check of the fast loop, when the room ran out: the buffer grows and the new write position is
// returned (the end of the room is out->buffer + out->buffer_capacity again).
__attribute__((noinline)) uint8_t *grow_at(php_korvel_serializer *out, uint8_t *p, uint64_t room)
{
    advance_to(out, p);
    korvel::buffer::reserve(out, room);
    return out->buffer + out->buffer_size;
}

// The general field encoder and the checked text copy, out of line for the fast loop below.
__attribute__((noinline)) void encode_field_out_of_line(php_korvel_serializer *out, const php_korvel_fields *fields,
                                                        const php_korvel_scheme *scheme, int depth)
{
    encode_field(out, fields, scheme, depth);
}

__attribute__((noinline)) void encode_string_checked(php_korvel_serializer *out, int32_t tag, zval *value)
{
    encode_text(out, tag, value, true, false);
}

// The field loop of the common case: fields in declared property slots, no __sleep, no exception pending.
// A value whose engine type is the natural one for its field's kind (an integer for an integer field, a
// string already known to be valid for a string field, an object for a message field, an array for a
// list) is written here from its slot, with one jump on the kind, the write position and the end of the
// room in registers, and no test that cannot apply to the kind (implicit presence: the zero test only).
// Anything else (unset values, nulls of required fields, PHP references, values that need a conversion,
// maps, undeclared slots) goes through encode_field as the general loop has it, so every value is written
// as there. Only nested messages, lists and the general path can run user code: after them the exception is
// looked at, the container rebound (a nested message of another class sharing it rebinds its slots) and
// its schemes re-read (user code may register extensions, which grows the scheme array).
zend_always_inline int encode_fields_fast(zend_object *obj, php_korvel_scheme_container *container,
                                          php_korvel_serializer *out, int depth)
{
    const uint64_t start = out->buffer_size;
    zend_class_entry *const ce = obj->ce;
    const php_korvel_scheme *schemes = container->scheme;
    const php_korvel_scheme *end = schemes + container->size;
    uint8_t *p = out->buffer + out->buffer_size;
    uint8_t *limit = out->buffer + out->buffer_capacity;
    for (const php_korvel_scheme *scheme = schemes; scheme < end; scheme++) {
        const uint32_t slot = scheme->slot;
        if (EXPECTED(slot != 0)) {
            zval *value = OBJ_PROP(obj, slot);
            const uint8_t vt = Z_TYPE_P(value);
            const int32_t kind = scheme->encoder;
            if (UNEXPECTED(limit - p < 15)) {
                p = grow_at(out, p, 15);
                limit = out->buffer + out->buffer_capacity;
            }
            switch (kind) {
#define KORVEL_FAST_SCALAR(T)                                                                              \
                case field_type::T:                                                                         \
                    if (EXPECTED(is_natural<field_type::T>(vt))) {                                          \
                        const uint64_t bits = natural_bits<field_type::T>(value);                           \
                        p = put_varint32(p, key_of(scheme->tag, wire_of(form_of(field_type::T))));          \
                        p = put_scalar<field_type::T>(p, bits);                                             \
                        continue;                                                                           \
                    }                                                                                       \
                    break;
                KORVEL_EACH_SCALAR_TYPE(KORVEL_FAST_SCALAR)
#undef KORVEL_FAST_SCALAR
#define KORVEL_FAST_IMPLICIT(T)                                                                            \
                case korvel::ENCODE_IMPLICIT + field_type::T:                                               \
                    if (EXPECTED(is_natural<field_type::T>(vt))) {                                          \
                        const uint64_t bits = natural_bits<field_type::T>(value);                           \
                        if (bits != 0) {                                                                    \
                            p = put_varint32(p, key_of(scheme->tag, wire_of(form_of(field_type::T))));      \
                            p = put_scalar<field_type::T>(p, bits);                                         \
                        }                                                                                   \
                        continue;                                                                           \
                    }                                                                                       \
                    break;
                // Implicit presence: the zero value (all bits clear, so -0.0 is written) is left out.
                KORVEL_EACH_SCALAR_TYPE(KORVEL_FAST_IMPLICIT)
#undef KORVEL_FAST_IMPLICIT
                case korvel::ENCODE_IMPLICIT + field_type::TYPE_STRING:
                case korvel::ENCODE_IMPLICIT + field_type::TYPE_BYTES:
                    // Implicit presence: an empty text is left out; any other is written as below.
                    if (EXPECTED(vt == IS_STRING) && ZSTR_LEN(Z_STR_P(value)) == 0) {
                        continue;
                    }
                    [[fallthrough]];
                case field_type::TYPE_STRING:
                case field_type::TYPE_BYTES:
                    if (EXPECTED(vt == IS_STRING)) {
                        zend_string *text = Z_STR_P(value);
                        const size_t len = ZSTR_LEN(text);
                        if ((kind & korvel::ENCODE_TYPE_MASK) == field_type::TYPE_STRING && KORVEL_G(validate_string) &&
                            !(GC_FLAGS(text) & IS_STR_VALID_UTF8)) {
                            advance_to(out, p);
                            encode_string_checked(out, scheme->tag, value);
                            goto after_call;
                        }
                        if (UNEXPECTED(static_cast<size_t>(limit - p) < 15 + len)) {
                            p = grow_at(out, p, 15 + len);
                            limit = out->buffer + out->buffer_capacity;
                        }
                        p = put_varint32(p, key_of(scheme->tag, wire::WIRE_LENGTH_DELIMITED));
                        p = put_varint64(p, len);
                        p = put_bytes(p, ZSTR_VAL(text), len);
                        continue;
                    }
                    break;
                case field_type::TYPE_MESSAGE:
                    if (EXPECTED(vt == IS_OBJECT)) {
                        advance_to(out, p);
                        encode_nested(out, scheme->tag, value, depth, scheme->original_name);
                        goto after_call;
                    }
                    break;
                case korvel::ENCODE_LIST + field_type::TYPE_STRING:
                case korvel::ENCODE_LIST + field_type::TYPE_BYTES:
                    if (EXPECTED(vt == IS_ARRAY)) {
                        HashTable *list = Z_ARRVAL_P(value);
                        advance_to(out, p);
                        rd::hold(list);
                        encode_text_list(out, scheme->tag, list, kind == korvel::ENCODE_LIST + field_type::TYPE_STRING);
                        rd::release(list);
                        goto after_call;
                    }
                    break;
                case korvel::ENCODE_LIST + field_type::TYPE_MESSAGE:
                    if (EXPECTED(vt == IS_ARRAY)) {
                        HashTable *list = Z_ARRVAL_P(value);
                        advance_to(out, p);
                        // The list stays alive and unchanged (writers separate it) whatever user code does.
                        rd::hold(list);
                        encode_message_list(out, scheme->tag, list, depth, scheme->original_name);
                        rd::release(list);
                        goto after_call;
                    }
                    break;
#define KORVEL_FAST_PACKED(T)                                                                              \
                case korvel::ENCODE_PACKED + field_type::T:                                                 \
                    if (EXPECTED(vt == IS_ARRAY)) {                                                         \
                        HashTable *list = Z_ARRVAL_P(value);                                                \
                        advance_to(out, p);                                                                 \
                        rd::hold(list);                                                                     \
                        encode_packed<field_type::T>(out, scheme->tag, list);                               \
                        rd::release(list);                                                                  \
                        goto after_call;                                                                    \
                    }                                                                                       \
                    break;
                KORVEL_EACH_SCALAR_TYPE(KORVEL_FAST_PACKED)
#undef KORVEL_FAST_PACKED
                default:
                    break;
            }
            // A null in a field that is not required is left out by every kind.
            if (vt == IS_NULL && scheme->required <= 0) {
                continue;
            }
        }
        {
            advance_to(out, p);
            php_korvel_fields fields{obj, container, nullptr};
            encode_field_out_of_line(out, &fields, scheme, depth);
        }
    after_call:
        if (UNEXPECTED(EG(exception))) {
            out->buffer_size = start;
            return 1;
        }
        php_korvel_container_bind(container, ce);
        {
            const ptrdiff_t at = scheme - schemes;
            schemes = container->scheme;
            scheme = schemes + at;
            end = schemes + container->size;
        }
        p = out->buffer + out->buffer_size;
        limit = out->buffer + out->buffer_capacity;
    }
    advance_to(out, p);
    return 0;
}

// The message loop for every case: __sleep's choice, the single-property layout, an exception already
// pending (whose message stops after its first field, as it always has). Out of line: the common case
// takes encode_fields_fast.
__attribute__((noinline)) int encode_message_general(zend_object *obj, php_korvel_scheme_container *container,
                                                     php_korvel_serializer *out, int depth)
{
    const uint64_t start = out->buffer_size;
    const bool sleep = container->use_wakeup_and_sleep > 0;
    if (sleep && !php_korvel_execute_sleep(obj, container)) {
        return 1;
    }
    // The choice of this object's __sleep, kept apart from the schemes: a nested message of the same class
    // runs its own __sleep into the same schemes before this message's later fields are written.
    skip_choice chosen;
    if (sleep) {
        chosen.take(container);
    }

    php_korvel_fields fields;
    if (!php_korvel_fields_open(&fields, obj, container, false)) {
        zend_throw_exception(spl_ce_InvalidArgumentException, rd::messages::no_single_property, 0);
        return -1;
    }
    if (container->size < 1 && container->process_unknown_fields < 1) {
        return -1;
    }
    // The single-property array is read as it was when the encoding began, even if user code replaces it.
    rd::hold(fields.single);
    // Size and scheme array are re-read per field: user code may register extensions meanwhile.
    for (int32_t i = 0; i < container->size; i++) {
        const php_korvel_scheme *scheme = &container->scheme[i];
        if (!(sleep && chosen.skipped(i, scheme))) {
            // A nested message of another class sharing this container rebinds its slots.
            php_korvel_container_bind(container, obj->ce);
            encode_field(out, &fields, scheme, depth);
        }
        if (UNEXPECTED(EG(exception))) {
            rd::release(fields.single);
            out->buffer_size = start;
            return 1;
        }
    }
    if (container->process_unknown_fields > 0) {
        php_korvel_container_bind(container, obj->ce);
        encode_unknown_fields(&fields, out);
    }
    rd::release(fields.single);
    return 0;
}

}  // namespace

int php_korvel_encode_message(zend_object *obj, php_korvel_scheme_container *container,
                              php_korvel_serializer *out, int depth)
{
    if (UNEXPECTED(depth > KORVEL_MAX_DEPTH)) {
        // Deep nesting, or a message graph with a cycle.
        rd::throw_depth_exceeded();
        return 1;
    }
    if (UNEXPECTED(container->use_wakeup_and_sleep > 0 || container->use_single_property > 0 || EG(exception))) {
        return encode_message_general(obj, container, out, depth);
    }
    php_korvel_container_bind(container, obj->ce);
    if (container->size < 1 && container->process_unknown_fields < 1) {
        return -1;
    }
    if (encode_fields_fast(obj, container, out, depth)) {
        return 1;
    }
    if (container->process_unknown_fields > 0) {
        php_korvel_container_bind(container, obj->ce);
        // A declared unknown-field slot holding null or unset (new and decoded messages hold null until an
        // unknown field is met) has nothing to write.
        if (container->unknown_slot && Z_TYPE_P(OBJ_PROP(obj, container->unknown_slot)) <= IS_NULL) {
            return 0;
        }
        php_korvel_fields fields{obj, container, nullptr};
        encode_unknown_fields(&fields, out);
    }
    return 0;
}
