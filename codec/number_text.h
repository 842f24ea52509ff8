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

// The powers of ten a double holds exactly.
constexpr double exact_powers_of_ten[23] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
    1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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

namespace detail {

// The eight decimal digits of v < 10^8, leading zeros included, as eight ASCII bytes in memory order
// (the first digit in the lowest byte). No division: v splits into halves of four digits by one multiply
// by a reciprocal, then every lane of the word at once into halves again (100 and 10 by
// multiply-and-shift, exact for lanes below 10^4 and 10^2), eight digits in about fifteen operations.
inline uint64_t eight_digits(uint32_t v)
{
    const uint64_t high = v / 10000;
    uint64_t x = high | (static_cast<uint64_t>(v - high * 10000) << 32);
    const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = hundreds | ((x - hundreds * 100) << 16);
    const uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
    x = tens | ((x - tens * 10) << 8);
    return x | 0x3030303030303030ull;
}

// Writes the last d (1 to 8) of the eight digits in w at p: exactly d bytes, as two overlapping stores.
inline void put_last_digits(char *p, uint64_t w, size_t d)
{
    w >>= 8 * (8 - d);
    if (d >= 4) {
        const uint32_t head = static_cast<uint32_t>(w);
        const uint32_t tail = static_cast<uint32_t>(w >> (8 * (d - 4)));
        memcpy(p, &head, 4);
        memcpy(p + d - 4, &tail, 4);
    } else if (d >= 2) {
        const uint16_t head = static_cast<uint16_t>(w);
        const uint16_t tail = static_cast<uint16_t>(w >> (8 * (d - 2)));
        memcpy(p, &head, 2);
        memcpy(p + d - 2, &tail, 2);
    } else {
        *p = static_cast<char>(w);
    }
}

inline void put_eight_digits(char *p, uint32_t v)
{
    const uint64_t w = eight_digits(v);
    memcpy(p, &w, 8);
}

}  // namespace detail

