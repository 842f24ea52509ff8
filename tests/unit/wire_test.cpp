// Wire primitives: keys, varints (writers, sizes, both readers), zigzag coding and fixed layouts.
#include "codec/wire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace korvel::wire;

namespace {

// Runs the encoders, readers and counters of codec/wire.h on small byte vectors and compares the
// outcome with literal wire bytes or with the value that went in. The writer helpers encode into a
// stack buffer and keep just the bytes the encoder counts; the reader helpers return status, value
// and consumed bytes together, so a test can see whether a failed read moved the position. The
// literal tables pin the format itself, while the random round trips show that writer and reader
// agree, which a mistake common to both would pass. Random values come from generators with fixed
// seeds, so a failure repeats.
std::vector<uint8_t> bytes(std::initializer_list<int> list)
{
    std::vector<uint8_t> out;
    for (int b : list) {
        out.push_back(static_cast<uint8_t>(b));
    }
    return out;
}

// The encoder returns the number of bytes written, which becomes the end of the copied range. Five
// bytes are enough: 32 bits split into four groups of seven and one of four.
std::vector<uint8_t> varint32(uint32_t v)
{
    uint8_t buf[5];
    return std::vector<uint8_t>(buf, buf + encode_varint32(buf, v));
}

// Ten bytes hold the longest case: nine groups of seven bits cover 63 bits, and the tenth byte
// carries bit 63.
std::vector<uint8_t> varint64(uint64_t v)
{
    uint8_t buf[10];
    return std::vector<uint8_t>(buf, buf + encode_varint64(buf, v));
}

// Outcome of one read. used is the distance the reader moved its position, so 0 after a failure
// means that the caller can retry from the same place.
struct read32_result {
    read_status status;
    uint32_t value;
    size_t used;
};

read32_result read32(const std::vector<uint8_t> &in)
{
    const uint8_t *pos = in.data();
    // A recognisable start value: the overlong test expects it back, which shows that a refused
    // read stores nothing.
    uint32_t value = 0xDEADBEEF;
    read_status st = read_varint32(&pos, in.data() + in.size(), &value);
    return {st, value, static_cast<size_t>(pos - in.data())};
}

struct read64_result {
    read_status status;
    uint64_t value;
    size_t used;
};

// The 64-bit counterpart of read32. The end pointer is the end of the vector, so a vector that
// stops in the middle of a varint gives a truncated read.
read64_result read64(const std::vector<uint8_t> &in)
{
    const uint8_t *pos = in.data();
    uint64_t value = 0xDEADBEEF;
    read_status st = read_varint64(&pos, in.data() + in.size(), &value);
    return {st, value, static_cast<size_t>(pos - in.data())};
}

// Makes long varints readable in the tests: repeat(0xFF, 9, {0x01}) is nine continuing bytes and a
// last one, the encoding of UINT64_MAX.
std::vector<uint8_t> repeat(int byte, size_t n, std::initializer_list<int> tail = {})
{
    std::vector<uint8_t> out(n, static_cast<uint8_t>(byte));
    for (int b : tail) {
        out.push_back(static_cast<uint8_t>(b));
    }
    return out;
}

}  // namespace

TEST(WireKey, NumberShiftedByThreeOrWireType)
{
    EXPECT_EQ(make_key(1, WIRE_LENGTH_DELIMITED), 0x0Au);
    EXPECT_EQ(varint32(make_key(1, WIRE_LENGTH_DELIMITED)), bytes({0x0A}));
    // 16 is the first field number whose key needs two bytes: 16 << 3 is 128, one more than seven
    // bits can hold.
    EXPECT_EQ(make_key(16, WIRE_VARINT), 0x80u);
    EXPECT_EQ(varint32(make_key(16, WIRE_VARINT)), bytes({0x80, 0x01}));
    EXPECT_EQ(make_key(2, WIRE_FIXED32), 0x15u);
    // The largest field number fills all 29 bits above the wire type, so the key uses the whole
    // 32-bit range.
    EXPECT_EQ(make_key(MAX_FIELD_NUMBER, WIRE_FIXED32), 0xFFFFFFFDu);
    EXPECT_EQ(varint32(make_key(MAX_FIELD_NUMBER, WIRE_VARINT)), bytes({0xF8, 0xFF, 0xFF, 0xFF, 0x0F}));
    // 32-bit unsigned arithmetic: bits shifted beyond bit 31 are lost.
    EXPECT_EQ(make_key(MAX_FIELD_NUMBER + 1, WIRE_VARINT), 0u);
}

