// The UTF-8 check of string fields: well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) that holds no control characters other than tab, line feed and carriage return.
// Engine-free: the serializer, the array conversion and the unit tests include it.
#ifndef KORVEL_CODEC_UTF8_H
#define KORVEL_CODEC_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvel {

namespace detail {

// True when the eight bytes at p are all printable ASCII: no byte with its high bit set, none equal to 0x7F
// (adding one sets the high bit), none below 0x20 (subtracting 0x20 borrows into the high bit).
inline bool printable8(const uint8_t *p)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    uint64_t x;
    memcpy(&x, p, 8);
    return (((x | (x + ones)) | ((x - 0x20 * ones) & ~x)) & highs) == 0;
}

#if defined(__SSE2__)
// The same for sixteen bytes: as signed bytes, everything below 0x20 and every byte with its high bit set
// compare below 0x20; 0x7F is tested on its own.
inline bool printable16(const uint8_t *p)
{
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    const __m128i bad =
        _mm_or_si128(_mm_cmplt_epi8(x, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F)));
    return _mm_movemask_epi8(bad) == 0;
}
#endif


// The scan behind utf8_is_valid.
inline bool utf8_scan(const char *bytes, size_t len)
{
    const uint8_t *p = reinterpret_cast<const uint8_t *>(bytes);
    const uint8_t *const start = p;
    const uint8_t *const end = p + len;
    while (p < end) {
        // Printable ASCII, a block at a time. A rest shorter than a block is checked as the last block of
        // the text, overlapping bytes already checked: when that block is printable ASCII, so is the rest
        // (p is always at the start of a character), and the text is valid.
#if defined(__SSE2__)
        while (end - p >= 16 && detail::printable16(p)) {
            p += 16;
        }
        if (end - p < 16 && end - start >= 16 && detail::printable16(end - 16)) {
            return true;
        }
#endif
        while (end - p >= 8 && detail::printable8(p)) {
            p += 8;
        }
        if (end - p < 8 && end - start >= 8 && detail::printable8(end - 8)) {
            return true;
        }
        if (p >= end) {
            break;
        }
        const uint8_t c = *p;
        if (c < 0x80) {
            if ((c >= 0x20 && c != 0x7F) || c == 0x09 || c == 0x0A || c == 0x0D) {
                p++;
                continue;
            }
            return false;
        }
        const size_t left = static_cast<size_t>(end - p);
        if (c >= 0xC2 && c <= 0xDF) {
            if (left < 2 || (p[1] & 0xC0) != 0x80) {
                return false;
            }
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            // E0 must not encode below U+0800 (overlong); ED must not reach the surrogates D800-DFFF.
            const uint8_t lo = c == 0xE0 ? 0xA0 : 0x80;
            const uint8_t hi = c == 0xED ? 0x9F : 0xBF;
            if (left < 3 || p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80) {
                return false;
            }
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // F0 must not encode below U+10000 (overlong); F4 must not go beyond U+10FFFF.
            const uint8_t lo = c == 0xF0 ? 0x90 : 0x80;
            const uint8_t hi = c == 0xF4 ? 0x8F : 0xBF;
            if (left < 4 || p[1] < lo || p[1] > hi || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) {
                return false;
            }
            p += 4;
        } else {
            // 80-BF (a continuation byte with no lead), C0-C1 (overlong two-byte forms), F5-FF.
            return false;
        }
    }
    return true;
}

}  // namespace detail

// True when [bytes, bytes + len) is such a text. Refused: 0x00-0x08, 0x0B, 0x0C, 0x0E-0x1F, 0x7F, and
// every byte sequence that is not well-formed UTF-8 or is cut off by the end of the text.
inline bool utf8_is_valid(const char *bytes, size_t len)
{
    // Short printable ASCII, the common field text, is settled by two overlapping blocks that cover it.
    const uint8_t *p = reinterpret_cast<const uint8_t *>(bytes);
#if defined(__SSE2__)
    if (len >= 16 && len <= 32 && detail::printable16(p) && detail::printable16(p + len - 16)) {
        return true;
    }
#endif
    if (len >= 8 && len <= 16 && detail::printable8(p) && detail::printable8(p + len - 8)) {
        return true;
    }
    return detail::utf8_scan(bytes, len);
}

}  // namespace korvel

#endif
