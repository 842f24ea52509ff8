// The UTF-8 check of string fields: the table of accepted sequences, the refused control characters,
// and the eight-byte fast path against a plain code-point decoder.
#include "codec/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using korvel::utf8_is_valid;

namespace {

bool valid(const std::string &s) { return utf8_is_valid(s.data(), s.size()); }

// An independent reading of the same rule: decode code points by their bit layout and refuse the
// forms the standard forbids (overlong, surrogates, above U+10FFFF) and the refused control characters.
bool reference_valid(const uint8_t *p, size_t len)
{
    size_t i = 0;
    while (i < len) {
        const uint8_t c = p[i];
        uint32_t cp;
        size_t n;
        if (c < 0x80) {
            cp = c;
            n = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else {
            return false;
        }
        if (len - i < n) {
            return false;
        }
        for (size_t k = 1; k < n; k++) {
            if ((p[i + k] & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static const uint32_t min_for_length[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < min_for_length[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        if ((cp < 0x20 && cp != 0x09 && cp != 0x0A && cp != 0x0D) || cp == 0x7F) {
            return false;
        }
        i += n;
    }
    return true;
}

}  // namespace

TEST(Utf8, AcceptsWellFormedText)
{
    const std::vector<std::string> cases = {
        "",
        "a",
        "hello, world",
        "tab\tline\nfeed\rreturn",
        std::string(1, '\x20'),
        "~",
        "\xC2\x80",                 // U+0080, the first two-byte form
        "\xC3\xA9t\xC3\xA9",        // été
        "\xDF\xBF",                 // U+07FF
        "\xE0\xA0\x80",             // U+0800, the first three-byte form
        "\xE2\x82\xAC",             // U+20AC
        "\xED\x9F\xBF",             // U+D7FF, just below the surrogates
        "\xEE\x80\x80",             // U+E000, just above them
        "\xEF\xBF\xBF",             // U+FFFF
        "\xF0\x90\x80\x80",         // U+10000, the first four-byte form
        "\xF0\x9F\x98\x80",         // U+1F600
        "\xF3\xBF\xBF\xBF",         // U+FFFFF
        "\xF4\x8F\xBF\xBF",         // U+10FFFF, the last code point
        "0123456789abcdef\xE6\x97\xA5\xE6\x9C\xAC" "0123456789",
    };
    for (const auto &s : cases) {
        EXPECT_TRUE(valid(s)) << testing::PrintToString(s);
    }
}

TEST(Utf8, RefusesMalformedSequences)
{
    const std::vector<std::string> cases = {
        "\x80",                 // continuation byte without a lead
        "\xBF",
        "a\x80" "b",
        "\xC0\x80",             // overlong NUL
        "\xC1\xBF",             // overlong U+007F
        "\xC2",                 // cut off
        "\xC2\x41",             // lead followed by a non-continuation byte
        "\xC2\xC0",
        "\xE0\x80\x80",         // overlong three-byte forms
        "\xE0\x9F\xBF",
        "\xE2\x82",             // cut off
        "\xE2\x28\xA1",
        "\xE2\x82\x28",
        "\xED\xA0\x80",         // U+D800, a surrogate
        "\xED\xBF\xBF",         // U+DFFF
        "\xF0\x80\x80\x80",     // overlong four-byte forms
        "\xF0\x8F\xBF\xBF",
        "\xF4\x90\x80\x80",     // U+110000, beyond the last code point
        "\xF0\x9F\x98",         // cut off
        "\xF0\x9F\x28\x80",
        "\xF0\x9F\x98\x28",
        "\xF5\x80\x80\x80",     // leads that never start a sequence
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
        "0123456789abcdef\xE6\x97",  // cut off behind a fast-path run
    };
    for (const auto &s : cases) {
        EXPECT_FALSE(valid(s)) << testing::PrintToString(s);
    }
}

TEST(Utf8, RefusesControlCharactersButTabLineFeedAndReturn)
{
    for (int c = 0; c < 0x80; c++) {
        const bool expected = (c >= 0x20 && c != 0x7F) || c == 0x09 || c == 0x0A || c == 0x0D;
        const std::string alone(1, static_cast<char>(c));
        EXPECT_EQ(valid(alone), expected) << c;
        // Also where the sixteen- and eight-byte paths see it, at every position of their blocks.
        for (size_t pos = 0; pos < 40; pos++) {
            std::string s(48, 'x');
            s[pos] = static_cast<char>(c);
            EXPECT_EQ(valid(s), expected) << c << " at " << pos;
        }
    }
    EXPECT_FALSE(valid(std::string("abc\0def", 7)));
    EXPECT_FALSE(valid(std::string(100, 'a') + std::string(1, '\0')));
}

TEST(Utf8, MatchesACodePointDecoderOnEveryShortSequence)
{
    uint8_t b[3];
    for (uint32_t x = 0; x < (1u << 24); x++) {
        b[0] = static_cast<uint8_t>(x >> 16);
        b[1] = static_cast<uint8_t>(x >> 8);
        b[2] = static_cast<uint8_t>(x);
        const char *p = reinterpret_cast<const char *>(b);
        ASSERT_EQ(utf8_is_valid(p, 3), reference_valid(b, 3)) << std::hex << x;
        if (b[2] == 0) {
            ASSERT_EQ(utf8_is_valid(p, 2), reference_valid(b, 2)) << std::hex << x;
        }
    }
    // Four-byte sequences: every lead and second byte, with a spread of third and fourth bytes.
    const uint8_t tails[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF0, 0xFF};
    uint8_t q[4];
    for (int lead = 0xE0; lead <= 0xFF; lead++) {
        for (int second = 0; second < 256; second++) {
            for (uint8_t third : tails) {
                for (uint8_t fourth : tails) {
                    q[0] = static_cast<uint8_t>(lead);
                    q[1] = static_cast<uint8_t>(second);
                    q[2] = third;
                    q[3] = fourth;
                    ASSERT_EQ(utf8_is_valid(reinterpret_cast<const char *>(q), 4), reference_valid(q, 4));
                }
            }
        }
    }
}

TEST(Utf8, FastPathAgreesOnRandomMixedText)
{
    // Pieces chosen so that blocks of eight mix printable ASCII, allowed and refused controls and
    // multi-byte sequences (some broken), at every alignment.
    const std::vector<std::string> pieces = {
        "a", "Zq", "0123456", "longer ascii run ", "\t", "\n", "\r", std::string(1, '\0'), "\x7F", "\x1B",
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC0\xAF", "\x80", "\xE2\x82",
    };
    std::mt19937 rng(5);
    for (int i = 0; i < 200000; i++) {
        std::string s;
        const int n = static_cast<int>(rng() % 12);
        for (int k = 0; k < n; k++) {
            // Mostly valid pieces, so that long valid texts occur.
            const size_t pick = rng() % 4 ? rng() % 7 : rng() % pieces.size();
            s += pieces[pick];
        }
        const size_t cut = s.empty() ? 0 : rng() % (s.size() + 1);
        const size_t start = cut == 0 ? 0 : rng() % (cut + 1);
        const auto *p = reinterpret_cast<const uint8_t *>(s.data()) + start;
        ASSERT_EQ(utf8_is_valid(s.data() + start, cut - start), reference_valid(p, cut - start))
            << testing::PrintToString(s.substr(start, cut - start));
    }
}

TEST(Utf8, BlockPathsAgreeAtEveryPositionAndLength)
{
    // One piece in a run of ASCII, at every position of texts up to three sixteen-byte blocks long: the
    // block loops, the overlapping last blocks and the byte loop must agree with the code-point decoder.
    const std::vector<std::string> pieces = {"\t", "\x1F", "\x7F", std::string(1, '\0'), "\xC3\xA9",
                                             "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\x80",
                                             "\xE2\x82", "\xFF"};
    for (const auto &piece : pieces) {
        for (size_t len = piece.size(); len <= 48; len++) {
            for (size_t pos = 0; pos + piece.size() <= len; pos++) {
                std::string s(len, 'x');
                s.replace(pos, piece.size(), piece);
                const auto *p = reinterpret_cast<const uint8_t *>(s.data());
                ASSERT_EQ(valid(s), reference_valid(p, s.size())) << testing::PrintToString(s);
            }
        }
    }
}

TEST(Utf8, LengthBoundsTheScan)
{
    // Bytes beyond the given length are never looked at.
    const std::string s = "abcdefgh\xC3\xA9" "ijklmnop";
    EXPECT_TRUE(utf8_is_valid(s.data(), 8));
    EXPECT_FALSE(utf8_is_valid(s.data(), 9));
    EXPECT_TRUE(utf8_is_valid(s.data(), 10));
    const std::string with_nul("abcdefgh\0", 9);
    EXPECT_TRUE(utf8_is_valid(with_nul.data(), 8));
    EXPECT_TRUE(utf8_is_valid(nullptr, 0));
}
