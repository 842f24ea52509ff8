// Texts of the JSON mapping that need no engine: base64, lowerCamelCase names, shortest number texts,
// RFC 3339 timestamps and "1.5s" durations. The printer, the parser and the unit tests include it.
#ifndef KORVEL_JSON_JSON_TEXT_H
#define KORVEL_JSON_JSON_TEXT_H

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace korvel::json {

// ---- base64 ----

// Length of the padded standard base64 text of n bytes.
constexpr size_t base64_length(size_t n) { return (n + 2) / 3 * 4; }

// Writes the padded standard base64 text of [in, in + n) at out (base64_length(n) bytes).
inline void base64_encode(const unsigned char *in, size_t n, char *out)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[0] = alphabet[v >> 18];
        out[1] = alphabet[(v >> 12) & 63];
        out[2] = alphabet[(v >> 6) & 63];
        out[3] = alphabet[v & 63];
        out += 4;
    }
    if (i < n) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (i + 1 < n ? uint32_t{in[i + 1]} << 8 : 0);
        out[0] = alphabet[v >> 18];
        out[1] = alphabet[(v >> 12) & 63];
        out[2] = i + 1 < n ? alphabet[(v >> 6) & 63] : '=';
        out[3] = '=';
    }
}

// Decodes base64 text in the standard or the URL-safe alphabet (the two may not be mixed), with or
// without its padding. At most len * 3 / 4 bytes are written at out. Returns the number written, or -1
// for text that is not base64: a character outside the alphabet, padding anywhere but at the end or more
// of it than the length needs, or a length that leaves one character over (6 bits make no byte).
inline long base64_decode(const char *in, size_t len, unsigned char *out)
{
    // Padding: strip up to two '=' so that the length becomes a multiple of 4; the rest must not be one.
    size_t pad = 0;
    while (len > 0 && in[len - 1] == '=' && pad < 2) {
        len--;
        pad++;
    }
    if (pad && (len + pad) % 4 != 0) {
        return -1;
    }
    if (len % 4 == 1) {
        return -1;
    }
    int alphabet = 0;  // 1 standard, 2 URL-safe, 0 not seen yet
    uint32_t acc = 0;
    int bits = 0;
    long n = 0;
    for (size_t i = 0; i < len; i++) {
        const char c = in[i];
        int v;
        if (c >= 'A' && c <= 'Z') {
            v = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            v = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            v = c - '0' + 52;
        } else if (c == '+' || c == '/') {
            if (alphabet == 2) {
                return -1;
            }
            alphabet = 1;
            v = c == '+' ? 62 : 63;
        } else if (c == '-' || c == '_') {
            if (alphabet == 1) {
                return -1;
            }
            alphabet = 2;
            v = c == '-' ? 62 : 63;
        } else {
            return -1;
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out[n++] = static_cast<unsigned char>(acc >> bits);
        }
    }
    return n;
}

// ---- names ----

