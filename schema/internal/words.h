// Byte tests on the characters of a zend_string eight bytes at a time, for schema/: the name of every
// field is checked in every request that describes its type.
#ifndef KORVEL_SCHEMA_INTERNAL_WORDS_H
#define KORVEL_SCHEMA_INTERNAL_WORDS_H

#include "common/engine.h"
#include <cstdint>
#include <cstring>

namespace korvel {
namespace schema {

constexpr uint64_t byte_ones = 0x0101010101010101ULL;
constexpr uint64_t byte_highs = 0x8080808080808080ULL;

// Calls test(word, valid) on the characters of s read as 8-byte words, `valid` having all bits of the
// bytes that are characters of s set; true as soon as one call is. Each character is in some word.
template <typename Test>
inline bool any_word(const zend_string *s, Test test)
{
    static_assert(_ZSTR_HEADER_SIZE >= 8, "a short string's word starts inside its header");
    const char *p = ZSTR_VAL(s);
    const size_t len = ZSTR_LEN(s);
    uint64_t word;
    if (len < 8) {
        if (len == 0) {
            return false;
        }
        // The eight bytes that end with the last character: those before the first one are the end of
        // the string's header (its length field), in the same allocation, and are masked off.
        memcpy(&word, p + len - 8, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        return test(word, ~0ULL >> (8 * (8 - len)));
#else
        return test(word, ~0ULL << (8 * (8 - len)));
#endif
    }
    size_t i = 0;
    for (; i + 8 <= len; i += 8) {
        memcpy(&word, p + i, 8);
        if (test(word, ~0ULL)) {
            return true;
        }
    }
    if (i < len) {
        // The last eight bytes, overlapping the word before.
        memcpy(&word, p + len - 8, 8);
        return test(word, ~0ULL);
    }
    return false;
}

// Whether s has an upper-case ASCII letter.
inline bool has_upper(const zend_string *s)
{
    return any_word(s, [](uint64_t word, uint64_t valid) {
        // For the low seven bits of each byte (no carry leaves a byte): + 0x3f sets the top bit from 'A'
        // (0x41) on, + 0x25 from one past 'Z' (0x5b) on; bytes from 0x80 up are no letters.
        const uint64_t low = word & ~byte_highs;
        const uint64_t from_a = low + byte_ones * 0x3f;
        const uint64_t past_z = low + byte_ones * 0x25;
        return (from_a & ~past_z & ~word & byte_highs & valid) != 0;
    });
}

}  // namespace schema
}  // namespace korvel

#endif
