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

// "%lld", "%llu", "%d", "%u". `out` needs INT_TEXT_CAPACITY bytes; returns the length (no NUL written).
inline size_t format_int64(char *out, int64_t v)
{
    return static_cast<size_t>(std::to_chars(out, out + INT_TEXT_CAPACITY, v).ptr - out);
}
inline size_t format_uint64(char *out, uint64_t v)
{
    return static_cast<size_t>(std::to_chars(out, out + INT_TEXT_CAPACITY, v).ptr - out);
}
inline size_t format_int32(char *out, int32_t v)
{
    return static_cast<size_t>(std::to_chars(out, out + INT_TEXT_CAPACITY, v).ptr - out);
}
inline size_t format_uint32(char *out, uint32_t v)
{
    return static_cast<size_t>(std::to_chars(out, out + INT_TEXT_CAPACITY, v).ptr - out);
}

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

// The text of a double field: "%.*G" at `precision` when that reads back to the same double, otherwise
// "%.*G" at the smallest precision that does (at most 17). Infinities and NaN keep their texts.
// `out` needs double_text_capacity(precision) bytes. Returns the length.
inline size_t format_double(char *out, double v, long long precision)
{
    const int p = effective_precision(precision);
    if (p >= 17 || !detail::is_finite(v) || v == 0) {
        return format_double_g(out, v, p);
    }
    const int n = detail::shortest_digits(v);
    if ((detail::bits_of(v) & 0x000FFFFFFFFFFFFFull) != 0) {
        // Away from powers of two the values that read back to v lie symmetrically around it, so the
        // correctly rounded p-digit text reads back exactly when some text of p digits or fewer does.
        return format_double_g(out, v, n <= p ? p : n);
    }
    // A power of two has a narrower rounding interval below than above it: test the texts themselves.
    size_t len = format_double_g(out, v, p);
    if (detail::reads_back(out, len, v)) {
        return len;
    }
    for (int q = n > p + 1 ? n : p + 1; q < 17; q++) {
        len = format_double_g(out, v, q);
        if (detail::reads_back(out, len, v)) {
            return len;
        }
    }
    return format_double_g(out, v, 17);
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
    for (int q = detail::shortest_digits(v); q < 9; q++) {
        len = format_double_g(out, v, q);
        if (detail::reads_back(out, len, v)) {
            return len;
        }
    }
    return format_double_g(out, v, 9);
}

// The text of an element of a packed float field: "%.*G" of the widened value at `precision` when it
// reads back to the same float, otherwise at the smallest larger precision that does (at most 9).
// `out` needs double_text_capacity(precision) bytes. Returns the length.
inline size_t format_float_g(char *out, float v, long long precision)
{
    const int p = effective_precision(precision);
    size_t len = format_double_g(out, v, p);
    if (p >= 9 || !detail::is_finite(v) || detail::reads_back(out, len, v)) {
        return len;
    }
    const int n = detail::shortest_digits(v);
    for (int q = n > p + 1 ? n : p + 1; q < 9; q++) {
        len = format_double_g(out, v, q);
        if (detail::reads_back(out, len, v)) {
            return len;
        }
    }
    return format_double_g(out, v, 9);
}

}  // namespace korvel::text

#endif