TEST(WireVarint, EncodesLeastSignificantGroupFirst)
{
    EXPECT_EQ(varint32(0), bytes({0x00}));
    EXPECT_EQ(varint32(1), bytes({0x01}));
    EXPECT_EQ(varint32(127), bytes({0x7F}));
    EXPECT_EQ(varint32(128), bytes({0x80, 0x01}));
    // 150 is 1 0010110 in binary: the low group 0x16 goes first with the continuation bit added
    // (0x96), then the remaining 1.
    EXPECT_EQ(varint32(150), bytes({0x96, 0x01}));
    EXPECT_EQ(varint32(300), bytes({0xAC, 0x02}));
    EXPECT_EQ(varint32(16383), bytes({0xFF, 0x7F}));
    EXPECT_EQ(varint32(16384), bytes({0x80, 0x80, 0x01}));
    EXPECT_EQ(varint32(2147483647), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}));
    // A negative 32-bit value is written by its 32-bit pattern: five bytes, never sign-extended.
    EXPECT_EQ(varint32(static_cast<uint32_t>(-1)), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    // Bit 31 is bit 3 of the fifth group, which starts at bit 28, hence the last byte 0x08.
    EXPECT_EQ(varint32(0x80000000u), bytes({0x80, 0x80, 0x80, 0x80, 0x08}));

    EXPECT_EQ(varint64(0), bytes({0x00}));
    EXPECT_EQ(varint64(300), bytes({0xAC, 0x02}));
    EXPECT_EQ(varint64(0xFFFFFFFFull), bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
    EXPECT_EQ(varint64(static_cast<uint64_t>(-1)), repeat(0xFF, 9, {0x01}));
    EXPECT_EQ(varint64(uint64_t{1} << 63), repeat(0x80, 9, {0x01}));
    // 63 set bits fill exactly nine groups, so this value takes nine bytes while the next one up
    // takes ten.
    EXPECT_EQ(varint64((uint64_t{1} << 63) - 1), repeat(0xFF, 8, {0x7F}));
}

TEST(WireVarint, SizeMatchesEncodingAtEveryGroupBoundary)
{
    for (int bits = 0; bits <= 64; bits++) {
        for (int delta = -1; delta <= 1; delta++) {
            // Shifting a 64-bit value by 64 is undefined, so 0 stands in for 2^64; with delta -1
            // it wraps to UINT64_MAX. At bits 7 the values are 127, 128 and 129, with sizes 1, 2
            // and 2.
            const uint64_t v = (bits == 64 ? 0 : (uint64_t{1} << bits)) + static_cast<uint64_t>(delta);
            EXPECT_EQ(varint_size64(v), varint64(v).size()) << v;
            EXPECT_EQ(varint_size32(static_cast<uint32_t>(v)), varint32(static_cast<uint32_t>(v)).size()) << v;
        }
    }
    EXPECT_EQ(varint_size32(UINT32_MAX), 5u);
    EXPECT_EQ(varint_size64(UINT64_MAX), 10u);
}

TEST(WireVarint, ReadersInvertWritersOverRandomValues)
{
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; i++) {
        // Spread the values over every length.
        const uint64_t v = rng() >> (rng() % 64);
        const auto enc64 = varint64(v);
        const auto r64 = read64(enc64);
        // A failed status ends the test here, since value and position mean nothing to compare
        // after it.
        ASSERT_EQ(r64.status, read_status::ok);
        EXPECT_EQ(r64.value, v);
        EXPECT_EQ(r64.used, enc64.size());

        const auto enc32 = varint32(static_cast<uint32_t>(v));
        const auto r32 = read32(enc32);
        ASSERT_EQ(r32.status, read_status::ok);
        EXPECT_EQ(r32.value, static_cast<uint32_t>(v));
        EXPECT_EQ(r32.used, enc32.size());

        // The 32-bit reader takes a 64-bit varint as its low 32 bits and consumes all of it.
        const auto r = read32(enc64);
        ASSERT_EQ(r.status, read_status::ok);
        EXPECT_EQ(r.value, static_cast<uint32_t>(v));
        EXPECT_EQ(r.used, enc64.size());
    }
}

