// Field type numbers as descriptors give them (the TYPE_* constants of Korvel). Engine-free.
#ifndef KORVEL_CODEC_FIELD_TYPE_H
#define KORVEL_CODEC_FIELD_TYPE_H

#include <cstdint>

namespace korvel {
namespace field_types {

enum field_type : int32_t {
    TYPE_DOUBLE = 1,
    TYPE_FLOAT = 2,
    TYPE_INT64 = 3,
    TYPE_UINT64 = 4,
    TYPE_INT32 = 5,
    TYPE_FIXED64 = 6,
    TYPE_FIXED32 = 7,
    TYPE_BOOL = 8,
    TYPE_STRING = 9,
    TYPE_GROUP = 10,
    TYPE_MESSAGE = 11,
    TYPE_BYTES = 12,
    TYPE_UINT32 = 13,
    TYPE_ENUM = 14,
    TYPE_SFIXED32 = 15,
    TYPE_SFIXED64 = 16,
    TYPE_SINT32 = 17,
    TYPE_SINT64 = 18,
};

}  // namespace field_types

// Applies X to each type that is written as one number (every type but strings, bytes, messages and
// groups), in type-number order: the case lists of the codec's switches over these types.
#define KORVEL_EACH_SCALAR_TYPE(X) \
    X(TYPE_DOUBLE)                 \
    X(TYPE_FLOAT)                  \
    X(TYPE_INT64)                  \
    X(TYPE_UINT64)                 \
    X(TYPE_INT32)                  \
    X(TYPE_FIXED64)                \
    X(TYPE_FIXED32)                \
    X(TYPE_BOOL)                   \
    X(TYPE_UINT32)                 \
    X(TYPE_ENUM)                   \
    X(TYPE_SFIXED32)               \
    X(TYPE_SFIXED64)               \
    X(TYPE_SINT32)                 \
    X(TYPE_SINT64)

// korvel::field_type and korvel::TYPE_* name them too.
using namespace field_types;

// How the encoder writes a field, fixed when the field is described so that the field loop branches
// once: 0 never written (groups and unknown type numbers); a single value of a type: the type number
// (1..18); a list written element by element: ENCODE_LIST + type; a packed run: ENCODE_PACKED + type.
// Strings, bytes and messages are never packed, and a single field marked packed is written as a single
// value (packing is a form of lists only). A single scalar, string or bytes field with implicit presence,
// whose zero value is not written: ENCODE_IMPLICIT + type (apart, so that the other single values pay
// nothing for the zero test).
constexpr int32_t ENCODE_NONE = 0;
constexpr int32_t ENCODE_LIST = 32;
constexpr int32_t ENCODE_PACKED = 64;
constexpr int32_t ENCODE_IMPLICIT = 96;
constexpr int32_t ENCODE_TYPE_MASK = 31;
// A map field: one entry message (key = 1, value = 2) per element of its array.
constexpr int32_t ENCODE_MAP = 128;

constexpr int32_t encoder_kind(int32_t type, bool repeated, bool packed, bool implicit = false)
{
    if (type == TYPE_GROUP || type < TYPE_DOUBLE || type > TYPE_SINT64) {
        return ENCODE_NONE;
    }
    const bool packable = type != TYPE_STRING && type != TYPE_BYTES && type != TYPE_MESSAGE;
    if (packable && packed && repeated) {
        return ENCODE_PACKED + type;
    }
    if (implicit && !repeated && type != TYPE_MESSAGE) {
        return ENCODE_IMPLICIT + type;
    }
    return (repeated ? ENCODE_LIST : 0) + type;
}

}  // namespace korvel

#endif
