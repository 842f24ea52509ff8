// The growable output buffer that the serializer writes into. Engine-free: the allocator is a pair of
// functions chosen by the includer (request memory in the extension, malloc in the unit tests).
#ifndef KORVEL_CODEC_BUFFER_H
#define KORVEL_CODEC_BUFFER_H

#include "codec/wire.h"
#include <cstdint>
#include <cstring>

#ifndef KORVEL_BUFFER_REALLOC
#include <cstdlib>
#define KORVEL_BUFFER_REALLOC(p, n) std::realloc((p), (n))
#define KORVEL_BUFFER_FREE(p) std::free(p)
#endif

struct php_korvel_serializer {
    uint8_t *buffer;           // owned (or borrowed, below); the bytes written, then spare capacity
    uint64_t buffer_size;      // bytes written
    uint64_t buffer_capacity;  // bytes allocated: 256 times a power of two
    // The bytes are the caller's storage (init_borrowed): never reallocated or freed here. The first
    // growth moves them to an allocation of their own and clears this.
    bool borrowed;
};

namespace korvel::buffer {

constexpr uint64_t INITIAL_CAPACITY = 256;

// The capacity after making room for `room` more bytes: doubled until size + room fits. A cleared buffer
// (capacity 0) starts again from 256. Answers 0 when no capacity of 256 times a power of two fits in 64
// bits.
constexpr uint64_t grown_capacity(uint64_t size, uint64_t capacity, uint64_t room)
{
    if (room > UINT64_MAX - size) {
        return 0;
    }
    if (capacity == 0) {
        capacity = INITIAL_CAPACITY;
    }
    while (size + room > capacity) {
        if (capacity > UINT64_MAX / 2) {
            return 0;
        }
        capacity *= 2;
    }
    return capacity;
}

// The growth behind reserve(), kept out of line so that the check inlined into every write stays small.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline int grow(php_korvel_serializer *s, uint64_t room)
{
    uint64_t capacity = grown_capacity(s->buffer_size, s->buffer_capacity, room);
    if (capacity == 0 || capacity > static_cast<uint64_t>(PTRDIFF_MAX)) {
        return 1;
    }
    void *grown = KORVEL_BUFFER_REALLOC(s->borrowed ? nullptr : s->buffer, static_cast<size_t>(capacity));
    if (!grown) {
        return 1;
    }
    if (s->borrowed) {
        if (s->buffer_size) {
            memcpy(grown, s->buffer, static_cast<size_t>(s->buffer_size));
        }
        s->borrowed = false;
    }
    s->buffer = static_cast<uint8_t *>(grown);
    s->buffer_capacity = capacity;
    return 0;
}

// Makes room for `room` more bytes. Returns 0, or 1 when the memory cannot be grown (nothing changes).
inline int reserve(php_korvel_serializer *s, uint64_t room)
{
    // Written as a difference: size + room may not fit in 64 bits (size never exceeds capacity).
    if (room <= s->buffer_capacity - s->buffer_size) {
        return 0;
    }
    return grow(s, room);
}

// Initialises a buffer in place: capacity 256, size 0, zero-filled.
inline int init(php_korvel_serializer *s)
{
    s->buffer = static_cast<uint8_t *>(KORVEL_BUFFER_REALLOC(nullptr, INITIAL_CAPACITY));
    if (!s->buffer) {
        s->buffer_size = s->buffer_capacity = 0;
        return 1;
    }
    memset(s->buffer, 0, INITIAL_CAPACITY);
    s->buffer_size = 0;
    s->buffer_capacity = INITIAL_CAPACITY;
    s->borrowed = false;
    return 0;
}

// Initialises a buffer on the caller's INITIAL_CAPACITY bytes of `storage` (not zero-filled), which must
// outlive it: small outputs then need no allocation until they are finished. Growing beyond them moves
// the bytes written to an allocation, as a growth of an allocated buffer would.
inline void init_borrowed(php_korvel_serializer *s, uint8_t (&storage)[INITIAL_CAPACITY])
{
    s->buffer = storage;
    s->buffer_size = 0;
    s->buffer_capacity = INITIAL_CAPACITY;
    s->borrowed = true;
}

// Releases the bytes (unless borrowed) and clears the fields; harmless on a cleared buffer.
inline void release(php_korvel_serializer *s)
{
    if (s->buffer && !s->borrowed) {
        KORVEL_BUFFER_FREE(s->buffer);
    }
    s->buffer = nullptr;
    s->buffer_size = s->buffer_capacity = 0;
    s->borrowed = false;
}

inline int write32_le(php_korvel_serializer *s, uint32_t v)
{
    if (reserve(s, 4)) return 1;
    wire::encode_fixed32(s->buffer + s->buffer_size, v);
    s->buffer_size += 4;
    return 0;
}

inline int write64_le(php_korvel_serializer *s, uint64_t v)
{
    if (reserve(s, 8)) return 1;
    wire::encode_fixed64(s->buffer + s->buffer_size, v);
    s->buffer_size += 8;
    return 0;
}

// Appends `len` bytes; asks for one byte more than it appends.
inline int write_chararray(php_korvel_serializer *s, const void *bytes, uint64_t len)
{
    if (reserve(s, len + 1)) return 1;
    if (len) {
        memcpy(s->buffer + s->buffer_size, bytes, len);
    }
    s->buffer_size += len;
    return 0;
}

inline int write_varint32(php_korvel_serializer *s, uint32_t v)
{
    if (reserve(s, 5)) return 1;
    s->buffer_size += wire::encode_varint32(s->buffer + s->buffer_size, v);
    return 0;
}

inline int write_varint64(php_korvel_serializer *s, uint64_t v)
{
    if (reserve(s, 10)) return 1;
    s->buffer_size += wire::encode_varint64(s->buffer + s->buffer_size, v);
    return 0;
}

}  // namespace korvel::buffer

#endif
