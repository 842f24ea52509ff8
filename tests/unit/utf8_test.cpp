// The UTF-8 check of string fields: tables of accepted and refused sequences, and each kernel (portable,
// SSE2, AVX2 when the processor has it, and the dispatching entry points) against a plain code-point
// decoder, at every block position, with the copy checked byte for byte.
#include "codec/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using korvel::utf8_is_valid;

namespace {

bool valid(const std::string &s) { return utf8_is_valid(s.data(), s.size()); }

// An independent reading of the rule: decode code points by their bit layout and refuse the forms the
// standard forbids (overlong, surrogates, above U+10FFFF, cut off).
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
        i += n;
    }
    return true;
}

// Every way of checking a text, each run on its own copy of the bytes; the copying ones must leave an
// exact copy of a valid text.
struct kernel {
    const char *name;
    std::function<bool(const uint8_t *, size_t, uint8_t *)> check;  // dst may be null
};

#if defined(KORVEL_UTF8_X86)
// The entry points' way through the kernels of one processor kind, whichever the test machine has. A
// copying long kernel must hand back the end of the copy exactly, or null.
template <bool Copy, typename Long = korvel::detail::long_result<Copy> (*)(uint8_t *, const uint8_t *, size_t)>
bool route(Long long_kernel, bool (*full)(uint8_t *, const uint8_t *, size_t), uint8_t *dst, const uint8_t *p, size_t n)
{
    if (n <= 32) {
        return korvel::detail::ascii_short<Copy>(dst, p, n) || full(dst, p, n);
    }
    if constexpr (Copy) {
        const uint8_t *end = long_kernel(dst, p, n);
        EXPECT_TRUE(end == nullptr || end == dst + n);
        return end != nullptr;
    } else {
        return long_kernel(dst, p, n);
    }
}
#endif

std::vector<kernel> kernels()
{
    std::vector<kernel> k = {
        {"dispatch", [](const uint8_t *p, size_t n, uint8_t *) { return utf8_is_valid(reinterpret_cast<const char *>(p), n); }},
        {"dispatch copy", [](const uint8_t *p, size_t n, uint8_t *d) {
             const uint8_t *end = korvel::utf8_copy_checked(d, reinterpret_cast<const char *>(p), n);
             EXPECT_TRUE(end == nullptr || end == d + n);
             return end != nullptr;
         }},
        {"portable", [](const uint8_t *p, size_t n, uint8_t *) { return korvel::detail::utf8_portable(p, p + n); }},
    };
#if defined(KORVEL_UTF8_X86)
    k.push_back({"sse2", [](const uint8_t *p, size_t n, uint8_t *) { return korvel::detail::utf8_sse2(nullptr, p, n); }});
    k.push_back({"sse2 copy", [](const uint8_t *p, size_t n, uint8_t *d) { return korvel::detail::utf8_sse2(d, p, n); }});
    if (korvel::detail::has_avx2) {
        k.push_back({"avx2", [](const uint8_t *p, size_t n, uint8_t *) { return korvel::detail::avx2::run(nullptr, p, n); }});
        k.push_back({"avx2 copy", [](const uint8_t *p, size_t n, uint8_t *d) { return korvel::detail::avx2::run(d, p, n); }});
        k.push_back({"avx2 route", [](const uint8_t *p, size_t n, uint8_t *) { return route<false>(korvel::detail::long_avx2<false>, korvel::detail::avx2::run, nullptr, p, n); }});
        k.push_back({"avx2 route copy", [](const uint8_t *p, size_t n, uint8_t *d) { return route<true>(korvel::detail::long_avx2<true>, korvel::detail::avx2::run, d, p, n); }});
    }
    k.push_back({"sse2 route", [](const uint8_t *p, size_t n, uint8_t *) { return route<false>(korvel::detail::long_sse2<false>, korvel::detail::utf8_sse2, nullptr, p, n); }});
    k.push_back({"sse2 route copy", [](const uint8_t *p, size_t n, uint8_t *d) { return route<true>(korvel::detail::long_sse2<true>, korvel::detail::utf8_sse2, d, p, n); }});
#endif
    return k;
}

