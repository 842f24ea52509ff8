// Text forms of decoded numbers: the C library's printf forms, produced with <charconv> (no locale, no
// snprintf), plus the rule that every text reads back to the value it was printed from.
// Engine-free: the engine side (codec/format.cpp) and the unit tests include it.
#ifndef KORVEL_CODEC_NUMBER_TEXT_H
#define KORVEL_CODEC_NUMBER_TEXT_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace korvel::text {

// Room for the longest integer text ("-9223372036854775808", "18446744073709551615").
constexpr size_t INT_TEXT_CAPACITY = 24;

// Room for every float text: "%f" of the largest float is 39 digits, a sign, a point and six decimals;
// the "%.*G" forms of a float never need more than 9 digits plus sign, point and exponent.
constexpr size_t FLOAT_TEXT_CAPACITY = 64;

// Beyond this precision "%.*G" of a double prints the same text: a double has at most 767 significant
// digits, and from 400 on the fixed style already shows every digit of any value it is chosen for.
constexpr int MAX_EFFECTIVE_PRECISION = 1100;

// The precision printf applies for "%.*G": a negative one counts as omitted (6), zero counts as 1.
constexpr int effective_precision(long long precision)
{
    return precision < 0 ? 6 : precision == 0 ? 1 : precision > MAX_EFFECTIVE_PRECISION ? MAX_EFFECTIVE_PRECISION
                                                                                          : static_cast<int>(precision);
}

// Room for any text of a double printed at `precision` (the raw setting) or at the up to 17 digits the
// read-back rule may choose instead: sign, digits, point, and "0.000" of the fixed style or "E+308".
constexpr size_t double_text_capacity(long long precision)
{
    return static_cast<size_t>(effective_precision(precision) > 17 ? effective_precision(precision) : 17) + 16;
}

namespace detail {

constexpr uint64_t powers_of_ten[20] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
    10000000ull, 100000000ull, 1000000000ull, 10000000000ull, 100000000000ull, 1000000000000ull,
    10000000000000ull, 100000000000000ull, 1000000000000000ull, 10000000000000000ull,
    100000000000000000ull, 1000000000000000000ull, 10000000000000000000ull};

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace detail

// The number of decimal digits of v (1 for 0).
inline size_t decimal_digits(uint64_t v)
{
    // floor(log10(2) * bit length) is the digit count or one less.
    const int bits = 64 - __builtin_clzll(v | 1);
    const int t = (bits * 1233) >> 12;
    return static_cast<size_t>(t + 1 - ((v | 1) < detail::powers_of_ten[t]));
}

// The length of the decimal text of the integer with this sign and magnitude.
inline size_t decimal_length(bool negative, uint64_t magnitude)
{
    return decimal_digits(magnitude) + negative;
}

// Writes the decimal text of the integer with this sign and magnitude at out: decimal_length() bytes,
// two digits at a time from the end. Returns the length (no NUL written).
inline size_t format_decimal(char *out, bool negative, uint64_t magnitude)
{
    const size_t len = decimal_length(negative, magnitude);
    if (negative) {
        out[0] = '-';
    }
    char *p = out + len;
    while (magnitude >= 100) {
        const uint64_t q = magnitude / 100;
        p -= 2;
        memcpy(p, detail::digit_pairs + 2 * (magnitude - q * 100), 2);
        magnitude = q;
    }
    if (magnitude >= 10) {
        memcpy(p - 2, detail::digit_pairs + 2 * magnitude, 2);
    } else {
        p[-1] = static_cast<char>('0' + magnitude);
    }
    return len;
}

