// Readings of strings as numbers: decimal as strtoll reads it, unsigned 64-bit with a base prefix as
// strtoull(..., 0) reads it, and the texts of infinities and NaN.
#include "codec/text_parse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace korvel::text;

namespace {

// The optional flag is passed straight on, so a test can also call the reader with a null pointer
// for it.
int64_t decimal(const std::string &s, bool *over = nullptr) { return read_decimal_int64(s.data(), s.size(), over); }

uint64_t prefixed(const std::string &s, bool *over)
{
    return read_uint64_prefixed(s.data(), s.size(), over);
}

// Strings built from the characters that matter to these readers, with long digit runs now and then.
std::string random_numberish(std::mt19937_64 &rng)
{
    // NUL is part of the alphabet. It ends the number for strtoll, which sees the string through
    // c_str(), and must end it for these readers too, although they are given the full length.
    static const std::string alphabet = std::string(" \t\n\v\f\r+-0123456789xXabcdefABCDEFgGz.", 37) + '\0';
    std::string s;
    const int n = static_cast<int>(rng() % 8);
    for (int i = 0; i < n; i++) {
        s += alphabet[rng() % alphabet.size()];
    }
    if (rng() % 3 == 0) {
        s += (rng() % 2 ? "-" : "");
        // A third of the runs start with "0x", a third with "0" and a third with neither, so the
        // three bases of the prefixed reader all occur.
        s += (rng() % 3 == 0 ? "0x" : rng() % 2 ? "0" : "");
        const int digits = static_cast<int>(rng() % 25);
        for (int i = 0; i < digits; i++) {
            // About half of the draws are limited to decimal digits. With up to 24 digits, a run
            // can exceed the 19 digits of an int64_t or the 16 hex digits of a uint64_t.
            s += "0123456789abcdef"[rng() % (rng() % 2 ? 10 : 16)];
        }
    }
    const int tail = static_cast<int>(rng() % 3);
    for (int i = 0; i < tail; i++) {
        s += alphabet[rng() % alphabet.size()];
    }
    return s;
}

}  // namespace

TEST(TextParseDecimal, ReadsLeadingNumber)
{
    // In base 10 a prefix has no meaning: "0x1A" stops at the x and gives 0, and "017" is 17. Long
    // runs of leading zeros do not count as overflow. The last literal is split because "\034"
    // would be read as a single octal escape.
    const std::vector<std::pair<std::string, int64_t>> table = {
        {"", 0}, {"0", 0}, {"5", 5}, {"-5", -5}, {"+5", 5}, {"  \t\n\v\f\r42", 42}, {"42abc", 42},
        {"4 2", 4}, {"abc", 0}, {"-", 0}, {"+-1", 0}, {"--1", 0}, {" - 1", 0}, {"0x1A", 0}, {"017", 17},
        {"1.9", 1}, {"1e3", 1}, {"5000000000", 5000000000}, {"-2147483649", -2147483649LL},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
        {"000000000000000000000000000009", 9}, {std::string("12\0" "34", 5), 12},
    };
    for (const auto &[text, value] : table) {
        // The flag starts out true, so the check below fails unless the reader clears it on
        // success.
        bool over = true;
        EXPECT_EQ(decimal(text, &over), value) << testing::PrintToString(text);
        EXPECT_FALSE(over) << testing::PrintToString(text);
    }
}

TEST(TextParseDecimal, SaturatesBeyondTheRange)
{
    bool over = false;
    // 9223372036854775808 is one above INT64_MAX and saturates. The same digits with a minus sign
    // are exactly INT64_MIN, which the table above accepts without the flag.
    EXPECT_EQ(decimal("9223372036854775808", &over), INT64_MAX);
    EXPECT_TRUE(over);
    EXPECT_EQ(decimal("-9223372036854775809", &over), INT64_MIN);
    EXPECT_TRUE(over);
    EXPECT_EQ(decimal("99999999999999999999999999999999x", &over), INT64_MAX);
    EXPECT_TRUE(over);
    EXPECT_EQ(decimal("1"), 1);  // the flag is optional
}

