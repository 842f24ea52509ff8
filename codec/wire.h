// Wire primitives of the protobuf format: keys, varints, zigzag and little-endian fixed layouts.
// Engine-free: included by the codec, the unit tests and the fuzzers.
#ifndef KORVEL_CODEC_WIRE_H
#define KORVEL_CODEC_WIRE_H

#include <cstdint>
#include <cstring>
#include <cstddef>

namespace korvel::wire {

enum wire_type : uint32_t {
    WIRE_VARINT = 0,
    WIRE_FIXED64 = 1,
    WIRE_LENGTH_DELIMITED = 2,
    WIRE_START_GROUP = 3,
    WIRE_END_GROUP = 4,
    WIRE_FIXED32 = 5,
};

constexpr uint32_t MAX_FIELD_NUMBER = 536870911;

// (number << 3) | wire type in 32-bit unsigned arithmetic.
constexpr uint32_t make_key(uint32_t number, uint32_t wire) { return (number << 3) | wire; }

constexpr uint32_t zigzag_encode32(int32_t n)
{
    return (static_cast<uint32_t>(n) << 1) ^ static_cast<uint32_t>(n >> 31);
}
constexpr int32_t zigzag_decode32(uint32_t u)
{
    return static_cast<int32_t>((u >> 1) ^ (0u - (u & 1u)));
}
constexpr uint64_t zigzag_encode64(int64_t n)
{
    return (static_cast<uint64_t>(n) << 1) ^ static_cast<uint64_t>(n >> 63);
}
constexpr int64_t zigzag_decode64(uint64_t u)
{
    return static_cast<int64_t>((u >> 1) ^ (0ull - (u & 1ull)));
}

// Number of bytes of the unsigned varint of v.
constexpr size_t varint_size32(uint32_t v)
{
    return v < (1u << 7) ? 1 : v < (1u << 14) ? 2 : v < (1u << 21) ? 3 : v < (1u << 28) ? 4 : 5;
}
constexpr size_t varint_size64(uint64_t v)
{
#if defined(__GNUC__)
    // Seven bits per byte: the index of the highest set bit (0 for v = 0), times 9/64, rounded up.
    const unsigned top = 63u ^ static_cast<unsigned>(__builtin_clzll(v | 1));
    return (top * 9 + 73) / 64;
#else
    size_t n = 1;
    while (v >= 0x80) {
        v >>= 7;
        n++;
    }
    return n;
#endif
}

// Writes the unsigned varint of v at p (room for 5 / 10 bytes required); returns the byte count.
inline size_t encode_varint32(uint8_t *p, uint32_t v)
{
    size_t n = 0;
    while (v > 127) {
        p[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    p[n++] = static_cast<uint8_t>(v);
    return n;
}
inline size_t encode_varint64(uint8_t *p, uint64_t v)
{
    size_t n = 0;
    while (v > 127) {
        p[n++] = static_cast<uint8_t>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    p[n++] = static_cast<uint8_t>(v);
    return n;
}

inline void encode_fixed32(uint8_t *p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void encode_fixed64(uint8_t *p, uint64_t v)
{
    encode_fixed32(p, static_cast<uint32_t>(v));
    encode_fixed32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline uint32_t decode_fixed32(const uint8_t *p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t decode_fixed64(const uint8_t *p)
{
    return static_cast<uint64_t>(decode_fixed32(p)) | (static_cast<uint64_t>(decode_fixed32(p + 4)) << 32);
}

inline uint32_t float_bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}
inline float bits_float(uint32_t u)
{
    float f;
    memcpy(&f, &u, 4);
    return f;
}
inline uint64_t double_bits(double d)
{
    uint64_t u;
    memcpy(&u, &d, 8);
    return u;
}
inline double bits_double(uint64_t u)
{
    double d;
    memcpy(&d, &u, 8);
    return d;
}

// Result of a varint read.
enum class read_status {
    ok,          // value read, position advanced
    truncated,   // the range ended before the varint did
    overlong,    // ten bytes read and the last still has its continuation bit
};

// Reads a 32-bit varint from [*pos, end): the first four bytes give bits 0..27, the fifth bits 28..31;
// continuation bytes after the fifth are skipped (ten bytes at most), as for a 64-bit value truncated to
// 32 bits. Requires *pos < end for a result other than truncated.
inline read_status read_varint32(const uint8_t **pos, const uint8_t *end, uint32_t *out)
{
    const uint8_t *p = *pos;
    if (p < end && *p < 0x80) {
        *out = *p;
        *pos = p + 1;
        return read_status::ok;
    }
    uint32_t result = 0;
    for (int i = 0; i < 10; i++) {
        if (p >= end) {
            return read_status::truncated;
        }
        uint8_t b = *p++;
        if (i < 5) {
            result |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        }
        if (!(b & 0x80)) {
            *out = result;
            *pos = p;
            return read_status::ok;
        }
    }
    return read_status::overlong;
}

// Reads a 64-bit varint (ten bytes at most; the tenth contributes its lowest bit as bit 63).
inline read_status read_varint64(const uint8_t **pos, const uint8_t *end, uint64_t *out)
{
    const uint8_t *p = *pos;
    if (p < end && *p < 0x80) {
        *out = *p;
        *pos = p + 1;
        return read_status::ok;
    }
    uint64_t result = 0;
    for (int i = 0; i < 10; i++) {
        if (p >= end) {
            return read_status::truncated;
        }
        uint8_t b = *p++;
        result |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) {
            *out = result;
            *pos = p;
            return read_status::ok;
        }
    }
    return read_status::overlong;
}

// The number of bytes in [p, end) whose top bit is clear: every varint ends in exactly one such byte, so
// this is the number of varints of a well-formed run (a run that is cut off or holds an overlong varint
// fails while it is read, whatever this count says). Eight bytes at a time: each byte's clear top bit
// becomes a 1 in that byte, and the multiplication adds the eight bytes up in the top one (at most 8, so
// no byte overflows).
inline size_t count_varint_ends(const uint8_t *p, const uint8_t *end)
{
    size_t ends = 0;
    for (; end - p >= 8; p += 8) {
        uint64_t word;
        memcpy(&word, p, 8);
        ends += static_cast<size_t>((((~word & 0x8080808080808080ull) >> 7) * 0x0101010101010101ull) >> 56);
    }
    for (; p < end; p++) {
        ends += *p < 0x80;
    }
    return ends;
}

// Moves *p past the value of one field of wire type `wire` whose key has just been read. False when the
// value is cut off or malformed, and for the group wire types, whose end is only found by reading the
// group through.
inline bool skip_value(const uint8_t **p, const uint8_t *end, uint32_t wire)
{
    switch (wire) {
        case WIRE_VARINT: {
            uint64_t ignored;
            return read_varint64(p, end, &ignored) == read_status::ok;
        }
        case WIRE_FIXED64:
            if (end - *p < 8) {
                return false;
            }
            *p += 8;
            return true;
        case WIRE_LENGTH_DELIMITED: {
            uint32_t len;
            if (read_varint32(p, end, &len) != read_status::ok || len > static_cast<size_t>(end - *p)) {
                return false;
            }
            *p += len;
            return true;
        }
        case WIRE_FIXED32:
            if (end - *p < 4) {
                return false;
            }
            *p += 4;
            return true;
        default:
            return false;
    }
}

// The number of fields with key `key` (number << 3 | wire type) that follow one another from p on, up to
// the first other key, group, or cut-off field, and at most `limit`. Encoders write the elements of a
// repeated field one after another, so the decoder sizes a short repeated field's array by this when its
// first element arrives; elements that come later, after other fields, are appended past it.
inline uint32_t count_run(const uint8_t *p, const uint8_t *end, uint32_t key, uint32_t limit)
{
    uint32_t n = 0;
    if (key < 0x80 && (key & 7) == WIRE_LENGTH_DELIMITED) {
        // Messages and strings of fields 1 to 15: a one-byte key, then the length.
        while (n < limit && end - p >= 2 && *p == key) {
            uint32_t len = p[1];
            p += 2;
            if (len >= 0x80) {
                if (p < end && *p < 0x80) {
                    len = (len & 0x7f) | (static_cast<uint32_t>(*p++) << 7);
                } else {
                    p--;
                    if (read_varint32(&p, end, &len) != read_status::ok) {
                        return n;
                    }
                }
            }
            if (len > static_cast<size_t>(end - p)) {
                return n;
            }
            p += len;
            n++;
        }
        return n;
    }
    while (n < limit && p < end) {
        uint32_t k;
        if (*p < 0x80) {
            k = *p++;
        } else if (read_varint32(&p, end, &k) != read_status::ok) {
            return n;
        }
        if (k != key) {
            return n;
        }
        // The run stops at a cut-off field and at a group (its end is only found by reading it through).
        if (!skip_value(&p, end, k & 7)) {
            return n;
        }
        n++;
    }
    return n;
}

// Reads a varint of at most eight bytes without a loop. REQUIRES: eight readable bytes at *pos. The
// first byte with a clear top bit ends the varint, and its 7-bit groups are packed together by three
// shift-and-mask steps. Returns false, with nothing read, for a varint longer than eight bytes (and on a
// big-endian host, where the word would be read the other way round).
inline bool read_varint_word(const uint8_t **pos, uint64_t *out)
{
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    (void)pos;
    (void)out;
    return false;
#else
    uint64_t word;
    memcpy(&word, *pos, 8);
    const uint64_t stops = ~word & 0x8080808080808080ull;
    if (stops == 0) {
        return false;
    }
    const unsigned bits = static_cast<unsigned>(__builtin_ctzll(stops)) + 1;  // up to the end's top bit
    if (bits < 64) {
        word &= (1ull << bits) - 1;
    }
    word &= 0x7f7f7f7f7f7f7f7full;
    word = ((word & 0x7f007f007f007f00ull) >> 1) | (word & 0x007f007f007f007full);
    word = ((word & 0x3fff00003fff0000ull) >> 2) | (word & 0x00003fff00003fffull);
    word = ((word & 0x0fffffff00000000ull) >> 4) | (word & 0x000000000fffffffull);
    *out = word;
    *pos += bits / 8;
    return true;
#endif
}

}  // namespace korvel::wire

#endif