// protobuf's default JSON name of a field: underscores dropped, the letter after each one upper-cased
// ("foo_bar" -> "fooBar", "foo__bar" -> "fooBar", "_foo" -> "Foo"). Writes at most len bytes at out and
// returns the length.
inline size_t json_name_of(const char *name, size_t len, char *out)
{
    size_t n = 0;
    bool upper = false;
    for (size_t i = 0; i < len; i++) {
        char c = name[i];
        if (c == '_') {
            upper = true;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        upper = false;
        out[n++] = c;
    }
    return n;
}

// ---- numbers ----

// Room for the shortest text of any double ("-2.2250738585072014e-308").
constexpr size_t SHORTEST_CAPACITY = 32;

// The shortest text that reads back to v (finite): "0.1", "100", "1e+25", "-0". Returns the length.
inline size_t shortest_double(char *out, double v)
{
    return static_cast<size_t>(std::to_chars(out, out + SHORTEST_CAPACITY, v).ptr - out);
}
// For a float the fixed style would show digits beyond the shortest ones (8.303112e+10 has the float
// 83031121920): the general style keeps to them.
inline size_t shortest_float(char *out, float v)
{
    return static_cast<size_t>(std::to_chars(out, out + SHORTEST_CAPACITY, v, std::chars_format::general).ptr - out);
}

// ---- time ----

// Seconds of 0001-01-01T00:00:00Z and 9999-12-31T23:59:59Z since the Unix epoch: a Timestamp's range.
constexpr int64_t TIMESTAMP_MIN_SECONDS = -62135596800LL;
constexpr int64_t TIMESTAMP_MAX_SECONDS = 253402300799LL;
// A Duration's range: about 10,000 years either way.
constexpr int64_t DURATION_MAX_SECONDS = 315576000000LL;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
constexpr int64_t days_from_civil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
inline void civil_from_days(int64_t z, int64_t *y, unsigned *m, unsigned *d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}

namespace detail {
inline char *put_digits(char *p, unsigned v, int width)
{
    for (int i = width - 1; i >= 0; i--) {
        p[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return p + width;
}

// Nanoseconds as protobuf prints them: nothing for 0, else 3, 6 or 9 digits, the fewest that keep them.
inline char *put_nanos(char *p, int32_t nanos)
{
    if (nanos == 0) {
        return p;
    }
    *p++ = '.';
    if (nanos % 1000000 == 0) {
        return put_digits(p, static_cast<unsigned>(nanos / 1000000), 3);
    }
    if (nanos % 1000 == 0) {
        return put_digits(p, static_cast<unsigned>(nanos / 1000), 6);
    }
    return put_digits(p, static_cast<unsigned>(nanos), 9);
}

// Reads exactly `width` digits at *p (below end). False when they are not there.
inline bool get_digits(const char **p, const char *end, int width, unsigned *out)
{
    if (end - *p < width) {
        return false;
    }
    unsigned v = 0;
    for (int i = 0; i < width; i++) {
        const char c = (*p)[i];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    *p += width;
    *out = v;
    return true;
}

// Reads a fraction's 1 to 9 digits after the point as nanoseconds. False for none or more than nine.
inline bool get_fraction(const char **p, const char *end, int32_t *nanos)
{
    int digits = 0;
    int32_t v = 0;
    while (*p < end && **p >= '0' && **p <= '9') {
        if (++digits > 9) {
            return false;
        }
        v = v * 10 + (**p - '0');
        ++*p;
    }
    if (digits == 0) {
        return false;
    }
    for (int i = digits; i < 9; i++) {
        v *= 10;
    }
    *nanos = v;
    return true;
}
}  // namespace detail

// Room for the longest timestamp and duration texts.
constexpr size_t TIME_TEXT_CAPACITY = 40;

// A timestamp as RFC 3339 in UTC ("1972-01-01T10:00:20.021Z"). Requires seconds within the range above
// and nanos in 0..999999999. Returns the length.
inline size_t format_timestamp(char *out, int64_t seconds, int32_t nanos)
{
    int64_t days = seconds / 86400;
    int64_t rem = seconds % 86400;
    if (rem < 0) {
        rem += 86400;
        days--;
    }
    int64_t y;
    unsigned m, d;
    civil_from_days(days, &y, &m, &d);
    char *p = out;
    p = detail::put_digits(p, static_cast<unsigned>(y), 4);
    *p++ = '-';
    p = detail::put_digits(p, m, 2);
    *p++ = '-';
    p = detail::put_digits(p, d, 2);
    *p++ = 'T';
    p = detail::put_digits(p, static_cast<unsigned>(rem / 3600), 2);
    *p++ = ':';
    p = detail::put_digits(p, static_cast<unsigned>(rem / 60 % 60), 2);
    *p++ = ':';
    p = detail::put_digits(p, static_cast<unsigned>(rem % 60), 2);
    p = detail::put_nanos(p, nanos);
    *p++ = 'Z';
    return static_cast<size_t>(p - out);
}

// Reads an RFC 3339 timestamp: "YYYY-MM-DDThh:mm:ss", an optional fraction of 1 to 9 digits, then "Z" or
// an offset "+hh:mm" / "-hh:mm" (lower-case 't' and 'z' accepted). False for anything else, an impossible
// date or time, or a result outside 0001-01-01T00:00:00Z .. 9999-12-31T23:59:59.999999999Z.
inline bool parse_timestamp(const char *s, size_t len, int64_t *seconds, int32_t *nanos)
{
    const char *p = s;
    const char *end = s + len;
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!detail::get_digits(&p, end, 4, &y) || p == end || *p++ != '-' || !detail::get_digits(&p, end, 2, &mo) ||
        p == end || *p++ != '-' || !detail::get_digits(&p, end, 2, &d) || p == end || (*p != 'T' && *p != 't')) {
        return false;
    }
    p++;
    if (!detail::get_digits(&p, end, 2, &h) || p == end || *p++ != ':' || !detail::get_digits(&p, end, 2, &mi) ||
        p == end || *p++ != ':' || !detail::get_digits(&p, end, 2, &se)) {
        return false;
    }
    int32_t n = 0;
    if (p < end && *p == '.') {
        p++;
        if (!detail::get_fraction(&p, end, &n)) {
            return false;
        }
    }
    int64_t offset = 0;
    if (p < end && (*p == 'Z' || *p == 'z')) {
        p++;
    } else if (p < end && (*p == '+' || *p == '-')) {
        const bool minus = *p++ == '-';
        unsigned oh = 0, om = 0;
        if (!detail::get_digits(&p, end, 2, &oh) || p == end || *p++ != ':' || !detail::get_digits(&p, end, 2, &om) ||
            oh > 23 || om > 59) {
            return false;
        }
        offset = (minus ? -1 : 1) * static_cast<int64_t>(oh * 3600 + om * 60);
    } else {
        return false;
    }
    if (p != end || y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) {
        return false;
    }
    static const unsigned month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > month_days[mo - 1] + (mo == 2 && leap)) {
        return false;
    }
    const int64_t secs = days_from_civil(y, mo, d) * 86400 + h * 3600 + mi * 60 + se - offset;
    if (secs < TIMESTAMP_MIN_SECONDS || secs > TIMESTAMP_MAX_SECONDS) {
        return false;
    }
    *seconds = secs;
    *nanos = n;
    return true;
}

// A duration as protobuf prints it: seconds, 0/3/6/9 fractional digits, "s" ("1.5s" is "1.500s",
// "-0.001s"). Requires seconds and nanos of the same sign (or zero) within the range. Returns the length.
inline size_t format_duration(char *out, int64_t seconds, int32_t nanos)
{
    char *p = out;
    if (seconds < 0 || nanos < 0) {
        *p++ = '-';
        seconds = -seconds;
        nanos = -nanos;
    }
    p = std::to_chars(p, p + 24, seconds).ptr;
    p = detail::put_nanos(p, nanos);
    *p++ = 's';
    return static_cast<size_t>(p - out);
}

// Reads "[-]digits[.1-9 digits]s". False for anything else or a value outside the range.
inline bool parse_duration(const char *s, size_t len, int64_t *seconds, int32_t *nanos)
{
    const char *p = s;
    const char *end = s + len;
    if (len < 2 || end[-1] != 's') {
        return false;
    }
    end--;
    const bool minus = *p == '-';
    p += minus;
    int64_t secs = 0;
    const char *digits = p;
    while (p < end && *p >= '0' && *p <= '9') {
        if (p - digits >= 12) {
            return false;
        }
        secs = secs * 10 + (*p - '0');
        p++;
    }
    if (p == digits) {
        return false;
    }
    int32_t n = 0;
    if (p < end && *p == '.') {
        p++;
        if (!detail::get_fraction(&p, end, &n)) {
            return false;
        }
    }
    if (p != end || secs > DURATION_MAX_SECONDS) {
        return false;
    }
    *seconds = minus ? -secs : secs;
    *nanos = minus ? -n : n;
    return true;
}

// ---- integer literals beyond 64 bits ----

namespace detail {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the integer literal [digits, digits + n) (no sign, no leading zero) lies beyond the 64-bit
// range of its sign: above 18446744073709551615, or below -9223372036854775808.
inline bool beyond_64_bits(bool negative, const char *digits, size_t n)
{
    if (negative) {
        return n > 19 || (n == 19 && std::memcmp(digits, "9223372036854775808", 19) > 0);
    }
    return n > 20 || (n == 20 && std::memcmp(digits, "18446744073709551615", 20) > 0);
}

// Calls found(end) with the offset just past the digits of every integer literal outside strings that
// lies beyond the 64-bit ranges ("18446744073709551616", "-9223372036854775809", but not "1e30" or
// "18446744073709551616.5"). Returns how many there are.
template <typename F>
size_t scan_big_integers(const char *s, size_t len, F found)
{
    size_t count = 0;
    bool in_string = false;
    for (size_t i = 0; i < len; i++) {
        const char c = s[i];
        if (in_string) {
            if (c == '\\') {
                i++;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
            continue;
        }
        if (c != '-' && !is_digit(c)) {
            continue;
        }
        // A number starts after a structural character or white space only.
        if (i > 0) {
            const char before = s[i - 1];
            if (is_digit(before) || before == '.' || before == '+' || before == '-' ||
                (before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z')) {
                continue;
            }
        }
        const bool negative = c == '-';
        size_t j = negative ? i + 1 : i;
        const size_t first = j;
        while (j < len && is_digit(s[j])) {
            j++;
        }
        const bool integral = j == len || (s[j] != '.' && s[j] != 'e' && s[j] != 'E');
        if (j > first && integral && beyond_64_bits(negative, s + first, j - first)) {
            found(j);
            count++;
        }
        i = j > i ? j - 1 : i;
    }
    return count;
}

}  // namespace detail

// The JSON library's document refuses an integer literal that needs more than 64 bits, which is valid
// JSON (a double field may hold 1e20 written out, as printers of other languages write it). The text
// with ".0" after the digits of each such literal reads them as the doubles they denote.
// How many literals need it (the widened text is 2 bytes longer per literal):
inline size_t count_big_integers(const char *s, size_t len)
{
    return detail::scan_big_integers(s, len, [](size_t) {});
}

// Writes the widened text of [s, s + len) at out (len + 2 * count_big_integers(s, len) bytes).
inline void widen_big_integers(const char *s, size_t len, char *out)
{
    size_t from = 0;
    detail::scan_big_integers(s, len, [&](size_t end) {
        std::memcpy(out, s + from, end - from);
        out += end - from;
        *out++ = '.';
        *out++ = '0';
        from = end;
    });
    std::memcpy(out, s + from, len - from);
}

}  // namespace korvel::json

#endif
