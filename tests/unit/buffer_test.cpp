// The output buffer: initial state, the doubling growth rule, the writers and release.
#include "codec/buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace korvel;

namespace {

// Copies the buffer_size written bytes and leaves out the spare capacity, so one comparison checks
// both length and content.
std::vector<uint8_t> contents(const php_korvel_serializer &s)
{
    return std::vector<uint8_t>(s.buffer, s.buffer + s.buffer_size);
}

// A power of two has a single bit set, so q & (q - 1) is 0 for it: 512 gives 2 & 1 = 0, while 768
// gives 3 & 2 = 2 and is refused. The c >= 256 test is needed because 0 would pass the other two.
bool is_256_times_power_of_two(uint64_t c)
{
    return c >= 256 && c % 256 == 0 && ((c / 256) & (c / 256 - 1)) == 0;
}

// Each test gets its own allocated buffer of 256 bytes. A test may release and init s again in its
// body, because release leaves a cleared buffer that TearDown can release once more.
struct Buffer : ::testing::Test {
    php_korvel_serializer s{};
    void SetUp() override { ASSERT_EQ(buffer::init(&s), 0); }
    void TearDown() override { buffer::release(&s); }
};

}  // namespace

TEST_F(Buffer, StartsEmptyWith256ZeroedBytes)
{
    EXPECT_EQ(s.buffer_size, 0u);
    EXPECT_EQ(s.buffer_capacity, 256u);
    ASSERT_NE(s.buffer, nullptr);
    // Reads beyond buffer_size but within the capacity, since init has to hand out zeroed memory.
    for (int i = 0; i < 256; i++) {
        EXPECT_EQ(s.buffer[i], 0) << i;
    }
}

TEST_F(Buffer, Varint253DoublesTheCapacity)
{
    // The last of these writes starts at size 251, and 251 + 5 = 256 still fits, so the capacity
    // must not have moved yet.
    for (int i = 0; i < 252; i++) {
        ASSERT_EQ(buffer::write_varint32(&s, 1), 0);
    }
    EXPECT_EQ(s.buffer_size, 252u);
    EXPECT_EQ(s.buffer_capacity, 256u);
    // Size 252 plus the five bytes a 32-bit varint may need exceeds 256.
    ASSERT_EQ(buffer::write_varint32(&s, 1), 0);
    EXPECT_EQ(s.buffer_size, 253u);
    EXPECT_EQ(s.buffer_capacity, 512u);
    EXPECT_EQ(contents(s), std::vector<uint8_t>(253, 1));
}

TEST_F(Buffer, Varint64ReservesTenBytes)
{
    // The value 0 takes one byte, but room is reserved for the longest 64-bit varint. Write 247
    // starts at 246 and needs 246 + 10 = 256, which fits; the next needs 257 and doubles the
    // capacity.
    for (int i = 0; i < 247; i++) {
        ASSERT_EQ(buffer::write_varint64(&s, 0), 0);
    }
    EXPECT_EQ(s.buffer_capacity, 256u);
    ASSERT_EQ(buffer::write_varint64(&s, 0), 0);
    EXPECT_EQ(s.buffer_capacity, 512u);
}

TEST_F(Buffer, RawWriteOf300GrowsTo512)
{
    std::vector<uint8_t> data(300);
    // The pattern wraps at 256 and has no equal neighbours, so a lost or shifted byte shows up in
    // the comparison.
    for (size_t i = 0; i < data.size(); i++) {
        data[i] = static_cast<uint8_t>(i * 7);
    }
    ASSERT_EQ(buffer::write_chararray(&s, data.data(), data.size()), 0);
    EXPECT_EQ(s.buffer_size, 300u);
    EXPECT_EQ(s.buffer_capacity, 512u);
    EXPECT_EQ(contents(s), data);
}