// Writes the decimal text of the integer with this sign and magnitude at out: exactly decimal_length()
// bytes, eight digits at a time (no division per digit). Returns the length (no NUL written).
inline size_t format_decimal(char *out, bool negative, uint64_t magnitude)
{
    const size_t len = decimal_length(negative, magnitude);
    if (negative) {
        out[0] = '-';
    }
    char *p = out + negative;
    const size_t digits = len - negative;
    if (magnitude < 10000) {
        // Up to four digits: two pairs from the table, the hundreds by a multiply and a shift (exact
        // below 43699).
        const uint32_t m = static_cast<uint32_t>(magnitude);
        const uint32_t hundreds = (m * 5243) >> 19;
        uint32_t w;
        memcpy(&w, detail::digit_pairs + 2 * hundreds, 2);
        memcpy(reinterpret_cast<char *>(&w) + 2, detail::digit_pairs + 2 * (m - hundreds * 100), 2);
        w >>= 8 * (4 - digits);
        if (digits >= 2) {
            const uint16_t head = static_cast<uint16_t>(w);
            const uint16_t tail = static_cast<uint16_t>(w >> (8 * (digits - 2)));
            memcpy(p, &head, 2);
            memcpy(p + digits - 2, &tail, 2);
        } else {
            *p = static_cast<char>(w);
        }
    } else if (magnitude < 100000000ull) {
        detail::put_last_digits(p, detail::eight_digits(static_cast<uint32_t>(magnitude)), digits);
    } else if (magnitude < 10000000000000000ull) {
        const uint64_t high = magnitude / 100000000ull;
        detail::put_last_digits(p, detail::eight_digits(static_cast<uint32_t>(high)), digits - 8);
        detail::put_eight_digits(p + digits - 8, static_cast<uint32_t>(magnitude - high * 100000000ull));
    } else {
        const uint64_t high = magnitude / 10000000000000000ull;  // at most 1844
        const uint64_t rest = magnitude - high * 10000000000000000ull;
        const uint64_t middle = rest / 100000000ull;
        detail::put_last_digits(p, detail::eight_digits(static_cast<uint32_t>(high)), digits - 16);
        detail::put_eight_digits(p + digits - 16, static_cast<uint32_t>(middle));
        detail::put_eight_digits(p + digits - 8, static_cast<uint32_t>(rest - middle * 100000000ull));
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

// The shortest text that reads back to v, for a normal v of magnitude 1E-8 to below 1E+15 whose shortest
// text has at most 15 significant digits (prices, measurements, most decimals people type): its n
// significant digits at digits[0..n) followed by '0' up to digits[32), and its decimal exponent *x. False
// for other values, whose shortest text the general path finds.
//
// Every decimal of at most 15 significant digits reads back to a different double (15 < 53 log10 2), so
// at most one decimal of 15 digits, d * 10^-k with 10^14 <= d < 10^15, reads back to v, and the shortest
// text is that d with its trailing zeros dropped: a shorter text padded with zeros is such a d. That d
// is v * 10^k rounded to an integer: v lies within half a unit in its last place of d * 10^-k, which is
// below 0.23 at that scale, and the product's own rounding adds below 0.12. d * 10^-k reads back to v
// exactly when d / 10^k does: both are exact doubles and the division rounds correctly, as strtod does.
inline bool short_decimal(double v, char (&digits)[32], int *n, int *x)
{
    const double a = v < 0 ? -v : v;
    if (!(a >= 1e-8 && a < 1e15)) {
        return false;
    }
    // floor(log10 a) is floor(e2 log10 2) or one more, e2 the binary exponent (1233 / 4096 < log10 2).
    const int e2 = static_cast<int>((bits_of(a) >> 52) & 0x7FF) - 1023;
    int k = 14 - ((e2 * 1233) >> 12);
    if (k > 22) {
        return false;
    }
    double m = a * exact_powers_of_ten[k];
    if (m >= 1e15) {
        k--;
        m = a * exact_powers_of_ten[k];
    }
    const uint64_t d = static_cast<uint64_t>(m + 0.5);
    if (static_cast<double>(d) / exact_powers_of_ten[k] != a) {
        return false;
    }
    // d has 15 digits, or 16 when m rounded up to 10^15 (then it is 1 followed by zeros).
    const uint64_t high = d / 100000000ull;
    const uint64_t hw = eight_digits(static_cast<uint32_t>(high));
    const uint64_t lw = eight_digits(static_cast<uint32_t>(d - high * 100000000ull));
    // Trailing zeros: the '0' bytes at the high end of the digit words.
    const uint64_t zeros = 0x3030303030303030ull;
    const int trailing = (lw ^ zeros) != 0 ? __builtin_clzll(lw ^ zeros) >> 3 : 8 + (__builtin_clzll(hw ^ zeros) >> 3);
    const int count = d >= 1000000000000000ull ? 16 : 15;
    *n = count - trailing;
    *x = count - 1 - k;
    // Sixteen digits, of which the first 16 - count are a leading zero; then zeros.
    char all[40];
    memcpy(all, &hw, 8);
    memcpy(all + 8, &lw, 8);
    memcpy(all + 16, &zeros, 8);
    memcpy(all + 24, &zeros, 8);
    memcpy(all + 32, &zeros, 8);
    memcpy(digits, all + 16 - count, 32);
    return true;
}

// "%.*G" at precision `precision` (>= n, <= 15) of the value short_decimal() found, laid out with copies
// of fixed size (the digits are followed by zeros, and `out` has double_text_capacity(15) = 33 bytes,
// more than the widest copy reaches). Returns the length.
inline size_t layout_short(char *out, bool negative, const char (&digits)[32], int n, int x, int precision)
{
    char *p = out;
    *p = '-';
    p += negative;
    if (x < -4 || x >= precision) {
        // |x| <= 22 here: two exponent digits.
        p[0] = digits[0];
        p[1] = '.';
        memcpy(p + 2, digits + 1, 16);
        p += n > 1 ? n + 1 : 1;
        const int e = x < 0 ? -x : x;
        p[0] = 'E';
        p[1] = x < 0 ? '-' : '+';
        p[2] = static_cast<char>('0' + e / 10);
        p[3] = static_cast<char>('0' + e % 10);
        p += 4;
    } else if (x >= 0) {
        const int whole = x + 1;
        memcpy(p, digits, 16);
        if (n <= whole) {
            p += whole;  // the zeros behind the digits are the zeros of the integer
        } else {
            p[whole] = '.';
            memcpy(p + whole + 1, digits + whole, 16);
            p += n + 1;
        }
    } else {
        memcpy(p, "0.0000", 6);
        p += 1 - x;
        memcpy(p, digits, 16);
        p += n;
    }
    return static_cast<size_t>(p - out);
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
    const bool normal = (detail::bits_of(v) & 0x7FF0000000000000ull) != 0;
    if (p <= 15 && normal) {
        // A shortest text D of n <= 15 digits lies closer to v than its unit in the last place (below
        // 0.23 units of the 15th digit), so "%.*G" at any q >= n prints D, and at q < n no text reads
        // back: by the rules below (powers of two included) the text is D laid out at max(p, n).
        char digits[32];
        int n;
        int x;
        if (detail::short_decimal(v, digits, &n, &x)) {
            return detail::layout_short(out, v < 0, digits, n, x, n <= p ? p : n);
        }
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
        if (p <= 15 && normal) {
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