TEST(WireVarint, WordReaderAgreesWithTheLoopUpToEightBytes)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 20000; i++) {
        const uint64_t v = rng() >> (rng() % 64);
        auto enc = varint64(v);
        const size_t len = enc.size();
        // The filler bytes all have the continuation bit set, so a reader that ran past the last
        // byte of the varint would return a wrong value or length.
        enc.resize(len + 8, 0xff);  // eight readable bytes whatever the length; what follows is not read
        const uint8_t *p = enc.data();
        uint64_t out = 0;
        const bool read = read_varint_word(&p, &out);
        // Eight bytes carry 56 bits, so values from 2^56 up are refused. The position must stay at
        // the start, so that another reader can take over.
        if (len > 8) {
            EXPECT_FALSE(read);
            EXPECT_EQ(p, enc.data());
            continue;
        }
        ASSERT_TRUE(read) << v;
        EXPECT_EQ(out, v);
        EXPECT_EQ(static_cast<size_t>(p - enc.data()), len);
    }
}

// A varint has exactly one byte with a clear top bit, its last, so counting those bytes gives the
// number of values without decoding them. The random runs have mixed lengths, an empty run
// included.
TEST(WireVarint, EndsCountedEightBytesAtATime)
{
    std::mt19937_64 rng(13);
    for (int i = 0; i < 2000; i++) {
        std::vector<uint8_t> run;
        size_t count = rng() % 40;
        for (size_t k = 0; k < count; k++) {
            const auto enc = varint64(rng() >> (rng() % 64));
            run.insert(run.end(), enc.begin(), enc.end());
        }
        EXPECT_EQ(count_varint_ends(run.data(), run.data() + run.size()), count);
    }
    // Only 0x01 has a clear top bit; the two bytes behind it start a varint that never ends, and
    // it is not counted.
    const uint8_t cut[] = {0x96, 0x01, 0xff, 0xff};
    EXPECT_EQ(count_varint_ends(cut, cut + 4), 1u);
    EXPECT_EQ(count_varint_ends(cut, cut), 0u);
}

