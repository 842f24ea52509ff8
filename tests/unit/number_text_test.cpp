// Text forms of decoded numbers: byte-identical to the C library's printf forms, and the rule that a text
// that would not read back is replaced by the shortest "%.*G" text that does.
#include "codec/number_text.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace korvel::text;

namespace {

// The buffer is sized from the requested precision, and the string is built from the length the
// formatter returns, so the tests do not depend on a terminating NUL. Both constructor arguments
// are evaluated before the bytes are copied, so the text is already in the buffer.
std::string g_text(double v, long long precision)
{
    std::vector<char> out(double_text_capacity(precision));
    return std::string(out.data(), format_double_g(out.data(), v, precision));
}

std::string double_text(double v, long long precision)
{
    std::vector<char> out(double_text_capacity(precision));
    return std::string(out.data(), format_double(out.data(), v, precision));
}

std::string float_text(float v)
{
    char out[FLOAT_TEXT_CAPACITY];
    return std::string(out, format_float(out, v));
}

std::string float_f_text(float v)
{
    char out[FLOAT_TEXT_CAPACITY];
    return std::string(out, format_float_f(out, v));
}

std::string float_g_text(float v, long long precision)
{
    std::vector<char> out(double_text_capacity(precision));
    return std::string(out.data(), format_float_g(out.data(), v, precision));
}

// The C library's forms.
std::string c_g(double v, int precision)
{
    // snprintf returns the length the text needs, even when the buffer is too small, so the buffer
    // must hold the longest text or the string would read past its end. A double has at most 767
    // significant decimal digits and "%G" drops trailing zeros, so 2000 bytes are enough even at
    // precision 5000.
    std::vector<char> buf(2000);
    const int n = snprintf(buf.data(), buf.size(), "%.*G", precision, v);
    return std::string(buf.data(), static_cast<size_t>(n));
}

// The six decimals of "%f" are cut back to what carries information: 1.5 prints as "1.500000" and
// becomes "1.5", 100 prints as "100.000000" and becomes "100", and 1e-7 prints as "0.000000" and
// becomes "0".
std::string c_f_trimmed(float v)
{
    char buf[128];
    std::string s(buf, static_cast<size_t>(snprintf(buf, sizeof buf, "%f", static_cast<double>(v))));
    // Zeros are cut only behind a decimal point. "inf" and "nan" have none and pass through
    // unchanged.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// Comparing bit patterns tells -0 from 0, which == would not, so a text that loses the sign of
// zero counts as not reading back. memcpy gives the bits without breaking the aliasing rules.
uint64_t bits(double d)
{
    uint64_t u;
    memcpy(&u, &d, 8);
    return u;
}

uint32_t bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

double from_bits64(uint64_t u)
{
    double d;
    memcpy(&d, &u, 8);
    return d;
}

float from_bits32(uint32_t u)
{
    float f;
    memcpy(&f, &u, 4);
    return f;
}

bool c_reads_back(const std::string &s, double v) { return bits(strtod(s.c_str(), nullptr)) == bits(v); }
// The text is read as a double and then narrowed, which rounds twice. The result can differ from
// strtof's for a few floats, so this choice is part of the rule under test.
bool c_reads_back(const std::string &s, float v)
{
    return bits(static_cast<float>(strtod(s.c_str(), nullptr))) == bits(v);
}

// The result fits 64 bits up to n = 19; the caller here asks for at most 17.
uint64_t powers_of_ten_for_test(int n)
{
    uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// A negative precision means the printf default of 6. The cast to int relies on the tests passing
// small precisions.
int c_precision(long long precision) { return precision < 0 ? 6 : static_cast<int>(precision); }

// The rule spelled out with the C library: the printf form, or else "%.*G" at the smallest precision
// whose text reads back (searched from 1).
std::string reference_double(double v, long long precision)
{
    std::string s = c_g(v, c_precision(precision));
    // Infinities and NaN must leave here: a NaN's payload is not in its text, so a search for a
    // text that restores the bits might never end.
    if (!std::isfinite(v) || c_reads_back(s, v)) return s;
    for (int q = 1;; q++) {
        s = c_g(v, q);
        if (c_reads_back(s, v)) return s;
    }
}

// The first attempt is the trimmed "%f" text and only the fallback uses "%.*G", so the two steps
// differ in style as well as in length. For 1e-7f the first gives "0", which reads back as zero,
// and the fallback gives "1E-07" at precision 1.
std::string reference_float(float v)
{
    std::string s = c_f_trimmed(v);
    if (!std::isfinite(v) || c_reads_back(s, v)) return s;
    for (int q = 1;; q++) {
        s = c_g(v, q);
        if (c_reads_back(s, v)) return s;
    }
}

// This differs from reference_double in the overload of c_reads_back that the type of v selects:
// the text has to restore the float, not the widened double. At precision 3, 0.1f therefore keeps
// "0.1".
std::string reference_float_g(float v, long long precision)
{
    std::string s = c_g(v, c_precision(precision));
    if (!std::isfinite(v) || c_reads_back(s, v)) return s;
    for (int q = 1;; q++) {
        s = c_g(v, q);
        if (c_reads_back(s, v)) return s;
    }
}

// Doubles that stress the formatter: special values, the ends of the range, powers of two and of ten and
// their neighbours, decimal ties (k + 0.5) * 10^e and short decimals that sit near rounding boundaries.
std::vector<double> edge_doubles()
{
    std::vector<double> v = {
        0.0, -0.0, INFINITY, -INFINITY, std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(), DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN, DBL_TRUE_MIN,
        -DBL_TRUE_MIN, std::nextafter(DBL_MIN, 0.0), DBL_EPSILON, 0.1, 0.2, 0.3, 0.1 + 0.2, 1.0 / 3, 2.0 / 3,
        1e25, 1e-7, 1e23, 9007199254740992.0, 9007199254740993.0, 123456789012345678.0, 0.5, 1.5, 2.5, 0.125,
        0.375, 9.5, 99.5, 999.5, 0.95, 0.995, 1.005, 1.0000000000000002, 0.9999999999999999, 4.35, 2.675,
        5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 3.4028234663852886e38, 1e15, 1e16, 1e17,
        123456.0, 100000.0, 999999.5, 9999995.0, 0.0001, 0.00001, 0.000099995, 0.00009999949999,
    };
    // The exponents run from the smallest subnormal, 2^-1074, to the largest finite power of two.
    // They advance by 1 beyond 1000 in either direction, where the range ends, and by 7 in
    // between.
    for (int e = -1074; e <= 1023; e += (e < -1000 || e > 1000 ? 1 : 7)) {
        const double p = std::ldexp(1.0, e);
        v.push_back(p);
        v.push_back(std::nextafter(p, 0.0));
        v.push_back(std::nextafter(p, INFINITY));
    }
    // At the top the multiples overflow: 5 * 1e308 is infinity while 1.5 * 1e308 is still finite.
    // The tests accept both, since the formatters have texts for infinity.
    for (int e = -323; e <= 308; e++) {
        const double p = std::pow(10.0, e);
        v.push_back(p);
        v.push_back(-p);
        v.push_back(std::nextafter(p, 0.0));
        v.push_back(std::nextafter(p, INFINITY));
        v.push_back(5 * p);
        v.push_back(1.5 * p);
        v.push_back(12.5 * p);
        v.push_back(9.9999999999999 * p);
    }
    return v;
}

// A fixed seed gives the same sequence on each run of one build, so a failing value can be found
// again. The remainder of one draw picks the kind of value, and further draws build it.
std::vector<double> random_doubles(size_t count, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<double> v;
    while (v.size() < count) {
        const uint64_t r = rng();
        switch (r % 4) {
            case 0:  // any bit pattern (NaN payloads included)
                v.push_back(from_bits64(rng()));
                break;
            case 1:  // values of everyday magnitude
                // Shifting by 11 leaves 53 random bits, which a double holds exactly. Scaled by
                // 2^-53 they lie in [0, 1), and the power of ten then ranges from 10^-6 to 10^6.
                v.push_back(static_cast<double>(rng() >> 11) * 0x1p-53 * std::pow(10.0, static_cast<int>(rng() % 13) - 6));
                break;
            case 2: {  // short decimals: k * 10^e with few digits, the texts people send
                const double k = static_cast<double>(rng() % 100000);
                v.push_back(k * std::pow(10.0, static_cast<int>(rng() % 40) - 20));
                break;
            }
            default:  // subnormals
                // The mask keeps the sign and the 52 fraction bits and clears the exponent, which
                // yields a subnormal, or a signed zero if the fraction is zero.
                v.push_back(from_bits64(rng() & 0x800FFFFFFFFFFFFFull));
                break;
        }
    }
    return v;
}

}  // namespace

TEST(NumberTextInteger, MatchesPrintf)
{
    std::vector<uint64_t> values = {0, 1, 9, 10, 99, 100, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000,
                                    0x7FFFFFFFFFFFFFFF, 0x8000000000000000, UINT64_MAX};
    std::mt19937_64 rng(23);
    for (int i = 0; i < 20000; i++) {
        // The random shift spreads the values over the possible bit lengths. Unshifted 64-bit
        // draws would almost all have 19 or 20 digits.
        values.push_back(rng() >> (rng() % 64));
    }
    // Where the digit count changes, and the same in negative.
    for (uint64_t p = 1; p <= 10000000000000000000ull; p *= 10) {
        for (uint64_t v : {p - 1, p, p + 1}) {
            values.push_back(v);
            // Unsigned subtraction wraps to the two's complement pattern, so 0 - 1000 becomes
            // -1000 when it is cast to int64_t below.
            values.push_back(0 - v);
        }
        // 10^19 is the largest power of ten in 64 bits. One more multiplication would wrap to
        // 7766279631452241920, which still passes the loop condition, so the loop has to be left
        // here.
        if (p == 10000000000000000000ull) {
            break;
        }
    }
    // One 64-bit pattern serves the four formatters, with the 32-bit ones getting its low half.
    // 0x80000000, for example, is 2147483648 as a 64-bit or unsigned value and -2147483648 as
    // int32_t.
    for (uint64_t u : values) {
        char out[INT_TEXT_CAPACITY], ref[64];
        snprintf(ref, sizeof ref, "%lld", static_cast<long long>(u));
        ASSERT_EQ(std::string(out, format_int64(out, static_cast<int64_t>(u))), ref);
        snprintf(ref, sizeof ref, "%llu", static_cast<unsigned long long>(u));
        ASSERT_EQ(std::string(out, format_uint64(out, u)), ref);
        snprintf(ref, sizeof ref, "%d", static_cast<int32_t>(static_cast<uint32_t>(u)));
        ASSERT_EQ(std::string(out, format_int32(out, static_cast<int32_t>(static_cast<uint32_t>(u)))), ref);
        snprintf(ref, sizeof ref, "%u", static_cast<uint32_t>(u));
        ASSERT_EQ(std::string(out, format_uint32(out, static_cast<uint32_t>(u))), ref);
    }
}

TEST(NumberTextInteger, MatchesPrintfOnMillionsOfValues)
{
    // Every value below 10^7 (every lane pattern of the eight-digit blocks), then two million random
    // values of every length, signed and unsigned.
    char out[INT_TEXT_CAPACITY], ref[32];
    for (uint32_t v = 0; v < 10000000; v++) {
        snprintf(ref, sizeof ref, "%u", v);
        ASSERT_EQ(std::string(out, format_uint32(out, v)), ref);
    }
    std::mt19937_64 rng(101);
    for (int i = 0; i < 2000000; i++) {
        const uint64_t u = rng() >> (rng() % 64);
        snprintf(ref, sizeof ref, "%llu", static_cast<unsigned long long>(u));
        ASSERT_EQ(std::string(out, format_uint64(out, u)), ref);
        // The negation is done unsigned, where it is defined for the whole range. u = 5 gives -5,
        // and a u above 2^63 comes out as a positive int64_t.
        snprintf(ref, sizeof ref, "%lld", static_cast<long long>(0 - u));
        ASSERT_EQ(std::string(out, format_int64(out, static_cast<int64_t>(0 - u))), ref);
    }
}

TEST(NumberTextDouble, ShortDecimalsMatchTheRuleOnMillionsOfValues)
{
    // Decimals of 1 to 17 significant digits at magnitudes around the fast path's bounds (1E-8 and
    // 1E+15) and everywhere between, read by strtod as a decoder's peer wrote them, and sums like
    // 20.0 + k * 0.01 that land next to short decimals.
    std::mt19937_64 rng(202);
    std::vector<double> values;
    char text[64];
    for (int i = 0; i < 1500000; i++) {
        const int digits = 1 + static_cast<int>(rng() % 17);
        // m may have fewer digits than drawn, or be zero, which together with the minus sign gives
        // -0.
        uint64_t m = rng() % powers_of_ten_for_test(digits);
        // Subtracting the digit count ties the exponent to the magnitude of the value rather than
        // to the length of m. With three digits, m = 125 and a draw of 12, e is -3 and the text
        // "125E-3" reads as 0.125.
        const int e = static_cast<int>(rng() % 34) - 12 - digits;
        snprintf(text, sizeof text, "%s%lluE%d", rng() % 2 ? "-" : "", static_cast<unsigned long long>(m), e);
        values.push_back(strtod(text, nullptr));
    }
    for (int j = 0; j < 100000; j++) {
        // The sum carries the rounding errors of both the product and the addition, so it may miss
        // the double that the short decimal itself would read as. Such a value needs more digits
        // than its neighbour.
        values.push_back(20.0 + (j % 977) * 0.01);
        values.push_back(static_cast<double>(j) * 0.1);
        values.push_back(static_cast<double>(j) / 1000);
    }
    for (double v : values) {
        ASSERT_EQ(double_text(v, 14), reference_double(v, 14)) << std::hexfloat << v;
    }
    // The stride of 7 shares no factor with the three values added per round above, so this sample
    // still covers all three kinds.
    for (size_t i = 0; i < values.size(); i += 7) {
        for (int p : {1, 6, 15, 16}) {
            ASSERT_EQ(double_text(values[i], p), reference_double(values[i], p)) << std::hexfloat << values[i] << " precision " << p;
        }
    }
}

TEST(NumberTextInteger, AllBitsSet)
{
    char out[INT_TEXT_CAPACITY] = {};
    EXPECT_EQ(std::string(out, format_int32(out, static_cast<int32_t>(0xFFFFFFFFu))), "-1");
    EXPECT_EQ(std::string(out, format_uint32(out, 0xFFFFFFFFu)), "4294967295");
    EXPECT_EQ(std::string(out, format_int64(out, static_cast<int64_t>(UINT64_MAX))), "-1");
    EXPECT_EQ(std::string(out, format_uint64(out, UINT64_MAX)), "18446744073709551615");
    // INT64_MIN has no positive counterpart in int64_t, so its digits cannot come from a plain
    // signed negation.
    EXPECT_EQ(std::string(out, format_int64(out, INT64_MIN)), "-9223372036854775808");
}

TEST(NumberTextDoubleG, MatchesPrintfOnEdgeValuesAtEveryPrecision)
{
    for (double v : edge_doubles()) {
        // Precision 0 belongs in the range because "%G" treats it as 1.
        for (int p = 0; p <= 17; p++) {
            ASSERT_EQ(g_text(v, p), c_g(v, p)) << std::hexfloat << v << " precision " << p;
        }
        ASSERT_EQ(g_text(v, -1), c_g(v, 6)) << std::hexfloat << v;
    }
}

TEST(NumberTextDoubleG, MatchesPrintfOnRandomValuesAtEveryPrecision)
{
    for (double v : random_doubles(30000, 29)) {
        for (int p = 1; p <= 17; p++) {
            ASSERT_EQ(g_text(v, p), c_g(v, p)) << std::hexfloat << v << " precision " << p;
        }
    }
}

TEST(NumberTextDoubleG, MatchesPrintfAtLargePrecisions)
{
    std::vector<double> values = random_doubles(300, 31);
    for (double v : {0.1, 1e300, DBL_MAX, DBL_TRUE_MIN, 1e-5, 123.456, 1e22}) values.push_back(v);
    for (double v : values) {
        // From 767 digits on, the precision reaches the longest exact expansion of a double, so
        // the texts here are exact and no rounding is left.
        for (int p : {18, 20, 25, 40, 100, 400, 767, 800, 1100}) {
            ASSERT_EQ(g_text(v, p), c_g(v, p)) << std::hexfloat << v << " precision " << p;
        }
        // Beyond the largest effective precision the text does not change any more.
        ASSERT_EQ(g_text(v, 5000), c_g(v, 5000)) << std::hexfloat << v;
    }
}

TEST(NumberTextDoubleG, KnownTexts)
{
    EXPECT_EQ(g_text(0.1, 14), "0.1");
    // "%G" switches to the exponent form when the decimal exponent is below -4 or not below the
    // precision. Here 25 is at least 14. Further down, 1E+14 just crosses the upper limit, and
    // 0.0001 and 1E-05 lie on either side of the lower one.
    EXPECT_EQ(g_text(1e25, 14), "1E+25");
    EXPECT_EQ(g_text(1e-7, 14), "1E-07");
    EXPECT_EQ(g_text(-0.0, 14), "-0");
    EXPECT_EQ(g_text(INFINITY, 14), "INF");
    EXPECT_EQ(g_text(-INFINITY, 14), "-INF");
    EXPECT_EQ(g_text(std::numeric_limits<double>::quiet_NaN(), 14), "NAN");
    EXPECT_EQ(g_text(-std::numeric_limits<double>::quiet_NaN(), 14), "-NAN");
    EXPECT_EQ(g_text(100000, 14), "100000");
    EXPECT_EQ(g_text(1e14, 14), "1E+14");
    EXPECT_EQ(g_text(0.0001, 14), "0.0001");
    EXPECT_EQ(g_text(0.00001, 14), "1E-05");
    EXPECT_EQ(g_text(1234567, -1), "1.23457E+06");
    // Precision 0 acts as one digit, and 2.5 is an exact tie that rounds to the even digit 2.
    EXPECT_EQ(g_text(2.5, 0), "2");
}

TEST(NumberTextFloatF, MatchesPrintfTrimmed)
{
    // The values around 5e-7 sit at half of the last decimal that "%f" prints, where the text
    // turns from zero to 0.000001. 16777217 has no float of its own and becomes 16777216.
    std::vector<float> values = {0.0f, -0.0f, 1.5f, 2.0f, 100.0f, 0.1f, 1.0f / 128, 1.0f / 64, 0.5f, 1e-7f,
                                 5e-7f, 4.9999997e-7f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1e10f,
                                 16777216.0f, 16777217.0f, 0.0000005f, 999999.94f, INFINITY, -INFINITY,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 -std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 rng(37);
    for (int i = 0; i < 200000; i++) {
        // Raw bit patterns reach the whole float range, with infinities, NaN and subnormals among
        // them.
        values.push_back(from_bits32(rng()));
    }
    for (float v : values) {
        ASSERT_EQ(float_f_text(v), c_f_trimmed(v)) << std::hexfloat << v;
    }
}

TEST(NumberTextFloatF, KnownTexts)
{
    EXPECT_EQ(float_f_text(1.5f), "1.5");
    EXPECT_EQ(float_f_text(2.0f), "2");
    EXPECT_EQ(float_f_text(0.1f), "0.1");
    EXPECT_EQ(float_f_text(100.0f), "100");
    EXPECT_EQ(float_f_text(-0.0f), "-0");
    // This form prints the exact integer value, all 39 digits, instead of filling up with zeros
    // after the digits that identify the float.
    EXPECT_EQ(float_f_text(FLT_MAX), "340282346638528859811704183484516925440");
    EXPECT_EQ(float_f_text(-FLT_MAX), "-340282346638528859811704183484516925440");
    // The names are lower case as "%f" prints them, while the "%G" forms above give "INF" and
    // "NAN".
    EXPECT_EQ(float_f_text(INFINITY), "inf");
    EXPECT_EQ(float_f_text(-INFINITY), "-inf");
    EXPECT_EQ(float_f_text(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(float_f_text(-std::numeric_limits<float>::quiet_NaN()), "-nan");
    // 1/128 = 0.0078125 ties at the seventh decimal and rounds to even.
    EXPECT_EQ(float_f_text(1.0f / 128), "0.007812");
}

TEST(NumberTextDouble, KeepsTextsThatReadBack)
{
    EXPECT_EQ(double_text(0.1, 14), "0.1");
    EXPECT_EQ(double_text(1e25, 14), "1E+25");
    EXPECT_EQ(double_text(1e-7, 14), "1E-07");
    EXPECT_EQ(double_text(-0.0, 14), "-0");
    EXPECT_EQ(double_text(0.0, 14), "0");
    EXPECT_EQ(double_text(INFINITY, 14), "INF");
    EXPECT_EQ(double_text(-INFINITY, 14), "-INF");
    EXPECT_EQ(double_text(std::numeric_limits<double>::quiet_NaN(), 14), "NAN");
    EXPECT_EQ(double_text(-std::numeric_limits<double>::quiet_NaN(), 14), "-NAN");
    EXPECT_EQ(double_text(1.5, 14), "1.5");
    // The 17-digit text reads back, so it stays, even though "0.1" would read back too. Shortening
    // happens only after the requested form has failed.
    EXPECT_EQ(double_text(0.1, 17), "0.10000000000000001");
}

TEST(NumberTextDouble, ReplacesTextsThatDoNotReadBack)
{
    // At 14 digits the sum prints as "0.3", which reads as a different double. This one needs 17
    // digits.
    EXPECT_EQ(double_text(0.1 + 0.2, 14), "0.30000000000000004");
    EXPECT_EQ(double_text(1.0 / 3, 14), "0.3333333333333333");
    // Five digits give "1.2346E+08", which does not read back. The search succeeds at 12 digits,
    // and since the exponent 8 is below 12 the text also changes to the fixed form.
    EXPECT_EQ(double_text(123456789.123, 5), "123456789.123");
    EXPECT_EQ(double_text(1234567.0, -1), "1234567");
    EXPECT_EQ(double_text(DBL_MAX, 14), "1.7976931348623157E+308");
    EXPECT_EQ(double_text(DBL_MIN, 14), "2.2250738585072014E-308");
    // Every text near the smallest subnormal reads back to it.
    EXPECT_EQ(double_text(DBL_TRUE_MIN, 14), "4.9406564584125E-324");
    EXPECT_EQ(double_text(DBL_TRUE_MIN, 1), "5E-324");
    // The literal is 2^53 + 1, which lies halfway between two doubles and becomes 9007199254740992
    // before the formatter sees it.
    EXPECT_EQ(double_text(9007199254740993.0, 14), "9007199254740992");
    // A power of two can read back from a text shorter than the precision asks for: 2^149 has a
    // 14-digit text that reads back while its correctly rounded 16-digit text does not.
    const double p149 = std::ldexp(1.0, 149);
    // 2^149 is about 7.1362384635297994E+44. Rounded to 16 digits it lands 4.05E+28 below, just
    // past the midpoint to the lower neighbour at 3.96E+28. Rounded to 14 digits it lands 5.95E+28
    // above, still within the midpoint at 7.9E+28 on that side, where doubles lie twice as far
    // apart.
    EXPECT_FALSE(c_reads_back(c_g(p149, 16), p149));
    EXPECT_EQ(double_text(p149, 16), c_g(p149, 14));
}

TEST(NumberTextDouble, FollowsTheRuleOnEdgeValues)
{
    for (double v : edge_doubles()) {
        for (long long p : {-1LL, 0LL, 1LL, 2LL, 3LL, 5LL, 6LL, 10LL, 14LL, 15LL, 16LL, 17LL, 18LL, 30LL}) {
            const std::string text = double_text(v, p);
            ASSERT_EQ(text, reference_double(v, p)) << std::hexfloat << v << " precision " << p;
        }
    }
}

TEST(NumberTextDouble, FollowsTheRuleOnRandomValues)
{
    for (double v : random_doubles(6000, 41)) {
        for (int p = 1; p <= 17; p++) {
            const std::string text = double_text(v, p);
            ASSERT_EQ(text, reference_double(v, p)) << std::hexfloat << v << " precision " << p;
            // Reading back is checked separately from the comparison with the reference. NaN and
            // infinity are left out because the rule does not ask it of them.
            if (std::isfinite(v)) {
                ASSERT_TRUE(c_reads_back(text, v)) << text;
            }
        }
    }
}

TEST(NumberTextDouble, ShortestDigitsLaidOutMatchTheRuleAtTiesAndBinaryFractions)
{
    // Values exactly halfway between the two shortest candidate texts (k + 1/4 has 18 digits where
    // 17 are the shortest that read back), and binary fractions of every magnitude, whose exact decimal
    // expansions end in 5: where the shortest text and printf's rounding could part.
    std::mt19937_64 rng(77);
    std::vector<double> values;
    for (int i = 0; i < 500; i++) {
        // k lies between 2^50 and 2^51, where doubles are 0.25 apart, so adding 0.25 or 0.75 is
        // exact. With k = 1125899906842624 the value ends in .25, exactly halfway between the
        // 17-digit texts ending in .2 and .3.
        const double k = std::ldexp(1.0, 50) + static_cast<double>(rng() % (1ull << 50));
        values.push_back(k + 0.25);
        values.push_back(k + 0.75);
        values.push_back(-(k + 0.25));
    }
    for (int i = 0; i < 6000; i++) {
        const double m = static_cast<double>(rng() >> 11);
        // m has at most 53 bits, so scaling it by a power of two in this range is exact. The
        // results stay below a bound that varies from 2^-80 to 2^80.
        values.push_back(std::ldexp(m, static_cast<int>(rng() % 161) - 80 - 53));
    }
    for (double v : values) {
        // Precision 17 is left out because a correctly rounded 17-digit text reads back and the
        // replacement would not be reached.
        for (int p = 1; p <= 16; p++) {
            ASSERT_EQ(double_text(v, p), reference_double(v, p)) << std::hexfloat << v << " precision " << p;
        }
    }
}

// For powers of two above the smallest normal double, the neighbour below is half as far away as
// the one above. The interval of texts that read back is therefore lopsided, which breaks
// shortcuts that assume equal distances.
TEST(NumberTextDouble, EveryPowerOfTwoAtEveryPrecision)
{
    for (int e = -1074; e <= 1023; e++) {
        const double v = std::ldexp(1.0, e);
        for (int p = 1; p <= 17; p++) {
            ASSERT_EQ(double_text(v, p), reference_double(v, p)) << "2^" << e << " precision " << p;
        }
    }
}

TEST(NumberTextFloat, KeepsTextsThatReadBack)
{
    EXPECT_EQ(float_text(1.5f), "1.5");
    EXPECT_EQ(float_text(2.0f), "2");
    EXPECT_EQ(float_text(0.1f), "0.1");
    EXPECT_EQ(float_text(100.0f), "100");
    EXPECT_EQ(float_text(-0.0f), "-0");
    EXPECT_EQ(float_text(0.0f), "0");
    // The long text reads back, so it is kept although nine digits in the exponent form would be
    // enough.
    EXPECT_EQ(float_text(FLT_MAX), "340282346638528859811704183484516925440");
    EXPECT_EQ(float_text(INFINITY), "inf");
    EXPECT_EQ(float_text(-INFINITY), "-inf");
    EXPECT_EQ(float_text(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(float_text(-std::numeric_limits<float>::quiet_NaN()), "-nan");
}

TEST(NumberTextFloat, ReplacesTextsThatDoNotReadBack)
{
    EXPECT_EQ(float_text(1e-7f), "1E-07");
    EXPECT_EQ(float_text(1.2345678f), "1.2345678");
    // The value is about 1.4E-45, but 1E-45 is still nearer to it than to zero, so one digit
    // suffices.
    EXPECT_EQ(float_text(FLT_TRUE_MIN), "1E-45");
    EXPECT_EQ(float_text(FLT_MIN), "1.1754944E-38");
    // The "%f" text reads back here, so the fixed form stays where "%G" would have printed
    // "3E-06". At 3.0e-7 the "%f" text is "0" and the fallback takes over.
    EXPECT_EQ(float_text(3.0e-6f), "0.000003");
    EXPECT_EQ(float_text(3.0e-7f), "3E-07");
    EXPECT_EQ(float_text(16777216.0f), "16777216");
    EXPECT_EQ(float_text(0.33333334f), "0.33333334");
    // Read as a double and narrowed, 7 digits suffice for this float although strtof needs 8.
    const float tricky = from_bits32(0x15AE43FEu);
    EXPECT_EQ(float_text(tricky), "7.038531E-26");
    EXPECT_EQ(float_text(-tricky), "-7.038531E-26");
    // The reference has to agree on this float as well, otherwise the randomized comparison would
    // enforce a different rule.
    EXPECT_EQ(reference_float(tricky), "7.038531E-26");
}

TEST(NumberTextFloat, FollowsTheRuleOnRandomAndEdgeValues)
{
    std::vector<float> values = {FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 1.0f / 128, 0.1f, 1e-6f, 5e-7f, 1e7f,
                                 8388607.5f, 8388608.0f, 0.999999f, 0.9999999f, 1.0000001f};
    // The range covers the finite powers of two of a float, subnormals included. The lower
    // neighbour of 2^-149 is zero.
    for (int e = -149; e <= 127; e++) {
        const float p = std::ldexp(1.0f, e);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0f));
        values.push_back(std::nextafter(p, INFINITY));
    }
    std::mt19937 rng(43);
    for (int i = 0; i < 40000; i++) {
        values.push_back(from_bits32(rng()));
        // Floats of everyday magnitude, most of which need the "%.*G" replacement.
        values.push_back(static_cast<float>(rng() % 100000) / static_cast<float>(1 + rng() % 1000));
    }
    for (float v : values) {
        const std::string text = float_text(v);
        ASSERT_EQ(text, reference_float(v)) << std::hexfloat << v;
        if (std::isfinite(v)) {
            ASSERT_TRUE(c_reads_back(text, v)) << text;
        }
    }
}

TEST(NumberTextPackedFloat, PrintsTheWidenedValueInTheDoubleForm)
{
    EXPECT_EQ(float_g_text(1.5f, 14), "1.5");
    // The widened value is 0.100000001490116..., and its 14-digit text narrows back to 0.1f. It is
    // kept as it is, even though "0.1" would restore the same float.
    EXPECT_EQ(float_g_text(0.1f, 14), "0.10000000149012");
    EXPECT_EQ(float_g_text(1e-7f, 14), "1.0000000116861E-07");
    EXPECT_EQ(float_g_text(FLT_MAX, 14), "3.4028234663853E+38");
    EXPECT_EQ(float_g_text(INFINITY, 14), "INF");
    EXPECT_EQ(float_g_text(-std::numeric_limits<float>::quiet_NaN(), 14), "-NAN");
    // At a small precision the text grows until it reads back as the same float.
    EXPECT_EQ(float_g_text(1.2345678f, 3), "1.2345678");
    EXPECT_EQ(float_g_text(0.1f, 3), "0.1");
}

TEST(NumberTextPackedFloat, FollowsTheRule)
{
    std::mt19937 rng(47);
    for (int i = 0; i < 20000; i++) {
        // Odd rounds take raw bit patterns. Even rounds take multiples of 1/1024, which a float
        // holds exactly because the numerator stays below 2^20.
        const float v = i % 2 ? from_bits32(rng()) : static_cast<float>(rng() % 1000000) / 1024.0f;
        for (long long p : {-1LL, 1LL, 2LL, 4LL, 6LL, 8LL, 9LL, 14LL, 17LL}) {
            const std::string text = float_g_text(v, p);
            ASSERT_EQ(text, reference_float_g(v, p)) << std::hexfloat << v << " precision " << p;
        }
        // At the default precision of 14 the double form always reads back as the same float.
        ASSERT_EQ(float_g_text(v, 14), c_g(v, 14));
    }
}

TEST(NumberTextCapacity, TextsFitTheirBuffers)
{
    EXPECT_EQ(effective_precision(-1), 6);
    EXPECT_EQ(effective_precision(0), 1);
    EXPECT_EQ(effective_precision(14), 14);
    EXPECT_EQ(effective_precision(1LL << 40), MAX_EFFECTIVE_PRECISION);
    // Negative values add the sign. The list includes three-digit exponents as well as
    // -0.000123..., whose fixed form spends "-0.000" ahead of its first significant digit.
    for (double v : {-DBL_MAX, -DBL_TRUE_MIN, -1e-5, -0.000123456789012345678, -1.0 / 3}) {
        for (long long p : {-1LL, 1LL, 5LL, 17LL, 100LL, 1100LL}) {
            EXPECT_LE(c_g(v, c_precision(p)).size(), double_text_capacity(p)) << v << " " << p;
            // The fallback can be much longer than the requested precision suggests: -DBL_MAX at
            // precision 1 ends up with 17 digits, a sign, a point and "E+308". The capacity has to
            // allow for that at small precisions too.
            EXPECT_LE(reference_double(v, p).size(), double_text_capacity(p)) << v << " " << p;
        }
    }
    // The trimmed text has 40 characters, a sign and 39 digits. The 7 stands for the ".000000"
    // that "%f" writes before trimming, and the strict comparison leaves room for one more byte.
    EXPECT_LT(c_f_trimmed(-FLT_MAX).size() + 7, FLOAT_TEXT_CAPACITY);
}

// Every float, each through all three float forms against the rule searched from precision 1 (with the
// formatter and reader of <charconv>, which the tests above hold to the C library). Takes minutes on
// all cores; run with --gtest_also_run_disabled_tests --gtest_filter='*Exhaustive*'.
TEST(FloatTextExhaustive, DISABLED_EveryFloatUsesItsSmallestPrecision)
{
    // The workers only count mismatches in this shared atomic, and the single expectation runs on
    // the main thread after they have finished.
    std::atomic<uint64_t> failures{0};
    // Precisions 1 to 8 are tried, and 9 is returned untested because nine digits identify a
    // float. The lambda overwrites out, so it may only run before the formatter under test writes
    // its result there.
    auto smallest = [](float v, char *out) {
        for (int q = 1; q < 9; q++) {
            size_t len = format_double_g(out, v, q);
            if (detail::reads_back(out, len, v)) return q;
        }
        return 9;
    };
    auto work = [&](uint64_t lo, uint64_t hi) {
        char out[64], expected[64];
        // The counter is 64 bits wide because the last range ends at 2^32, which a 32-bit counter
        // could never reach.
        for (uint64_t u = lo; u < hi; u++) {
            const float v = from_bits32(static_cast<uint32_t>(u));
            if (!std::isfinite(v)) continue;
            size_t len = format_float_f(expected, v);
            // Zero keeps its text without the read-back check.
            if (v != 0 && !detail::reads_back(expected, len, v)) {
                len = format_double_g(expected, v, smallest(v, out));
            }
            const size_t got = format_float(out, v);
            if (got != len || memcmp(out, expected, len) != 0) failures++;
            // The packed form at precision 6 (the setting -1) falls back the same way.
            len = format_double_g(expected, v, 6);
            if (!detail::reads_back(expected, len, v)) {
                len = format_double_g(expected, v, smallest(v, out));
            }
            const size_t got_g = format_float_g(out, v, -1);
            if (got_g != len || memcmp(out, expected, len) != 0) failures++;
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, and a thread count of 0 would
    // divide by zero or test nothing.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    const uint64_t total = uint64_t{1} << 32;
    for (unsigned i = 0; i < threads; i++) {
        // Neighbouring ranges share a bound computed by the same formula, so there is no gap or
        // overlap even when the division is uneven. Three threads split at 1431655765 and
        // 2863311530, and the last range ends exactly at 2^32.
        pool.emplace_back(work, total * i / threads, total * (i + 1) / threads);
    }
    // The threads hold references to the local counter and lambdas, so they must be joined before
    // the counter is read and before the function returns.
    for (auto &t : pool) t.join();
    EXPECT_EQ(failures.load(), 0u);
}
