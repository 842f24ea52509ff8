// The UTF-8 check of string fields: well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) that holds no control characters other than tab, line feed and carriage return.
// Engine-free: the serializer, the array conversion and the unit tests include it.
#ifndef KORVEL_CODEC_UTF8_H
#define KORVEL_CODEC_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvel {

// True when [bytes, bytes + len) is such a text. Refused: 0x00-0x08, 0x0B, 0x0C, 0x0E-0x1F, 0x7F, and
// every byte sequence that is not well-formed UTF-8 or is cut off by the end of the text.
inline bool utf8_is_valid(const char *bytes, size_t len)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    const uint8_t *p = reinterpret_cast<const uint8_t *>(bytes);
    const uint8_t *end = p + len;
    while (p < end) {
        // Printable ASCII, eight bytes at a time: no byte with its high bit set, none equal to 0x7F (adding
        // one sets the high bit), none below 0x20 (subtracting 0x20 borrows into the high bit).
        while (end - p >= 8) {
            uint64_t x;
            memcpy(&x, p, 8);
            if ((((x | (x + ones)) | ((x - 0x20 * ones) & ~x)) & highs) != 0) {
                break;
            }
            p += 8;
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

}  // namespace korvel

#endif
