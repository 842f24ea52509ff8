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

// korvel::field_type and korvel::TYPE_* name them too.
using namespace field_types;

}  // namespace korvel

#endif
