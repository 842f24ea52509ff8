// Unit tests of the engine-free texts of the JSON mapping (json/json_text.h).
#include "json/json_text.h"

#include <gtest/gtest.h>
#include <string>

using namespace korvel::json;

namespace {

// base64_length must give the exact size of the encoded text: a '?' left at the end shows that the
// encoder wrote less than was announced.
std::string b64(const std::string &in)
{
    std::string out(base64_length(in.size()), '?');
    base64_encode(reinterpret_cast<const unsigned char *>(in.data()), in.size(), &out[0]);
    return out;
}

// The decoded bytes, or "<invalid>".
std::string unb64(const std::string &in)
{
    // The input length is always enough room, because four characters decode to at most three
    // bytes.
    std::string out(in.size(), '\0');
    long n = base64_decode(in.data(), in.size(), reinterpret_cast<unsigned char *>(&out[0]));
    // Only a negative result means refusal; 0 is the valid length of an empty text.
    return n < 0 ? "<invalid>" : out.substr(0, static_cast<size_t>(n));
}

std::string ts(int64_t s, int32_t n)
{
    // The formatter returns the length of the text, which is used here so that nothing depends on
    // a terminating NUL.
    char buf[TIME_TEXT_CAPACITY];
    return std::string(buf, format_timestamp(buf, s, n));
}

std::string dur(int64_t s, int32_t n)
{
    char buf[TIME_TEXT_CAPACITY];
    return std::string(buf, format_duration(buf, s, n));
}

}  // namespace

TEST(JsonBase64, EncodesWithPadding)
{
    EXPECT_EQ(b64(""), "");
    EXPECT_EQ(b64("f"), "Zg==");
    EXPECT_EQ(b64("fo"), "Zm8=");
    EXPECT_EQ(b64("foo"), "Zm9v");
    // These 24 bits split into the values 62, 63, 62, 63, so the text consists of the two
    // characters in which the base64 alphabets differ.
    EXPECT_EQ(b64(std::string("\xfb\xff\xbf", 3)), "+/+/");
}

TEST(JsonBase64, DecodesBothAlphabetsWithOrWithoutPadding)
{
    EXPECT_EQ(unb64("Zg=="), "f");
    EXPECT_EQ(unb64("Zg"), "f");
    EXPECT_EQ(unb64("Zm8="), "fo");
    EXPECT_EQ(unb64("Zm8"), "fo");
    EXPECT_EQ(unb64("+/+/"), std::string("\xfb\xff\xbf", 3));
    EXPECT_EQ(unb64("-_-_"), std::string("\xfb\xff\xbf", 3));
    EXPECT_EQ(unb64(""), "");
}

TEST(JsonBase64, RefusesMalformedText)
{
    // A single leftover character, as in "Z" or "Zm9vZ", carries six bits and cannot form a byte.
    // Padding may stand only at the end and only up to a multiple of four characters, and white
    // space is not skipped.
    for (const char *bad : {"Zg===", "Z", "Zm9vZ", "Zg=a", "Z=g=", "+_", "Zm 9v", "Zm9v\n", "=", "=="}) {
        EXPECT_EQ(unb64(bad), "<invalid>") << bad;
    }
}

TEST(JsonNames, LowerCamelCase)
{
    // Underscores are dropped and the next character is put in upper case, also at the start of
    // the name ("_foo" gives "Foo"). Other letters keep their case, so "FOO_BAR" becomes "FOOBAR"
    // and not "fooBar".
    const std::pair<const char *, const char *> cases[] = {
        {"foo_bar", "fooBar"}, {"foo__bar", "fooBar"}, {"_foo", "Foo"}, {"foo_", "foo"},
        {"foo_1", "foo1"}, {"fooBar", "fooBar"}, {"FOO_BAR", "FOOBAR"}, {"a_b_c", "aBC"},
    };
    for (const auto &c : cases) {
        char buf[32];
        EXPECT_EQ(std::string(buf, json_name_of(c.first, strlen(c.first), buf)), c.second) << c.first;
    }
}