TEST(WireRun, CountsTheFieldsOfOneKeyThatFollowOneAnother)
{
    const std::vector<uint8_t> long_payload(200, 0x41);
    // The length c8 01 reads as 0x48 + (1 << 7) = 72 + 128 = 200.
    std::vector<uint8_t> two_long = bytes({0x0a, 0xc8, 0x01});  // field 1, 200 bytes (two-byte length)
    two_long.insert(two_long.end(), long_payload.begin(), long_payload.end());
    two_long.insert(two_long.end(), {0x0a, 0xc8, 0x01});
    two_long.insert(two_long.end(), long_payload.begin(), long_payload.end());
    // The count covers complete fields from the front and stops at another key or at a field that
    // is cut off. In the three-message case, 08 01 lies inside the third payload and is skipped
    // with it; 10 then ends the run. In the fixed 64 case the second field has seven of its eight
    // bytes, so the count stays 1.
    struct {
        const char *label;
        std::vector<uint8_t> in;
        // The decoded key, not its wire bytes: 0x82 is field 16 with a length-delimited value and
        // stands in the input as 82 01.
        uint32_t key;
        uint32_t count;
    } cases[] = {
        {"empty", {}, 0x0a, 0},
        {"three messages, then another field", bytes({0x0a, 0x01, 0x41, 0x0a, 0x00, 0x0a, 0x02, 0x08, 0x01, 0x10, 0x05}), 0x0a, 3},
        {"another field first", bytes({0x10, 0x05, 0x0a, 0x00}), 0x0a, 0},
        {"the same number, another wire type", bytes({0x0a, 0x00, 0x08, 0x01, 0x0a, 0x00}), 0x0a, 1},
        {"two-byte lengths", two_long, 0x0a, 2},
        {"a length past the end", bytes({0x0a, 0x00, 0x0a, 0x05, 0x41}), 0x0a, 1},
        {"a length cut off", bytes({0x0a, 0x00, 0x0a, 0x80}), 0x0a, 1},
        {"a two-byte key", bytes({0x82, 0x01, 0x00, 0x82, 0x01, 0x01, 0x41, 0x0a, 0x00}), 0x82, 2},
        {"varints", bytes({0x20, 0x96, 0x01, 0x20, 0x00, 0x20, 0xff, 0xff, 0x03, 0x18, 0x00}), 0x20, 3},
        {"a varint cut off", bytes({0x20, 0x01, 0x20, 0x80}), 0x20, 1},
        {"fixed 64", bytes({0x09, 1, 2, 3, 4, 5, 6, 7, 8, 0x09, 1, 2, 3, 4, 5, 6, 7}), 0x09, 1},
        {"fixed 32", bytes({0x0d, 1, 2, 3, 4, 0x0d, 1, 2, 3, 4, 0x0d}), 0x0d, 2},
        {"a group key", bytes({0x0b, 0x0c, 0x0b, 0x0c}), 0x0b, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(count_run(c.in.data(), c.in.data() + c.in.size(), c.key, 100), c.count) << c.label;
        // The last argument caps the count: the run of three must now give 2, and shorter runs
        // must be unaffected.
        EXPECT_EQ(count_run(c.in.data(), c.in.data() + c.in.size(), c.key, 2), std::min(c.count, 2u)) << c.label;
    }
}

TEST(WireVarint, Reader32TakesBits28To31FromTheFifthByte)
{
    // Higher bits of the fifth byte are dropped.
    auto r = read32(bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(r.status, read_status::ok);
    // The fifth byte lands at bit 28, so only its low four bits fit: 0x7F contributes 0xF0000000.
    EXPECT_EQ(r.value, 0xFFFFFFFFu);
    EXPECT_EQ(r.used, 5u);

    r = read32(bytes({0x80, 0x80, 0x80, 0x80, 0x70}));
    EXPECT_EQ(r.status, read_status::ok);
    // 0x70 has only bits that fall beyond bit 31, so nothing of it remains.
    EXPECT_EQ(r.value, 0u);

    r = read32(bytes({0x80, 0x80, 0x80, 0x80, 0x01}));
    EXPECT_EQ(r.value, 0x10000000u);
}

TEST(WireVarint, Reader32SkipsContinuationBytesUpToTen)
{
    // -1 as a ten-byte int32 value: the five extra bytes are skipped.
    auto r = read32(repeat(0xFF, 9, {0x01}));
    EXPECT_EQ(r.status, read_status::ok);
    EXPECT_EQ(r.value, 0xFFFFFFFFu);
    EXPECT_EQ(r.used, 10u);

    // Reading stops behind the first byte without continuation, leaving what follows.
    r = read32(bytes({0x96, 0x81, 0x80, 0x80, 0x80, 0x00, 0x2A}));
    EXPECT_EQ(r.status, read_status::ok);
    // 0x16 + (1 << 7) = 150; the later groups are zero, and the 0x00 ends the varint with 0x2A
    // unread.
    EXPECT_EQ(r.value, 150u);
    EXPECT_EQ(r.used, 6u);

    // A tenth byte that still continues: overlong, position untouched.
    r = read32(repeat(0xFF, 10, {0x01}));
    EXPECT_EQ(r.status, read_status::overlong);
    EXPECT_EQ(r.used, 0u);
    EXPECT_EQ(r.value, 0xDEADBEEFu);
}

TEST(WireVarint, ReadersReportTruncatedInput)
{
    // Nine continuing bytes are still truncated, not overlong: only a tenth one that continues
    // decides that.
    const std::vector<std::vector<uint8_t>> cases = {
        {}, bytes({0x80}), bytes({0xFF, 0xFF}), repeat(0xFF, 4), repeat(0xFF, 5), repeat(0xFF, 9),
    };
    for (const auto &c : cases) {
        auto r32 = read32(c);
        EXPECT_EQ(r32.status, read_status::truncated) << c.size();
        EXPECT_EQ(r32.used, 0u);
        auto r64 = read64(c);
        EXPECT_EQ(r64.status, read_status::truncated) << c.size();
        EXPECT_EQ(r64.used, 0u);
    }
    // The end of the range counts, not the end of the memory: 80 01 cut after its first byte.
    const auto two = bytes({0x80, 0x01});
    // Both readers share this position, so the second starts at the front only because the first
    // failed without moving it.
    const uint8_t *pos = two.data();
    uint32_t v32;
    EXPECT_EQ(read_varint32(&pos, two.data() + 1, &v32), read_status::truncated);
    uint64_t v64;
    EXPECT_EQ(read_varint64(&pos, two.data() + 1, &v64), read_status::truncated);
    EXPECT_EQ(pos, two.data());
}

TEST(WireVarint, Reader64TakesOnlyBit63FromTheTenthByte)
{
    auto r = read64(repeat(0xFF, 9, {0x01}));
    EXPECT_EQ(r.status, read_status::ok);
    EXPECT_EQ(r.value, UINT64_MAX);
    EXPECT_EQ(r.used, 10u);

    r = read64(repeat(0xFF, 9, {0x7F}));
    EXPECT_EQ(r.status, read_status::ok);
    // Bit 0 of 0x7F becomes bit 63 and the other six are dropped without an error.
    EXPECT_EQ(r.value, UINT64_MAX);

    r = read64(repeat(0xFF, 9, {0x02}));
    EXPECT_EQ(r.status, read_status::ok);
    // Bit 0 of 0x02 is clear, so bit 63 stays clear and the 63 bits of the first nine bytes are
    // left.
    EXPECT_EQ(r.value, UINT64_MAX >> 1);

    r = read64(repeat(0x80, 9, {0x01}));
    EXPECT_EQ(r.value, uint64_t{1} << 63);

    r = read64(repeat(0xFF, 10, {0x01}));
    EXPECT_EQ(r.status, read_status::overlong);
    EXPECT_EQ(r.used, 0u);

    // 08 96 01: the value 150 behind a key.
    r = read64(bytes({0x96, 0x01, 0x08}));
    EXPECT_EQ(r.status, read_status::ok);
    EXPECT_EQ(r.value, 150u);
    EXPECT_EQ(r.used, 2u);
}

TEST(WireZigzag, Tables32)
{
    // Non-negative n maps to 2n and negative n to -2n - 1. So -64 gives 127, the last code that
    // fits a one-byte varint, and 64 gives 128. The extremes show that doubling loses no value.
    const std::vector<std::pair<int32_t, uint32_t>> table = {
        {0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {2, 4}, {-64, 127}, {64, 128},
        {INT32_MAX, 0xFFFFFFFEu}, {INT32_MIN, 0xFFFFFFFFu},
    };
    for (const auto &[n, u] : table) {
        EXPECT_EQ(zigzag_encode32(n), u) << n;
        EXPECT_EQ(zigzag_decode32(u), n) << u;
    }
    EXPECT_EQ(zigzag_decode32(1), -1);
    EXPECT_EQ(zigzag_decode32(4), 2);
}

TEST(WireZigzag, Tables64)
{
    // The INT32 limits give the same codes as in the 32-bit table, and 2^32 shows that the upper
    // half takes part.
    const std::vector<std::pair<int64_t, uint64_t>> table = {
        {0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {2, 4},
        {INT32_MAX, 0xFFFFFFFEull}, {INT32_MIN, 0xFFFFFFFFull}, {int64_t{1} << 32, uint64_t{1} << 33},
        {INT64_MAX, UINT64_MAX - 1}, {INT64_MIN, UINT64_MAX},
    };
    for (const auto &[n, u] : table) {
        EXPECT_EQ(zigzag_encode64(n), u) << n;
        EXPECT_EQ(zigzag_decode64(u), n) << u;
    }
}

TEST(WireZigzag, RoundTripsRandomValues)
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 10000; i++) {
        const uint64_t u = rng();
        // Each bit pattern is a code for exactly one number, so random unsigned values can be
        // decoded first and must come back unchanged.
        EXPECT_EQ(zigzag_encode64(zigzag_decode64(u)), u);
        EXPECT_EQ(zigzag_encode32(zigzag_decode32(static_cast<uint32_t>(u))), static_cast<uint32_t>(u));
        const int64_t n = static_cast<int64_t>(u);
        EXPECT_EQ(zigzag_decode64(zigzag_encode64(n)), n);
        // Small magnitudes give small codes, whatever the sign.
        const int64_t small = static_cast<int64_t>(u % 2001) - 1000;
        // small runs from -1000 to 1000: -1000 gives 1999 and 1000 gives 2000, both short as
        // varints, where a plain negative 64-bit value would take ten bytes.
        EXPECT_EQ(zigzag_encode64(small), static_cast<uint64_t>(small < 0 ? -2 * small - 1 : 2 * small));
    }
}

TEST(WireFixed, LittleEndianLayouts)
{
    uint8_t buf[8];
    encode_fixed32(buf, 0x01020304u);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), bytes({4, 3, 2, 1}));
    EXPECT_EQ(decode_fixed32(buf), 0x01020304u);

    encode_fixed64(buf, 0x0102030405060708ull);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8), bytes({8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(decode_fixed64(buf), 0x0102030405060708ull);

    encode_fixed32(buf, static_cast<uint32_t>(-2));
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    encode_fixed64(buf, static_cast<uint64_t>(INT64_MIN));
    // Only the sign bit is set, and it belongs to the most significant byte, which is written
    // last.
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8), bytes({0, 0, 0, 0, 0, 0, 0, 0x80}));
}

TEST(WireFixed, FloatingPointBitPatterns)
{
    EXPECT_EQ(float_bits(1.5f), 0x3FC00000u);
    // Compared as bits because -0.0f == 0.0f is true; a lost sign would go unnoticed in a
    // floating-point comparison.
    EXPECT_EQ(float_bits(-0.0f), 0x80000000u);
    EXPECT_EQ(double_bits(0.1), 0x3FB999999999999Aull);
    EXPECT_EQ(double_bits(-0.0), 0x8000000000000000ull);
    EXPECT_EQ(bits_float(0x3FC00000u), 1.5f);
    EXPECT_EQ(bits_double(0x3FB999999999999Aull), 0.1);
    // The double-to-float conversion of a TYPE_FLOAT value rounds to nearest.
    EXPECT_EQ(float_bits(static_cast<float>(0.1)), 0x3DCCCCCDu);

    uint8_t buf[8];
    encode_fixed64(buf, double_bits(0.1));
    // A double travels as its bit pattern in fixed64 layout, so these are the bytes of
    // 0x3FB999999999999A in reverse order.
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 8), bytes({0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}));
    encode_fixed32(buf, float_bits(1.5f));
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 4), bytes({0x00, 0x00, 0xC0, 0x3F}));
}
