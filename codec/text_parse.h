// Readings of PHP strings as numbers used by the encoder and the array conversion: decimal integers as
// strtoll reads them, unsigned 64-bit integers with a base prefix as strtoull(..., 0) reads them, and the
// texts of infinities and NaN. Strings are (pointer, length): no terminating NUL is needed, and a NUL byte
// ends the number like any other character that cannot continue it.
// Engine-free: the serializer, the array conversion and the unit tests include it.
#ifndef KORVEL_CODEC_TEXT_PARSE_H
#define KORVEL_CODEC_TEXT_PARSE_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvel::text {

// White space of the C locale: space, \t, \n, \v, \f, \r.
constexpr bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

namespace detail {

// Moves *i past white space and an optional sign; true for a minus sign.
inline bool skip_space_and_sign(const char *s, size_t len, size_t *i)
{
    while (*i < len && is_c_space(s[*i])) {
        ++*i;
    }
    if (*i < len && (s[*i] == '+' || s[*i] == '-')) {
        return s[(*i)++] == '-';
    }
    return false;
}

}  // namespace detail

// Optional leading white space, an optional sign, then decimal digits up to the first other character;
// no digits gives 0. Values beyond the signed 64-bit range saturate to INT64_MAX / INT64_MIN and set
// *out_of_range (when given; it is cleared otherwise).
inline int64_t read_decimal_int64(const char *s, size_t len, bool *out_of_range = nullptr)
{
    size_t i = 0;
    const bool negative = detail::skip_space_and_sign(s, len, &i);
    const uint64_t limit = negative ? (uint64_t{1} << 63) : (uint64_t{1} << 63) - 1;
    uint64_t acc = 0;
    bool over = false;
    for (; i < len && s[i] >= '0' && s[i] <= '9'; i++) {
        const unsigned d = static_cast<unsigned>(s[i] - '0');
        if (acc > (limit - d) / 10) {
            over = true;
        } else if (!over) {
            acc = acc * 10 + d;
        }
    }
    if (out_of_range) {
        *out_of_range = over;
    }
    if (over) {
        return negative ? INT64_MIN : INT64_MAX;
    }
    return negative ? static_cast<int64_t>(0 - acc) : static_cast<int64_t>(acc);
}

// Optional leading white space, an optional sign, then digits in the base the prefix chooses: "0x" or
// "0X" hexadecimal, a leading "0" octal, otherwise decimal; reading stops at the first character that is
// not a digit of that base. A minus sign negates the value modulo 2^64. Values beyond 2^64 - 1 (whatever
// the sign) give 2^64 - 1 and set *out_of_range, which is cleared otherwise.
inline uint64_t read_uint64_prefixed(const char *s, size_t len, bool *out_of_range)
{
    size_t i = 0;
    const bool negative = detail::skip_space_and_sign(s, len, &i);
    unsigned base = 10;
    if (i < len && s[i] == '0') {
        if (i + 1 < len && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
            // "0x" with no hexadecimal digit after it reads as the 0 alone: the value is 0 either way.
            base = 16;
            i += 2;
        } else {
            base = 8;
        }
    }
    uint64_t acc = 0;
    bool over = false;
    for (; i < len; i++) {
        const char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9') {
            d = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            d = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            d = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        if (d >= base) {
            break;
        }
        if (acc > (UINT64_MAX - d) / base) {
            over = true;
        } else if (!over) {
            acc = acc * base + d;
        }
    }
    *out_of_range = over;
    if (over) {
        return UINT64_MAX;
    }
    return negative ? 0 - acc : acc;
}

namespace detail {
// True when [s, s + len) spells the lower-case `word` in any letter case.
inline bool equals_lower(const char *s, size_t len, const char *word)
{
    if (len != strlen(word)) {
        return false;
    }
    for (size_t i = 0; i < len; i++) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

// Recognises the texts of infinities and NaN: optional white space, an optional sign, then "inf",
// "infinity" or "nan" in any letter case, then nothing but white space. Sets *out to +-infinity or to a
// quiet NaN with the sign bit taken from the sign ("-nan" keeps its sign, as printf shows it), and
// answers true; answers false (leaving *out alone) for every other text.
inline bool read_special_double(const char *s, size_t len, double *out)
{
    while (len > 0 && is_c_space(s[len - 1])) {
        len--;
    }
    size_t i = 0;
    const bool negative = detail::skip_space_and_sign(s, len, &i);
    const char *word = s + i;
    const size_t n = len - i;
    uint64_t bits;
    if (detail::equals_lower(word, n, "inf") || detail::equals_lower(word, n, "infinity")) {
        bits = 0x7FF0000000000000ull;
    } else if (detail::equals_lower(word, n, "nan")) {
        bits = 0x7FF8000000000000ull;
    } else {
        return false;
    }
    if (negative) {
        bits |= 0x8000000000000000ull;
    }
    memcpy(out, &bits, 8);
    return true;
}

}  // namespace korvel::text

#endif