TEST(JsonNumbers, ShortestTexts)
{
    // Size alone does not decide on an exponent: 1e16 gets one, while the larger 22-digit value is
    // written in full. 9007199254740993 is 2^53 + 1, which a double cannot hold, so it has already
    // been rounded to ...992 before formatting.
    const std::pair<double, const char *> cases[] = {
        {0.1, "0.1"}, {100, "100"}, {1e25, "1e+25"}, {5e-324, "5e-324"}, {123456789012345.0, "123456789012345"},
        {-1719156028258604285952.0, "-1719156028258604285952"}, {9007199254740993.0, "9007199254740992"},
        {1e16, "1e+16"},
    };
    for (const auto &c : cases) {
        char buf[SHORTEST_CAPACITY];
        EXPECT_EQ(std::string(buf, shortest_double(buf, c.first)), c.second) << c.second;
    }
    char buf[SHORTEST_CAPACITY];
    EXPECT_EQ(std::string(buf, shortest_float(buf, 83031121920.0f)), "8.303112e+10");
    // 0.1f widened to double is about 0.10000000149, so the digits must be the shortest that
    // identify the float, not the double.
    EXPECT_EQ(std::string(buf, shortest_float(buf, 0.1f)), "0.1");
}

TEST(JsonTimestamp, FormatsWithZeroThreeSixOrNineDigits)
{
    EXPECT_EQ(ts(0, 0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(ts(63108020, 21000000), "1972-01-01T10:00:20.021Z");
    EXPECT_EQ(ts(1, 1000), "1970-01-01T00:00:01.000001Z");
    // Nanoseconds count forward even before 1970: one second back plus one nanosecond is
    // 23:59:59.000000001.
    EXPECT_EQ(ts(-1, 1), "1969-12-31T23:59:59.000000001Z");
    EXPECT_EQ(ts(TIMESTAMP_MIN_SECONDS, 0), "0001-01-01T00:00:00Z");
    EXPECT_EQ(ts(TIMESTAMP_MAX_SECONDS, 999999999), "9999-12-31T23:59:59.999999999Z");
    // 2000 is a leap year because it is divisible by 400; the refused 1900-02-29 below covers the
    // opposite century case.
    EXPECT_EQ(ts(951782400, 0), "2000-02-29T00:00:00Z");
}

TEST(JsonTimestamp, ParsesOffsetsAndFractions)
{
    int64_t s;
    int32_t n;
    ASSERT_TRUE(parse_timestamp("1972-01-01T10:00:20.021Z", 24, &s, &n));
    EXPECT_EQ(s, 63108020);
    EXPECT_EQ(n, 21000000);
    // The offset is subtracted to get UTC, so 01:00 at +01:00 is second 0, and midnight at -00:30
    // below is second 1800.
    ASSERT_TRUE(parse_timestamp("1970-01-01T01:00:00+01:00", 25, &s, &n));
    EXPECT_EQ(s, 0);
    ASSERT_TRUE(parse_timestamp("1970-01-01T00:00:00.5-00:30", 27, &s, &n));
    EXPECT_EQ(s, 1800);
    EXPECT_EQ(n, 500000000);
    ASSERT_TRUE(parse_timestamp("9999-12-31T23:59:59.999999999Z", 30, &s, &n));
    EXPECT_EQ(s, TIMESTAMP_MAX_SECONDS);
}

TEST(JsonTimestamp, RefusesMalformedAndOutOfRange)
{
    // The range applies to the instant after the offset is taken off: 0001-01-01T00:00:00+00:01
    // has valid fields but lies one minute before the minimum, and the -00:01 case lies past the
    // maximum. A fraction needs one to nine digits.
    for (const char *bad : {"1970-01-01T00:00:00", "1970-01-01 00:00:00Z", "1970-13-01T00:00:00Z",
                            "1970-02-30T00:00:00Z", "1900-02-29T00:00:00Z", "0000-12-31T23:59:59Z",
                            "0001-01-01T00:00:00+00:01", "9999-12-31T23:59:59-00:01", "1970-01-01T24:00:00Z",
                            "1970-01-01T00:00:00.Z", "1970-01-01T00:00:00.1234567890Z", "1970-01-01T00:00:00Zx",
                            "70-01-01T00:00:00Z", ""}) {
        int64_t s;
        int32_t n;
        EXPECT_FALSE(parse_timestamp(bad, strlen(bad), &s, &n)) << bad;
    }
}

TEST(JsonDuration, FormatsAndParses)
{
    EXPECT_EQ(dur(1, 500000000), "1.500s");
    // With zero seconds only the nanoseconds carry the sign, so the minus must come from them;
    // parsing "-0.25s" below returns it the same way, as 0 and -250000000.
    EXPECT_EQ(dur(0, -1000), "-0.000001s");
    EXPECT_EQ(dur(-3, 0), "-3s");
    EXPECT_EQ(dur(DURATION_MAX_SECONDS, 999999999), "315576000000.999999999s");
    int64_t s;
    int32_t n;
    ASSERT_TRUE(parse_duration("1.5s", 4, &s, &n));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(n, 500000000);
    ASSERT_TRUE(parse_duration("-0.25s", 6, &s, &n));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(n, -250000000);
    // 315576000001 is one second above the maximum. Also refused are a missing unit, a leading
    // plus, a point without digits after it and a tenth fraction digit.
    for (const char *bad : {"1", "s", "-s", "1.s", "1.5", "315576000001s", "+1s", "1.0000000001s", "1 s"}) {
        EXPECT_FALSE(parse_duration(bad, strlen(bad), &s, &n)) << bad;
    }
}

namespace {

// The widened text of s.
std::string widen(const std::string &s)
{
    // Each widened literal gains the two characters ".0". The count and the widening must agree on
    // which literals qualify, or the text would keep a '?' or run past its end.
    std::string out(s.size() + 2 * count_big_integers(s.data(), s.size()), '?');
    widen_big_integers(s.data(), s.size(), &out[0]);
    return out;
}

}  // namespace

// Integers outside the 64-bit ranges, above 2^64 - 1 or below -2^63, get ".0" appended. Length
// alone cannot decide this: 18446744073709551615 and 18446744073709551616 both have 20 digits, and
// only the second is widened.
TEST(JsonText, BigIntegerLiteralsWidened)
{
    // Literals that already have a fraction or an exponent stay as they are, as do digits inside
    // strings, where an escaped quote does not end the string and an unterminated one runs to the
    // end of the text. Digits that follow a letter or a decimal point do not start a literal.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"{\"a\":18446744073709551615}", "{\"a\":18446744073709551615}"},
        {"{\"a\":18446744073709551616}", "{\"a\":18446744073709551616.0}"},
        {"[-9223372036854775808,-9223372036854775809]", "[-9223372036854775808,-9223372036854775809.0]"},
        {"[100000000000000000000, 18446744073709552000]", "[100000000000000000000.0, 18446744073709552000.0]"},
        {"[99999999999999999999]", "[99999999999999999999.0]"},
        {"[18446744073709551616.5,18446744073709551616e1,18446744073709551616E1]",
         "[18446744073709551616.5,18446744073709551616e1,18446744073709551616E1]"},
        {"{\"18446744073709551616\":\"x 18446744073709551616 \\\" 18446744073709551616\"}",
         "{\"18446744073709551616\":\"x 18446744073709551616 \\\" 18446744073709551616\"}"},
        {"[1.18446744073709551616,x18446744073709551616]", "[1.18446744073709551616,x18446744073709551616]"},
        {"18446744073709551616", "18446744073709551616.0"},
        {"\"unterminated 18446744073709551616", "\"unterminated 18446744073709551616"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(widen(c.in), c.out) << c.in;
    }
}