TEST_F(Buffer, RawWriteKeepsOneByteSpare)
{
    std::vector<uint8_t> data(256, 0xAB);
    // With the spare byte, 255 + 1 = 256 fits exactly, while the 256 bytes written below need 257
    // and grow the buffer.
    ASSERT_EQ(buffer::write_chararray(&s, data.data(), 255), 0);
    EXPECT_EQ(s.buffer_capacity, 256u);
    // Starts over from an empty buffer of 256 bytes, so that the second size is measured under the
    // same conditions as the first.
    buffer::release(&s);
    ASSERT_EQ(buffer::init(&s), 0);
    ASSERT_EQ(buffer::write_chararray(&s, data.data(), 256), 0);
    EXPECT_EQ(s.buffer_capacity, 512u);
    // One large write doubles as often as needed at once.
    std::vector<uint8_t> big(5000, 0xCD);
    // The need is 256 + 5000 + 1 = 5257 bytes, so the capacity goes from 512 through 1024, 2048
    // and 4096 to 8192 in a single call.
    ASSERT_EQ(buffer::write_chararray(&s, big.data(), big.size()), 0);
    EXPECT_EQ(s.buffer_size, 5256u);
    EXPECT_EQ(s.buffer_capacity, 8192u);
}

TEST_F(Buffer, RawWriteOfZeroAppendsNothing)
{
    ASSERT_EQ(buffer::write_varint32(&s, 5), 0);
    // A null pointer is valid input when the length is 0, and the byte already written must stay
    // as it is.
    ASSERT_EQ(buffer::write_chararray(&s, nullptr, 0), 0);
    ASSERT_EQ(buffer::write_chararray(&s, "x", 0), 0);
    EXPECT_EQ(s.buffer_size, 1u);
    EXPECT_EQ(s.buffer_capacity, 256u);
    EXPECT_EQ(contents(s), std::vector<uint8_t>({5}));
}

TEST_F(Buffer, FixedWritersAppendLeastSignificantByteFirst)
{
    ASSERT_EQ(buffer::write32_le(&s, 0x01020304u), 0);
    EXPECT_EQ(contents(s), std::vector<uint8_t>({4, 3, 2, 1}));
    ASSERT_EQ(buffer::write64_le(&s, 0x1112131415161718ull), 0);
    EXPECT_EQ(contents(s), std::vector<uint8_t>({4, 3, 2, 1, 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11}));
}

TEST_F(Buffer, VarintWritersNeverSignExtend)
{
    // All 32 bits set make four groups of seven plus four bits left over: four 0xFF bytes, then
    // 0x0F. Sign extension to 64 bits would give ten bytes instead of five.
    ASSERT_EQ(buffer::write_varint32(&s, static_cast<uint32_t>(-1)), 0);
    EXPECT_EQ(s.buffer_size, 5u);
    ASSERT_EQ(buffer::write_varint64(&s, static_cast<uint64_t>(int64_t{-1})), 0);
    EXPECT_EQ(s.buffer_size, 15u);
    std::vector<uint8_t> expected = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
    // 64 set bits are nine groups of seven plus one bit, hence nine 0xFF bytes and a final 0x01.
    expected.insert(expected.end(), 9, 0xFF);
    expected.push_back(0x01);
    EXPECT_EQ(contents(s), expected);
}