// Sign and magnitude of a signed integer (the magnitude of the most negative value included).
inline uint64_t magnitude_of(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// "%lld", "%llu", "%d", "%u". `out` needs INT_TEXT_CAPACITY bytes; returns the length (no NUL written).
inline size_t format_int64(char *out, int64_t v) { return format_decimal(out, v < 0, magnitude_of(v)); }
inline size_t format_uint64(char *out, uint64_t v) { return format_decimal(out, false, v); }
inline size_t format_int32(char *out, int32_t v) { return format_decimal(out, v < 0, magnitude_of(v)); }
inline size_t format_uint32(char *out, uint32_t v) { return format_decimal(out, false, v); }

namespace detail {

inline uint64_t bits_of(double d)
{
    uint64_t u;
    memcpy(&u, &d, 8);
    return u;
}
inline uint32_t bits_of(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}
inline bool is_finite(double d) { return (bits_of(d) & 0x7FF0000000000000ull) != 0x7FF0000000000000ull; }

// to_chars spells the special values and the exponent in lower case; %G wants upper case.
inline void to_upper(char *p, char *end)
{
    for (; p < end; p++) {
        if (*p >= 'a' && *p <= 'z') {
            *p = static_cast<char>(*p - ('a' - 'A'));
        }
    }
}

// Significant digits of the shortest text that reads back (to_chars without precision, scientific:
// "[-]d[.ddd]e±XX").
template <typename T>
inline int shortest_digits(T v)
{
    char buf[40];
    char *end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    int n = 0;
    for (char *p = buf; p < end && *p != 'e'; p++) {
        n += (*p >= '0' && *p <= '9');
    }
    return n;
}

// The smallest precision at which "%.*G" of a float can read back: the digits of its shortest text as
// strtof reads it. A float field's text is read as a double and then narrowed, and that double rounding
// lets a shorter text through for one magnitude among all floats (exhaustive search:
// FloatTextExhaustive in tests/unit/number_text_test.cpp): 7.038531E-26 (bits 0x15AE43FE) reads back
// with 7 digits where strtof needs 8.
inline int float_start_precision(float v)
{
    const int n = shortest_digits(v);
    return (bits_of(v) & 0x7FFFFFFFu) == 0x15AE43FEu ? n - 1 : n;
}

// True when the text reads back (as the encoder reads a string: as a double) to exactly `v`.
inline bool reads_back(const char *p, size_t len, double v)
{
    double back;
    auto r = std::from_chars(p, p + len, back);
    return r.ec == std::errc() && r.ptr == p + len && bits_of(back) == bits_of(v);
}
// The same for a float field: the text read as a double, then narrowed to a float.
inline bool reads_back(const char *p, size_t len, float v)
{
    double back;
    auto r = std::from_chars(p, p + len, back);
    return r.ec == std::errc() && r.ptr == p + len && bits_of(static_cast<float>(back)) == bits_of(v);
}

}  // namespace detail

// "%.*G" of v, byte for byte what the C library prints (including "INF", "-INF", "NAN", "-NAN").
// `out` needs double_text_capacity(precision) bytes. Returns the length.
inline size_t format_double_g(char *out, double v, long long precision)
{
    char *end = std::to_chars(out, out + double_text_capacity(precision), v, std::chars_format::general,
                              effective_precision(precision))
                    .ptr;
    detail::to_upper(out, end);
    return static_cast<size_t>(end - out);
}

// "%f" of the float widened to double, trailing zeros behind the point removed, then a trailing point.
// `out` needs FLOAT_TEXT_CAPACITY bytes. Returns the length.
inline size_t format_float_f(char *out, float v)
{
    char *end = std::to_chars(out, out + FLOAT_TEXT_CAPACITY, static_cast<double>(v), std::chars_format::fixed, 6).ptr;
    if (memchr(out, '.', static_cast<size_t>(end - out))) {
        while (end[-1] == '0') {
            end--;
        }
        if (end[-1] == '.') {
            end--;
        }
    }
    return static_cast<size_t>(end - out);
}

namespace detail {

// The shortest text that reads back to the finite, non-zero v, as to_chars writes it in the scientific
// style ("[-]d[.ddd]e±XX") into buf (40 bytes): *first points to its first digit, *rest to the digits
// after the point (*rest_len of them, no trailing zero), *exponent is the decimal exponent.
inline void shortest_decimal(double v, char *buf, const char **first, const char **rest, int *rest_len,
                             int *exponent, bool *negative)
{
    const char *end = std::to_chars(buf, buf + 40, v, std::chars_format::scientific).ptr;
    const char *p = buf;
    *negative = *p == '-';
    p += *negative;
    *first = p;
    // The exponent has two or three digits behind "e+" or "e-".
    const char *e = end[-4] == 'e' ? end - 4 : end - 5;
    *rest = p + 2;
    *rest_len = e > p + 1 ? static_cast<int>(e - (p + 2)) : 0;
    int x = (e[2] - '0') * 10 + (e[3] - '0');
    if (e + 5 == end) {
        x = x * 10 + (e[4] - '0');
    }
    *exponent = e[1] == '-' ? -x : x;
}

// "%.*G" at precision `precision` (>= n) of the value whose n significant digits are `first` followed by
// rest[0..n-1) (no trailing zero) and whose decimal exponent is x, printed exactly: the style and the
// dropped trailing zeros follow from the digits alone. Returns the length.
inline size_t layout_g(char *out, bool negative, char first, const char *rest, int n, int x, int precision)
{
    char *p = out;
    if (negative) {
        *p++ = '-';
    }
    if (x < -4 || x >= precision) {
        *p++ = first;
        if (n > 1) {
            *p++ = '.';
            memcpy(p, rest, static_cast<size_t>(n - 1));
            p += n - 1;
        }
        *p++ = 'E';
        *p++ = x < 0 ? '-' : '+';
        int e = x < 0 ? -x : x;
        if (e >= 100) {
            *p++ = static_cast<char>('0' + e / 100);
            e %= 100;
        }
        *p++ = static_cast<char>('0' + e / 10);
        *p++ = static_cast<char>('0' + e % 10);
    } else if (x >= 0) {
        // x + 1 digits before the point; the digits of the text are first, then rest.
        const int whole = x + 1;
        *p++ = first;
        if (n <= whole) {
            memcpy(p, rest, static_cast<size_t>(n - 1));
            p += n - 1;
            memset(p, '0', static_cast<size_t>(whole - n));
            p += whole - n;
        } else {
            memcpy(p, rest, static_cast<size_t>(whole - 1));
            p += whole - 1;
            *p++ = '.';
            memcpy(p, rest + whole - 1, static_cast<size_t>(n - whole));
            p += n - whole;
        }
    } else {
        *p++ = '0';
        *p++ = '.';
        memset(p, '0', static_cast<size_t>(-x - 1));
        p += -x - 1;
        *p++ = first;
        memcpy(p, rest, static_cast<size_t>(n - 1));
        p += n - 1;
    }
    return static_cast<size_t>(p - out);
}

}  // namespace detail

// The text of a double field: "%.*G" at `precision` when that reads back to the same double, otherwise
// "%.*G" at the smallest precision that does (at most 17; always above `precision` except for a few
// powers of two). Infinities and NaN keep their texts.
// `out` needs double_text_capacity(precision) bytes. Returns the length.
inline size_t format_double(char *out, double v, long long precision)
{
    const int p = effective_precision(precision);
    if (p >= 17 || !detail::is_finite(v) || v == 0) {
        return format_double_g(out, v, p);
    }
    if ((detail::bits_of(v) & 0x000FFFFFFFFFFFFFull) != 0) {
        // Away from powers of two the values that read back to v lie symmetrically around it, so the
        // correctly rounded p-digit text reads back exactly when some text of p digits or fewer does,
        // and the text is "%.*G" at max(p, n), n the digits of the shortest text that reads back, D.
        // That text is D itself: at n digits the correctly rounded value reads back, so it is the
        // shortest text closest to v (ties round to even in both); at p > n digits, for p <= 15, D lies
        // within half a unit in the last place of v, below half a unit of the p-th digit. So D is laid
        // out in the "%G" style instead of printing v a second time.
        char buf[40];
        const char *first;
        const char *rest;
        int rest_len;
        int x;
        bool negative;
        detail::shortest_decimal(v, buf, &first, &rest, &rest_len, &x, &negative);
        const int n = rest_len + 1;
        // Subnormal values carry fewer digits: half their unit in the last place can reach the p-th digit.
        if (p <= 15 && (detail::bits_of(v) & 0x7FF0000000000000ull) != 0) {
            return detail::layout_g(out, negative, *first, rest, n, x, n <= p ? p : n);
        }
        return format_double_g(out, v, n <= p ? p : n);
    }
    const int n = detail::shortest_digits(v);
    // A power of two has a narrower rounding interval below than above it: the correctly rounded p-digit
    // text may fall short below while a shorter one reads back from above. Test the texts themselves.
    size_t len = format_double_g(out, v, p);
    if (detail::reads_back(out, len, v)) {
        return len;
    }
    for (int q = n; q < 17; q++) {
        len = format_double_g(out, v, q);
        if (detail::reads_back(out, len, v)) {
            return len;
        }
    }
    return format_double_g(out, v, 17);
}

// "%.*G" of the widened finite float v at the smallest precision (at most 9) that reads back to v.
inline size_t shortest_float_g(char *out, float v)
{
    for (int q = detail::float_start_precision(v); q < 9; q++) {
        const size_t len = format_double_g(out, v, q);
        if (detail::reads_back(out, len, v)) {
            return len;
        }
    }
    return format_double_g(out, v, 9);
}

// The text of a float field: the trimmed "%f" form when it reads back to the same float, otherwise
// "%.*G" of the widened value at the smallest precision that does (at most 9). Infinities and NaN keep
// their "%f" texts ("inf", "-nan", ...). `out` needs FLOAT_TEXT_CAPACITY bytes. Returns the length.
inline size_t format_float(char *out, float v)
{
    size_t len = format_float_f(out, v);
    if (!detail::is_finite(v) || v == 0 || detail::reads_back(out, len, v)) {
        return len;
    }
    return shortest_float_g(out, v);
}

// The text of an element of a packed float field: "%.*G" of the widened value at `precision` when it
// reads back to the same float, otherwise at the smallest precision that does (at most 9).
// `out` needs double_text_capacity(precision) bytes. Returns the length.
inline size_t format_float_g(char *out, float v, long long precision)
{
    const int p = effective_precision(precision);
    size_t len = format_double_g(out, v, p);
    if (p >= 9 || !detail::is_finite(v) || detail::reads_back(out, len, v)) {
        return len;
    }
    return shortest_float_g(out, v);
}

}  // namespace korvel::text

#endif
