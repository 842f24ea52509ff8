// The encoder kind fixed per field: the single, list, packed and refused packed shapes of every type.
#include "codec/field_type.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

bool packable(int32_t type)
{
    return type != TYPE_STRING && type != TYPE_BYTES && type != TYPE_MESSAGE;
}

}  // namespace

TEST(EncoderKind, NeverWrittenTypes)
{
    for (int32_t type : {-1, 0, static_cast<int32_t>(TYPE_GROUP), 19, 31, 32, 37, 1000}) {
        for (bool repeated : {false, true}) {
            for (bool packed : {false, true}) {
                EXPECT_EQ(encoder_kind(type, repeated, packed), ENCODE_NONE) << type << repeated << packed;
            }
        }
    }
}

TEST(EncoderKind, EveryTypeInEveryShape)
{
    for (int32_t type = TYPE_DOUBLE; type <= TYPE_SINT64; type++) {
        if (type == TYPE_GROUP) {
            continue;
        }
        // A single value is its type number, below every other shape.
        EXPECT_EQ(encoder_kind(type, false, false), type);
        EXPECT_LT(encoder_kind(type, false, false), ENCODE_LIST);
        EXPECT_EQ(encoder_kind(type, true, false), ENCODE_LIST + type);
        if (packable(type)) {
            EXPECT_EQ(encoder_kind(type, true, true), ENCODE_PACKED + type);
            EXPECT_EQ(encoder_kind(type, false, true), type);
        } else {
            // Strings, bytes and messages ignore the packed flag.
            EXPECT_EQ(encoder_kind(type, true, true), ENCODE_LIST + type);
            EXPECT_EQ(encoder_kind(type, false, true), type);
        }
        for (bool repeated : {false, true}) {
            for (bool packed : {false, true}) {
                EXPECT_EQ(encoder_kind(type, repeated, packed) & ENCODE_TYPE_MASK, type);
            }
        }
    }
}

TEST(EncoderKind, ImplicitPresenceSingleValues)
{
    for (int32_t type = TYPE_DOUBLE; type <= TYPE_SINT64; type++) {
        if (type == TYPE_GROUP) {
            continue;
        }
        // Single scalars, strings and bytes get a kind of their own, above the packed runs; messages
        // and every list keep theirs.
        const int32_t single = encoder_kind(type, false, false, true);
        if (type == TYPE_MESSAGE) {
            EXPECT_EQ(single, type);
        } else {
            EXPECT_EQ(single, ENCODE_IMPLICIT + type);
            EXPECT_GT(single, ENCODE_PACKED + TYPE_SINT64);
        }
        EXPECT_EQ(encoder_kind(type, false, true, true), single);
        EXPECT_EQ(encoder_kind(type, true, false, true), encoder_kind(type, true, false));
        EXPECT_EQ(encoder_kind(type, true, true, true), encoder_kind(type, true, true));
        EXPECT_EQ(single & ENCODE_TYPE_MASK, type);
    }
}

static_assert(encoder_kind(TYPE_INT32, true, true) == 69, "evaluated at compile time");