TEST_F(Buffer, GrowthKeepsWrittenBytesAndTheCapacityRule)
{
    // The fixed seed repeats the same mix of writes on each run with a given build, so a failure
    // can be reproduced.
    std::mt19937 rng(3);
    std::vector<uint8_t> expected;
    for (int i = 0; i < 3000; i++) {
        switch (rng() % 5) {
            case 0: {
                const uint32_t v = rng();
                ASSERT_EQ(buffer::write_varint32(&s, v), 0);
                // The expected varint bytes come from wire::encode_varint32, so this test checks
                // placement and growth; the encoding itself is checked only against that function.
                uint8_t b[5];
                expected.insert(expected.end(), b, b + wire::encode_varint32(b, v));
                break;
            }
            case 1: {
                // The two rng() calls may run in either order, so v can differ between compilers.
                // That does no harm, as the write and the expected bytes use the same v.
                const uint64_t v = (uint64_t{rng()} << 32) | rng();
                ASSERT_EQ(buffer::write_varint64(&s, v), 0);
                uint8_t b[10];
                expected.insert(expected.end(), b, b + wire::encode_varint64(b, v));
                break;
            }
            case 2: {
                const uint32_t v = rng();
                ASSERT_EQ(buffer::write32_le(&s, v), 0);
                for (int k = 0; k < 4; k++) expected.push_back(static_cast<uint8_t>(v >> (8 * k)));
                break;
            }
            case 3: {
                const uint64_t v = (uint64_t{rng()} << 32) | rng();
                ASSERT_EQ(buffer::write64_le(&s, v), 0);
                for (int k = 0; k < 8; k++) expected.push_back(static_cast<uint8_t>(v >> (8 * k)));
                break;
            }
            default: {
                // Lengths run from 0 to 299, so empty writes and writes larger than the initial
                // capacity both occur.
                std::vector<uint8_t> raw(rng() % 300);
                for (auto &b : raw) b = static_cast<uint8_t>(rng());
                ASSERT_EQ(buffer::write_chararray(&s, raw.data(), raw.size()), 0);
                expected.insert(expected.end(), raw.begin(), raw.end());
                break;
            }
        }
        // Checked after each write, so a broken capacity rule is reported at the step that caused
        // it and not at the end.
        ASSERT_LE(s.buffer_size, s.buffer_capacity);
        ASSERT_TRUE(is_256_times_power_of_two(s.buffer_capacity)) << s.buffer_capacity;
    }
    EXPECT_EQ(contents(s), expected);
}

TEST_F(Buffer, ImpossibleGrowthFailsAndChangesNothing)
{
    ASSERT_EQ(buffer::write32_le(&s, 7), 0);
    uint8_t *before = s.buffer;
    // Adding the 4 bytes in use to UINT64_MAX overflows. The next request does not overflow, but
    // the largest capacity the doubling rule can reach in 64 bits is 2^63, which is too small for
    // it. Both must return 1.
    EXPECT_EQ(buffer::reserve(&s, UINT64_MAX), 1);
    EXPECT_EQ(buffer::reserve(&s, (uint64_t{1} << 63) + 1), 1);
    EXPECT_EQ(s.buffer, before);
    EXPECT_EQ(s.buffer_size, 4u);
    EXPECT_EQ(s.buffer_capacity, 256u);
    // 10 + (UINT64_MAX - 5) wraps around to 4, which would seem to fit in 256; the result 0
    // reports the overflow instead.
    EXPECT_EQ(buffer::grown_capacity(10, 256, UINT64_MAX - 5), 0u);
    EXPECT_EQ(buffer::grown_capacity(0, 256, 257), 512u);
    // The limit is inclusive here: a need of exactly 256 keeps the capacity. A raw write of 256
    // bytes grows only because it asks for one byte more.
    EXPECT_EQ(buffer::grown_capacity(0, 256, 256), 256u);
}

TEST(BufferRelease, ReleasingAClearedBufferIsHarmless)
{
    php_korvel_serializer s{};
    buffer::release(&s);
    ASSERT_EQ(buffer::init(&s), 0);
    ASSERT_EQ(buffer::write_varint32(&s, 300), 0);
    buffer::release(&s);
    EXPECT_EQ(s.buffer, nullptr);
    EXPECT_EQ(s.buffer_size, 0u);
    EXPECT_EQ(s.buffer_capacity, 0u);
    buffer::release(&s);
    EXPECT_EQ(s.buffer, nullptr);
    // A cleared buffer that is written again grows from 256 instead of looping on a zero capacity.
    ASSERT_EQ(buffer::write_varint32(&s, 300), 0);
    EXPECT_EQ(s.buffer_capacity, 256u);
    EXPECT_EQ(s.buffer_size, 2u);
    buffer::release(&s);
}