// Runs every kernel on s and compares with the reference; returns false (after reporting) on a mismatch.
bool all_agree(const std::string &s, const std::vector<kernel> &ks)
{
    const auto *p = reinterpret_cast<const uint8_t *>(s.data());
    const bool want = reference_valid(p, s.size());
    // The copy goes to dst[guard], between guard bytes that must stay as they are, valid text or not.
    constexpr size_t guard = 32;
    std::vector<uint8_t> dst(guard + s.size() + guard, 0xAA);
    for (const auto &k : ks) {
        std::fill(dst.begin(), dst.end(), 0xAA);
        const bool got = k.check(p, s.size(), dst.data() + guard);
        if (got != want) {
            ADD_FAILURE() << k.name << " says " << got << " for " << testing::PrintToString(s);
            return false;
        }
        const bool guards_kept = std::all_of(dst.begin(), dst.begin() + guard, [](uint8_t b) { return b == 0xAA; }) &&
                                 std::all_of(dst.end() - guard, dst.end(), [](uint8_t b) { return b == 0xAA; });
        if (!guards_kept || (got && std::string(k.name).find("copy") != std::string::npos &&
                             memcmp(dst.data() + guard, p, s.size()) != 0)) {
            ADD_FAILURE() << k.name << " copies wrongly " << testing::PrintToString(s);
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Utf8, AcceptsWellFormedTextControlCharactersIncluded)
{
    const std::vector<std::string> cases = {
        "",
        "a",
        "hello, world",
        "tab\tline\nfeed\rreturn",
        std::string("a\0b", 3),                  // NUL
        "\x01\x07\x08\x0B\x0C\x0E\x1F\x7F",      // every other control character is a code point too
        "\x1B[31mred\x1B[0m",                    // ANSI escapes in a log line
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
    const auto ks = kernels();
    for (const auto &s : cases) {
        EXPECT_TRUE(valid(s)) << testing::PrintToString(s);
        EXPECT_TRUE(all_agree(s, ks));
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
        "\xF0\x9F\x98\x80\x80", // a fourth continuation
        "\xF5\x80\x80\x80",     // leads that never start a sequence
        "\xF8\x88\x80\x80\x80",
        "\xFE",
        "\xFF",
        "0123456789abcdef\xE6\x97",  // cut off behind a fast-path run
    };
    const auto ks = kernels();
    for (const auto &s : cases) {
        EXPECT_FALSE(valid(s)) << testing::PrintToString(s);
        EXPECT_TRUE(all_agree(s, ks));
    }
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
    // Four-byte sequences: every lead and second byte, with a spread of third and fourth bytes, alone and
    // placed across the boundary of two 32-byte blocks (the table kernel looks three bytes back).
    const uint8_t tails[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xF0, 0xFF};
    const auto ks = kernels();
    std::string s(64, 'x');
    for (int lead = 0x80; lead <= 0xFF; lead++) {
        for (int second = 0; second < 256; second++) {
            for (uint8_t third : tails) {
                for (uint8_t fourth : tails) {
                    const uint8_t q[4] = {static_cast<uint8_t>(lead), static_cast<uint8_t>(second), third, fourth};
                    ASSERT_EQ(utf8_is_valid(reinterpret_cast<const char *>(q), 4), reference_valid(q, 4));
                    const size_t at = 29 + (second + third) % 4;
                    memcpy(&s[at], q, 4);
                    ASSERT_TRUE(all_agree(s, ks));
                    memset(&s[at], 'x', 4);
                }
            }
        }
    }
}

TEST(Utf8, KernelsAgreeAtEveryPositionAndLength)
{
    // One piece in a run of ASCII or of two-byte characters, at every position of texts up to three
    // 32-byte blocks long: the block loops, the overlapping last blocks, the padded rest and the byte
    // loops must agree with the code-point decoder.
    const std::vector<std::string> pieces = {"\t", std::string(1, '\0'), "\x7F", "\xC3\xA9", "\xE2\x82\xAC",
                                             "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\x80", "\xE2\x82", "\xF0\x9F",
                                             "\xC2", "\xFF", "\xC0\xAF", "\xF4\x90\x80\x80", "\xE0\x9F\xBF"};
    const auto ks = kernels();
    for (const char *filler : {"x", "\xC3\xA9"}) {
        for (const auto &piece : pieces) {
            for (size_t len = 0; len <= 100; len++) {
                std::string base;
                while (base.size() < len) {
                    base += filler;
                }
                for (size_t pos = 0; pos <= base.size(); pos++) {
                    std::string s = base;
                    s.insert(pos, piece);
                    ASSERT_TRUE(all_agree(s, ks));
                }
            }
        }
    }
}

TEST(Utf8, KernelsAgreeAcrossTheBlockGroupsOfLongTexts)
{
    // The ASCII step reads texts in groups of blocks by length class (up to 32, 64, 128 bytes, then 128 a
    // turn and the last 128 overlapping): one piece at every position of ASCII texts up to 300 bytes
    // crosses every block and group edge, the overlapping tail's included; a second piece behind it (valid
    // or not) checks that the table kernel, started at the group that failed, still sees the rest.
    const std::vector<std::string> pieces = {"\x80", "\xFF", "\xC2", "\xE2\x82", "\xED\xA0\x80", "\xC3\xA9",
                                             "\xF0\x9F\x98\x80", "\xF4\x90\x80\x80"};
    const auto ks = kernels();
    for (size_t len = 0; len <= 300; len++) {
        ASSERT_TRUE(all_agree(std::string(len, 'q'), ks));
    }
    for (const auto &piece : pieces) {
        for (size_t len = 1; len <= 300; len++) {
            const std::string base(len, 'q');
            for (size_t pos = 0; pos <= len; pos++) {
                std::string s = base;
                s.insert(pos, piece);
                ASSERT_TRUE(all_agree(s, ks));
                if (pos + 70 <= len) {
                    s.insert(pos + piece.size() + 67, pos % 2 ? "\xE2\x28" : "\xE6\x97\xA5");
                    ASSERT_TRUE(all_agree(s, ks));
                }
            }
        }
    }
}

TEST(Utf8, CopiesWithoutTheCheckAtEveryLength)
{
    // The copy for texts known to be valid and for bytes: every length through the block sets, the loop,
    // the overlapping tail and past the bulk-copy bound, any bytes, nothing written outside.
    std::vector<std::pair<const char *, uint8_t *(*)(uint8_t *, const uint8_t *, size_t)>> copies = {
        {"dispatch", [](uint8_t *d, const uint8_t *p, size_t n) { return korvel::text_copy(d, reinterpret_cast<const char *>(p), n); }},
    };
#if defined(KORVEL_UTF8_X86)
    copies.push_back({"sse2", korvel::detail::copy_sse2});
    if (korvel::detail::has_avx2) {
        copies.push_back({"avx2", korvel::detail::copy_avx2});
    }
#endif
    std::mt19937 rng(7);
    std::vector<uint8_t> src(3000);
    for (auto &b : src) {
        b = static_cast<uint8_t>(rng());
    }
    constexpr size_t guard = 32;
    std::vector<uint8_t> dst(guard + src.size() + guard);
    for (const auto &c : copies) {
        for (size_t len = 0; len <= src.size(); len += len < 300 ? 1 : 37) {
            std::fill(dst.begin(), dst.end(), 0xAA);
            const size_t from = len % 5;  // any alignment
            const size_t n = std::min(len, src.size() - from);
            ASSERT_EQ(c.second(dst.data() + guard, src.data() + from, n), dst.data() + guard + n) << c.first << " " << n;
            ASSERT_EQ(memcmp(dst.data() + guard, src.data() + from, n), 0) << c.first << " " << n;
            ASSERT_TRUE(std::all_of(dst.begin(), dst.begin() + guard, [](uint8_t b) { return b == 0xAA; }));
            ASSERT_TRUE(std::all_of(dst.begin() + guard + n, dst.end(), [](uint8_t b) { return b == 0xAA; }))
                << c.first << " " << n;
        }
    }
}

TEST(Utf8, KernelsAgreeOnRandomMixedText)
{
    const std::vector<std::string> pieces = {
        "a", "Zq", "0123456", "longer ascii run of some thirty-two bytes", "\t", std::string(1, '\0'), "\x1B",
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\xC0\xAF", "\x80", "\xE2\x82", "\xF8",
    };
    const auto ks = kernels();
    std::mt19937 rng(5);
    for (int i = 0; i < 100000; i++) {
        std::string s;
        const int n = static_cast<int>(rng() % 24);
        for (int k = 0; k < n; k++) {
            // Mostly valid pieces, so that long valid texts occur.
            const size_t pick = rng() % 8 ? rng() % 10 : rng() % pieces.size();
            s += pieces[pick];
        }
        const size_t cut = s.empty() ? 0 : rng() % (s.size() + 1);
        const size_t start = cut == 0 ? 0 : rng() % (cut + 1);
        ASSERT_TRUE(all_agree(s.substr(start, cut - start), ks));
    }
}

TEST(Utf8, LengthBoundsTheScan)
{
    // Bytes beyond the given length are never looked at.
    const std::string s = "abcdefgh\xC3\xA9" "ijklmnop";
    EXPECT_TRUE(utf8_is_valid(s.data(), 8));
    EXPECT_FALSE(utf8_is_valid(s.data(), 9));
    EXPECT_TRUE(utf8_is_valid(s.data(), 10));
    EXPECT_TRUE(utf8_is_valid(nullptr, 0));
    uint8_t dst[1] = {0xAA};
    EXPECT_TRUE(korvel::utf8_copy_valid(dst, nullptr, 0));
    EXPECT_EQ(dst[0], 0xAA);
}