TEST(TextParseDecimal, AgreesWithStrtollOnRandomInput)
{
    std::mt19937_64 rng(17);
    for (int i = 0; i < 200000; i++) {
        const std::string s = random_numberish(rng);
        // strtoll sets errno on failure but does not clear it on success, so a stale ERANGE would
        // count as an overflow.
        errno = 0;
        const long long expected = strtoll(s.c_str(), nullptr, 10);
        const bool expected_over = errno == ERANGE;
        // Starting from the opposite of the expected answer shows that the reader writes the flag
        // in both cases.
        bool over = !expected_over;
        ASSERT_EQ(decimal(s, &over), expected) << testing::PrintToString(s);
        ASSERT_EQ(over, expected_over) << testing::PrintToString(s);
    }
}

TEST(TextParsePrefixed, ChoosesTheBaseByPrefix)
{
    // A leading 0 selects octal, so "08" stops at the 8 and gives 0, and "019" gives 1. "0x"
    // without a hex digit behind it reads as the zero alone. A minus sign negates modulo 2^64:
    // "-1" becomes UINT64_MAX and "-18446744073709551615" becomes 1, neither of them out of range.
    const std::vector<std::pair<std::string, uint64_t>> table = {
        {"", 0}, {"0", 0}, {"10", 10}, {"0x10", 16}, {"0X1f", 31}, {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
        {"010", 8}, {"0777", 511}, {"08", 0}, {"019", 1}, {"0x", 0}, {"0xg", 0}, {"  +0x10", 16},
        {"-1", UINT64_MAX}, {"-0x10", static_cast<uint64_t>(-16)}, {"-18446744073709551615", 1},
        {"18446744073709551615", UINT64_MAX}, {"12abc", 12}, {"abc", 0}, {" \n7", 7}, {"- 7", 0},
        {"0x 1", 0}, {"1 2", 1}, {std::string("7\0" "7", 3), 7},
    };
    for (const auto &[text, value] : table) {
        bool over = true;
        EXPECT_EQ(prefixed(text, &over), value) << testing::PrintToString(text);
        EXPECT_FALSE(over) << testing::PrintToString(text);
    }
}

TEST(TextParsePrefixed, SaturatesWithTheOutOfRangeFlag)
{
    // These texts are at or beyond 2^64 in decimal, hex and octal. On overflow the sign no longer
    // matters: the negative text also gives UINT64_MAX rather than a negated value.
    const std::vector<std::string> table = {
        "18446744073709551616", "-18446744073709551616", "0x10000000000000000", "02000000000000000000000",
        "99999999999999999999999999",
    };
    for (const auto &text : table) {
        bool over = false;
        EXPECT_EQ(prefixed(text, &over), UINT64_MAX) << text;
        EXPECT_TRUE(over) << text;
    }
    bool over = false;
    // This is 2^64 - 1 in octal, the largest value that fits. Its result equals the saturated one,
    // so only the flag tells the two apart.
    EXPECT_EQ(prefixed("01777777777777777777777", &over), UINT64_MAX);
    EXPECT_FALSE(over);
}

TEST(TextParsePrefixed, AgreesWithStrtoullOnRandomInput)
{
    std::mt19937_64 rng(19);
    for (int i = 0; i < 200000; i++) {
        const std::string s = random_numberish(rng);
        errno = 0;
        // Base 0 lets strtoull choose the base from the prefix, the behaviour the reader has to
        // match.
        const unsigned long long expected = strtoull(s.c_str(), nullptr, 0);
        const bool expected_over = errno == ERANGE;
        bool over = !expected_over;
        ASSERT_EQ(prefixed(s, &over), expected) << testing::PrintToString(s);
        ASSERT_EQ(over, expected_over) << testing::PrintToString(s);
    }
}

TEST(TextParse, ReadsOnlyTheGivenLength)
{
    // The strings handed over are not NUL-terminated: digits behind the length do not count.
    const std::string s = "123456789";
    EXPECT_EQ(read_decimal_int64(s.data(), 3), 123);
    bool over;
    EXPECT_EQ(read_uint64_prefixed(s.data(), 4, &over), 1234u);
    const std::string hex = "0x1234";
    // The given lengths cut the text to "0", "0x" and "0x1". The reader must not look past the end
    // to decide whether a hex digit follows the prefix.
    EXPECT_EQ(read_uint64_prefixed(hex.data(), 1, &over), 0u);
    EXPECT_EQ(read_uint64_prefixed(hex.data(), 2, &over), 0u);
    EXPECT_EQ(read_uint64_prefixed(hex.data(), 3, &over), 1u);
    EXPECT_EQ(read_decimal_int64(s.data(), 0), 0);
    double d = 1;
    // Five characters give "infin", which is neither of the accepted spellings, while three give
    // the complete "inf".
    EXPECT_FALSE(read_special_double("infinity", 5, &d));
    EXPECT_TRUE(read_special_double("infinity", 3, &d));
    EXPECT_TRUE(std::isinf(d));
}

TEST(TextParseSpecial, RecognisesInfinitiesAndNan)
{
    // Case does not matter, one sign is allowed, and whitespace may stand on both sides of the
    // word.
    const std::vector<std::pair<std::string, double>> table = {
        {"INF", INFINITY}, {"inf", INFINITY}, {"Inf", INFINITY}, {"+INF", INFINITY}, {"-INF", -INFINITY},
        {"-inf", -INFINITY}, {"infinity", INFINITY}, {"-Infinity", -INFINITY}, {" \t-INF", -INFINITY},
        {"INF\n", INFINITY}, {"  inf  ", INFINITY},
    };
    for (const auto &[text, value] : table) {
        double d = 0;
        ASSERT_TRUE(read_special_double(text.data(), text.size(), &d)) << text;
        EXPECT_EQ(d, value) << text;
    }
    // The flag is the expected sign bit. It has to be checked by signbit, because a NaN compares
    // unequal to everything, itself included.
    const std::vector<std::pair<std::string, bool>> nans = {
        {"NAN", false}, {"nan", false}, {"NaN", false}, {"+nan", false}, {"-NAN", true}, {"-nan", true},
        {" -nan ", true},
    };
    for (const auto &[text, negative] : nans) {
        double d = 0;
        ASSERT_TRUE(read_special_double(text.data(), text.size(), &d)) << text;
        EXPECT_TRUE(std::isnan(d)) << text;
        EXPECT_EQ(std::signbit(d), negative) << text;
        // The quiet NaN the C library reads for these texts.
        const double c = strtod(text.c_str(), nullptr);
        // Comparing the bits also covers the payload, which isnan and signbit do not look at.
        uint64_t a, b;
        memcpy(&a, &d, 8);
        memcpy(&b, &c, 8);
        EXPECT_EQ(a, b) << text;
    }
}

TEST(TextParseSpecial, LeavesOtherTextsAlone)
{
    // The whole text has to match, so longer words, cut-off words and doubled signs are refused.
    // "nan(1)" is refused as well, although strtod accepts it, and ordinary numbers are not
    // handled by this reader. The explicit lengths keep the NUL bytes in the last two entries.
    const std::vector<std::string> table = {
        "", " ", "1", "1.5", "IN", "INFO", "infinit", "infinityy", "information", "na", "nanx", "nan(1)",
        "--inf", "+-inf", "- inf", "1inf", "in f", "0x1p3", std::string("inf\0", 4), std::string("\0inf", 4),
    };
    for (const auto &text : table) {
        // The starting value shows that a refused text leaves the output untouched.
        double d = 42;
        EXPECT_FALSE(read_special_double(text.data(), text.size(), &d)) << testing::PrintToString(text);
        EXPECT_EQ(d, 42);
    }
}