TEST(BufferBorrowed, SmallOutputStaysInTheCallersStorage)
{
    uint8_t storage[buffer::INITIAL_CAPACITY];
    // s has no initial values, so init_borrowed itself must set each member that is read below.
    php_korvel_serializer s;
    buffer::init_borrowed(&s, storage);
    EXPECT_TRUE(s.borrowed);
    EXPECT_EQ(s.buffer, storage);
    EXPECT_EQ(s.buffer_size, 0u);
    EXPECT_EQ(s.buffer_capacity, 256u);
    // 251 one-byte varints plus the five bytes the next may need still fit in 256.
    for (int i = 0; i < 251; i++) {
        // The mask keeps each value below 128 and so one byte long; from i = 128 on, the plain
        // index would take two bytes.
        ASSERT_EQ(buffer::write_varint32(&s, static_cast<uint32_t>(i & 0x7F)), 0);
    }
    EXPECT_TRUE(s.borrowed);
    EXPECT_EQ(s.buffer, storage);
    EXPECT_EQ(s.buffer_capacity, 256u);
    for (int i = 0; i < 251; i++) {
        ASSERT_EQ(storage[i], i & 0x7F) << i;
    }
    // Releasing borrowed bytes frees nothing (the storage is on the stack) and clears the buffer.
    buffer::release(&s);
    EXPECT_FALSE(s.borrowed);
    EXPECT_EQ(s.buffer, nullptr);
    EXPECT_EQ(s.buffer_size, 0u);
    EXPECT_EQ(s.buffer_capacity, 0u);
}

TEST(BufferBorrowed, GrowingMovesTheBytesToAnAllocation)
{
    uint8_t storage[buffer::INITIAL_CAPACITY];
    php_korvel_serializer s;
    buffer::init_borrowed(&s, storage);
    std::vector<uint8_t> expected;
    std::mt19937 rng(7);
    for (int i = 0; i < 250; i++) {
        expected.push_back(static_cast<uint8_t>(rng()));
    }
    ASSERT_EQ(buffer::write_chararray(&s, expected.data(), expected.size()), 0);
    EXPECT_EQ(s.buffer, storage);
    // Room for 10 more bytes does not fit in 256: the bytes move, the capacity doubles as for an
    // allocated buffer, and the storage is no longer used.
    ASSERT_EQ(buffer::write_varint64(&s, UINT64_MAX), 0);
    EXPECT_FALSE(s.borrowed);
    EXPECT_NE(s.buffer, storage);
    EXPECT_EQ(s.buffer_capacity, 512u);
    EXPECT_TRUE(is_256_times_power_of_two(s.buffer_capacity));
    // UINT64_MAX is encoded as nine 0xFF bytes and a last 0x01.
    for (int i = 0; i < 9; i++) {
        expected.push_back(0xFF);
    }
    expected.push_back(0x01);
    EXPECT_EQ(contents(s), expected);
    // Overwrites the old storage, so the next comparison fails if the buffer still points into it.
    std::memset(storage, 0, sizeof storage);
    EXPECT_EQ(contents(s), expected);
    // Later growth reallocates as usual.
    std::vector<uint8_t> big(3000, 0x5A);
    // The need is 260 + 3000 + 1 = 3261 bytes, which takes three doublings from 512 to 4096.
    ASSERT_EQ(buffer::write_chararray(&s, big.data(), big.size()), 0);
    EXPECT_EQ(s.buffer_capacity, 4096u);
    expected.insert(expected.end(), big.begin(), big.end());
    EXPECT_EQ(contents(s), expected);
    buffer::release(&s);
    EXPECT_EQ(s.buffer, nullptr);
}

TEST(BufferBorrowed, GrowingAnEmptyBorrowedBufferAtOnce)
{
    uint8_t storage[buffer::INITIAL_CAPACITY];
    php_korvel_serializer s;
    buffer::init_borrowed(&s, storage);
    std::vector<uint8_t> big(1000, 0x33);
    // Nothing has been written yet, so there are no bytes to carry over. The need of 1001 takes
    // the capacity from 256 to 1024 in one call.
    ASSERT_EQ(buffer::write_chararray(&s, big.data(), big.size()), 0);
    EXPECT_FALSE(s.borrowed);
    EXPECT_EQ(s.buffer_capacity, 1024u);
    EXPECT_EQ(contents(s), big);
    buffer::release(&s);
}

TEST(BufferBorrowed, InitOfAnAllocatedBufferIsNotBorrowed)
{
    php_korvel_serializer s;
    s.borrowed = true;  // whatever the memory held before
    ASSERT_EQ(buffer::init(&s), 0);
    // If the flag stayed true, release would take the allocation for the caller's storage and
    // never free it.
    EXPECT_FALSE(s.borrowed);
    buffer::release(&s);
}
