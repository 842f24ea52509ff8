// The UTF-8 check of string fields: well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF, nothing cut off by the end). Every code point is accepted, control characters included, as
// every protobuf runtime accepts them. Texts go first through an ASCII step that copies them with the same
// loads it tests (SSE2, or AVX2 when the processor has it, chosen once at load time); a text that is not
// ASCII goes on through one of three kernels that give the same answer: a portable one, an SSE2 one (every
// x86-64) and an AVX2 one. Each can copy the text while it checks it, so that the encoder reads a text's
// bytes once.
// Engine-free: the serializer, the array conversion, the unit tests and the fuzzer include it.
#ifndef KORVEL_CODEC_UTF8_H
#define KORVEL_CODEC_UTF8_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KORVEL_UTF8_X86 1
#endif

// Nothing here is seen outside the module: calls and the kernel table are reached without the indirection
// of exported symbols.
#pragma GCC visibility push(hidden)

namespace korvel {

namespace detail {

// The length of the well-formed sequence at p (1 to 4), or 0 when none starts there before end.
inline size_t utf8_sequence(const uint8_t *p, const uint8_t *end)
{
    const uint8_t c = *p;
    if (c < 0x80) {
        return 1;
    }
    const size_t left = static_cast<size_t>(end - p);
    if (c >= 0xC2 && c <= 0xDF) {
        return left >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        // E0 must not encode below U+0800 (overlong); ED must not reach the surrogates D800-DFFF.
        const uint8_t lo = c == 0xE0 ? 0xA0 : 0x80;
        const uint8_t hi = c == 0xED ? 0x9F : 0xBF;
        return left >= 3 && p[1] >= lo && p[1] <= hi && (p[2] & 0xC0) == 0x80 ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // F0 must not encode below U+10000 (overlong); F4 must not go beyond U+10FFFF.
        const uint8_t lo = c == 0xF0 ? 0x90 : 0x80;
        const uint8_t hi = c == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && p[1] >= lo && p[1] <= hi && (p[2] & 0xC0) == 0x80 && (p[3] & 0xC0) == 0x80 ? 4
                                                                                                          : 0;
    }
    // 80-BF (a continuation byte with no lead), C0-C1 (overlong two-byte forms), F5-FF.
    return 0;
}

// True when the eight bytes at p are ASCII.
inline bool ascii8(const uint8_t *p)
{
    uint64_t x;
    memcpy(&x, p, 8);
    return (x & 0x8080808080808080ull) == 0;
}

// Copies up to 32 bytes by overlapping loads and stores of fixed size (no call, no loop).
__attribute__((always_inline)) inline void short_copy(uint8_t *dst, const uint8_t *src, size_t len)
{
#if defined(KORVEL_UTF8_X86)
    if (len >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + len - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + len - 16), b);
        return;
    }
#else
    if (len > 16) {
        memcpy(dst, src, len);
        return;
    }
#endif
    if (len >= 8) {
        uint64_t a, b;
        memcpy(&a, src, 8);
        memcpy(&b, src + len - 8, 8);
        memcpy(dst, &a, 8);
        memcpy(dst + len - 8, &b, 8);
    } else if (len >= 4) {
        uint32_t a, b;
        memcpy(&a, src, 4);
        memcpy(&b, src + len - 4, 4);
        memcpy(dst, &a, 4);
        memcpy(dst + len - 4, &b, 4);
    } else if (len > 0) {
        const uint8_t a = src[0], b = src[len / 2], c = src[len - 1];
        dst[0] = a;
        dst[len / 2] = b;
        dst[len - 1] = c;
    }
}

// The portable kernel: ASCII eight bytes at a time, everything else one sequence at a time.
inline bool utf8_portable(const uint8_t *p, const uint8_t *end)
{
    while (p < end) {
        while (end - p >= 8 && ascii8(p)) {
            p += 8;
        }
        if (p >= end) {
            break;
        }
        const size_t n = utf8_sequence(p, end);
        if (n == 0) {
            return false;
        }
        p += n;
    }
    return true;
}

#if defined(KORVEL_UTF8_X86)

// The SSE2 kernel: ASCII sixteen bytes at a time (with a copy to dst when it is not null), the first
// non-ASCII block and everything behind it through the portable kernel after a plain copy. dst, when
// given, has room for len bytes.
inline bool utf8_sse2(uint8_t *dst, const uint8_t *src, size_t len)
{
    size_t i = 0;
    for (; i + 16 <= len; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        if (_mm_movemask_epi8(x) != 0) {
            break;
        }
        if (dst) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i), x);
        }
    }
    if (i + 16 > len && len >= 16) {
        // The rest, shorter than a block, as the last block of the text (overlapping bytes already
        // checked): when it is ASCII, so is the rest, and the text is valid (i is at a character start).
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + len - 16));
        if (_mm_movemask_epi8(x) == 0) {
            if (dst) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + len - 16), x);
            }
            return true;
        }
    }
    if (dst && i < len) {
        memcpy(dst + i, src + i, len - i);
    }
    const uint8_t *p = src + i;
    const uint8_t *const end = src + len;
    while (p < end) {
        while (end - p >= 16 &&
               _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))) == 0) {
            p += 16;
        }
        while (end - p >= 8 && ascii8(p)) {
            p += 8;
        }
        if (p >= end) {
            break;
        }
        const size_t n = utf8_sequence(p, end);
        if (n == 0) {
            return false;
        }
        p += n;
    }
    return true;
}

// The AVX2 kernel: 32 bytes at a time, every byte checked against the three before it by table lookups
// (the lookup method of Keiser and Lemire, "Validating UTF-8 in less than one instruction per byte",
// 2021). Each pair of a byte and the one before it is classified by three 16-entry tables (the high and
// low nibble of the first byte, the high nibble of the second); a bit survives the AND of the three only
// for a forbidden pair. Third and fourth bytes of a sequence are found from the bytes two and three back.
namespace avx2 {

enum : uint8_t {
    TOO_SHORT = 1 << 0,   // 11______ 0_______ or 11______ 11______: a lead not followed by a continuation
    TOO_LONG = 1 << 1,    // 0_______ 10______: a continuation after ASCII
    OVERLONG_3 = 1 << 2,  // 11100000 100_____
    TOO_LARGE = 1 << 3,   // 11110100 1001____, 11110100 101_____, 11110101+ 1001____ / 101_____
    SURROGATE = 1 << 4,   // 11101101 101_____
    OVERLONG_2 = 1 << 5,  // 1100000_ 10______
    TOO_LARGE_1000 = 1 << 6,  // 11110101+ 1000____
    OVERLONG_4 = 1 << 6,  // 11110000 1000____
    TWO_CONTS = 1 << 7,   // 10______ 10______: legal only as the third or fourth byte of a sequence
    CARRY = TOO_SHORT | TOO_LONG | TWO_CONTS,
};

__attribute__((target("avx2"))) inline __m256i table(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3, uint8_t a4,
                                                     uint8_t a5, uint8_t a6, uint8_t a7, uint8_t a8, uint8_t a9,
                                                     uint8_t a10, uint8_t a11, uint8_t a12, uint8_t a13,
                                                     uint8_t a14, uint8_t a15)
{
    return _mm256_setr_epi8(
        static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2), static_cast<char>(a3),
        static_cast<char>(a4), static_cast<char>(a5), static_cast<char>(a6), static_cast<char>(a7),
        static_cast<char>(a8), static_cast<char>(a9), static_cast<char>(a10), static_cast<char>(a11),
        static_cast<char>(a12), static_cast<char>(a13), static_cast<char>(a14), static_cast<char>(a15),
        static_cast<char>(a0), static_cast<char>(a1), static_cast<char>(a2), static_cast<char>(a3),
        static_cast<char>(a4), static_cast<char>(a5), static_cast<char>(a6), static_cast<char>(a7),
        static_cast<char>(a8), static_cast<char>(a9), static_cast<char>(a10), static_cast<char>(a11),
        static_cast<char>(a12), static_cast<char>(a13), static_cast<char>(a14), static_cast<char>(a15));
}

struct state {
    __m256i error;       // a bit set for each forbidden pair seen
    __m256i prev;        // the previous block
    __m256i incomplete;  // non-zero when the previous block ends inside a sequence
    __m256i t1_high, t1_low, t2_high, nibble, max_end;
};

__attribute__((target("avx2"))) inline void init(state &s)
{
    s.error = s.prev = s.incomplete = _mm256_setzero_si256();
    s.t1_high = table(TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG, TOO_LONG,
                      TWO_CONTS, TWO_CONTS, TWO_CONTS, TWO_CONTS, TOO_SHORT | OVERLONG_2, TOO_SHORT,
                      TOO_SHORT | OVERLONG_3 | SURROGATE, TOO_SHORT | TOO_LARGE | TOO_LARGE_1000 | OVERLONG_4);
    constexpr uint8_t big = CARRY | TOO_LARGE | TOO_LARGE_1000;
    s.t1_low = table(CARRY | OVERLONG_3 | OVERLONG_2 | OVERLONG_4, CARRY | OVERLONG_2, CARRY, CARRY, CARRY | TOO_LARGE,
                     big, big, big, big, big, big, big, big, big | SURROGATE, big, big);
    constexpr uint8_t c1000 = TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE_1000 | OVERLONG_4;
    constexpr uint8_t c1001 = TOO_LONG | OVERLONG_2 | TWO_CONTS | OVERLONG_3 | TOO_LARGE;
    constexpr uint8_t c101 = TOO_LONG | OVERLONG_2 | TWO_CONTS | SURROGATE | TOO_LARGE;
    s.t2_high = table(TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT,
                      c1000, c1001, c101, c101, TOO_SHORT, TOO_SHORT, TOO_SHORT, TOO_SHORT);
    s.nibble = _mm256_set1_epi8(0x0F);
    // A block ends inside a sequence when its last byte is a lead, its second last a lead of three or
    // four bytes, or its third last a lead of four.
    s.max_end = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                 -1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<char>(0xF0 - 1),
                                 static_cast<char>(0xE0 - 1), static_cast<char>(0xC0 - 1));
}

// The block `in` shifted by n bytes towards its end, with the last n bytes of `prev` in front.
template <int N>
__attribute__((target("avx2"))) inline __m256i before(__m256i in, __m256i prev)
{
    return _mm256_alignr_epi8(in, _mm256_permute2x128_si256(prev, in, 0x21), 16 - N);
}

__attribute__((target("avx2"))) inline void block(state &s, __m256i in)
{
    if (_mm256_movemask_epi8(in) == 0) {
        // ASCII: an error only when the previous block left a sequence open.
        s.error = _mm256_or_si256(s.error, s.incomplete);
    } else {
        const __m256i prev1 = before<1>(in, s.prev);
        const __m256i b1_high =
            _mm256_shuffle_epi8(s.t1_high, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), s.nibble));
        const __m256i b1_low = _mm256_shuffle_epi8(s.t1_low, _mm256_and_si256(prev1, s.nibble));
        const __m256i b2_high =
            _mm256_shuffle_epi8(s.t2_high, _mm256_and_si256(_mm256_srli_epi16(in, 4), s.nibble));
        const __m256i special = _mm256_and_si256(_mm256_and_si256(b1_high, b1_low), b2_high);
        const __m256i prev2 = before<2>(in, s.prev);
        const __m256i prev3 = before<3>(in, s.prev);
        // The bytes that must be continuations as the third or fourth byte of a sequence: exactly those
        // carry 0x80 here, and exactly those are the TWO_CONTS pairs that are allowed.
        const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
        const __m256i fourth = _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
        const __m256i must =
            _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
        s.error = _mm256_or_si256(s.error, _mm256_xor_si256(must, special));
        s.incomplete = _mm256_subs_epu8(in, s.max_end);
    }
    s.prev = in;
}

// Checks [src, src + len) and, when dst is not null, copies it to dst (room for len bytes).
__attribute__((target("avx2"))) inline bool run(uint8_t *dst, const uint8_t *src, size_t len)
{
    state s;
    init(s);
    size_t i = 0;
    // ASCII 64 bytes at a time while no sequence is open.
    for (; i + 64 <= len; i += 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i + 32));
        if (dst) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), a);
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i + 32), b);
        }
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) == 0) {
            s.error = _mm256_or_si256(s.error, s.incomplete);
            s.incomplete = _mm256_setzero_si256();
            s.prev = b;
        } else {
            block(s, a);
            block(s, b);
        }
    }
    for (; i + 32 <= len; i += 32) {
        const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
        if (dst) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), in);
        }
        block(s, in);
    }
    if (i < len) {
        const size_t rest = len - i;
        if (len >= 32) {
            // The last 32 bytes of the text overlap bytes already checked; when they are ASCII, the rest
            // is, and no sequence is open before it.
            const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + len - 32));
            if (_mm256_movemask_epi8(last) == 0) {
                if (dst) {
                    _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + len - 32), last);
                }
                return _mm256_testz_si256(s.error, s.error) != 0;
            }
        }
        // The rest, padded with zeros: ASCII behind the end makes a sequence cut off by the end an error.
        alignas(32) uint8_t padded[32] = {};
        short_copy(padded, src + i, rest);
        if (dst) {
            short_copy(dst + i, src + i, rest);
        }
        block(s, _mm256_load_si256(reinterpret_cast<const __m256i *>(padded)));
    }
    s.error = _mm256_or_si256(s.error, s.incomplete);
    return _mm256_testz_si256(s.error, s.error) != 0;
}

}  // namespace avx2

inline bool detect_avx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Settled once, when the module (or test program) is loaded.
inline const bool has_avx2 = detect_avx2();

#endif  // KORVEL_UTF8_X86

// ---- the ASCII step ----
// Field texts are mostly ASCII. The step copies a text and tests it for ASCII with the same loads and
// stores, a fixed set of blocks per length class (the last blocks overlap the ones before instead of a
// byte loop), and the high bits of a whole group tested at once. When a group is not ASCII, the table
// kernel takes over at the group's start: every byte before it is ASCII, so a character starts there.

// Texts of up to 32 bytes, inline: true when the text is ASCII (and then copied when Copy).
template <bool Copy>
__attribute__((always_inline)) inline bool ascii_short(uint8_t *dst, const uint8_t *src, size_t len)
{
#if defined(KORVEL_UTF8_X86)
    if (len >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + len - 16));
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) {
            return false;
        }
        if (Copy) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst), a);
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + len - 16), b);
        }
        return true;
    }
#else
    if (len > 16) {
        return false;
    }
#endif
    if (len >= 8) {
        uint64_t a, b;
        memcpy(&a, src, 8);
        memcpy(&b, src + len - 8, 8);
        if (((a | b) & 0x8080808080808080ull) != 0) {
            return false;
        }
        if (Copy) {
            memcpy(dst, &a, 8);
            memcpy(dst + len - 8, &b, 8);
        }
        return true;
    }
    if (len >= 4) {
        uint32_t a, b;
        memcpy(&a, src, 4);
        memcpy(&b, src + len - 4, 4);
        if (((a | b) & 0x80808080u) != 0) {
            return false;
        }
        if (Copy) {
            memcpy(dst, &a, 4);
            memcpy(dst + len - 4, &b, 4);
        }
        return true;
    }
    if (len > 0) {
        // One to three bytes: the first, the middle and the last cover them.
        const uint8_t a = src[0], b = src[len / 2], c = src[len - 1];
        if (((a | b | c) & 0x80) != 0) {
            return false;
        }
        if (Copy) {
            dst[0] = a;
            dst[len / 2] = b;
            dst[len - 1] = c;
        }
    }
    return true;
}

// The kernels for this processor, chosen once, when the module (or test program) is loaded.
struct kernels {
    uint8_t *(*copy_checked)(uint8_t *dst, const uint8_t *src, size_t len);  // over 32 bytes: dst + len, or
                                                                            // null when not valid
    bool (*check)(uint8_t *null, const uint8_t *src, size_t len);            // over 32 bytes
    bool (*full)(uint8_t *dst, const uint8_t *src, size_t len);  // up to 32 bytes, not ASCII; dst may be null
    uint8_t *(*copy)(uint8_t *dst, const uint8_t *src, size_t len);  // no check, any length: dst + len
};

#if defined(KORVEL_UTF8_X86)

// What a long kernel hands back: where the copy ends (null when the text is not valid) when it copies,
// so that the caller keeps nothing across the call; else whether the text is valid.
template <bool Copy>
using long_result = std::conditional_t<Copy, uint8_t *, bool>;

template <bool Copy>
__attribute__((always_inline)) inline long_result<Copy> outcome(bool valid, uint8_t *dst, size_t len)
{
    if constexpr (Copy) {
        return valid ? dst + len : nullptr;
    } else {
        return valid;
    }
}

// The table kernels from offset i (where a character starts) to the end, out of line: the kernels below
// reach them by a jump and keep no frame of their own.
template <bool Copy>
__attribute__((noinline)) long_result<Copy> rest_sse2(uint8_t *dst, const uint8_t *src, size_t len, size_t i)
{
    return outcome<Copy>(utf8_sse2(Copy ? dst + i : nullptr, src + i, len - i), dst, len);
}

template <bool Copy>
__attribute__((target("avx2"), noinline)) long_result<Copy> rest_avx2(uint8_t *dst, const uint8_t *src, size_t len,
                                                                      size_t i)
{
    return outcome<Copy>(avx2::run(Copy ? dst + i : nullptr, src + i, len - i), dst, len);
}

// Texts longer than 32 bytes, 16-byte blocks: 33-64 bytes in four blocks, longer ones 64 bytes a turn and
// the last 64 bytes of the text.
template <bool Copy>
long_result<Copy> long_sse2(uint8_t *dst, const uint8_t *src, size_t len)
{
    const auto load = [src](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at)); };
    const auto store = [dst](size_t at, __m128i x) { _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), x); };
    size_t i = 0;
    if (len <= 64) {
        const __m128i a = load(0), b = load(16), c = load(len - 32), d = load(len - 16);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) == 0) {
            if (Copy) {
                store(0, a), store(16, b), store(len - 32, c), store(len - 16, d);
            }
            return outcome<Copy>(true, dst, len);
        }
    } else {
        for (;;) {
            const __m128i a = load(i), b = load(i + 16), c = load(i + 32), d = load(i + 48);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d))) != 0) {
                break;
            }
            if (Copy) {
                store(i, a), store(i + 16, b), store(i + 32, c), store(i + 48, d);
            }
            i += 64;
            if (i + 64 > len) {
                if (i == len) {
                    return outcome<Copy>(true, dst, len);
                }
                const size_t t = len - 64;
                const __m128i e = load(t), f = load(t + 16), g = load(t + 32), h = load(t + 48);
                if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e, f), _mm_or_si128(g, h))) != 0) {
                    break;
                }
                if (Copy) {
                    store(t, e), store(t + 16, f), store(t + 32, g), store(t + 48, h);
                }
                return outcome<Copy>(true, dst, len);
            }
        }
    }
    return rest_sse2<Copy>(dst, src, len, i);
}

// The same with 32-byte blocks: 33-64 bytes in two, 65-128 in four, longer ones 128 bytes a turn and the
// last 128 bytes of the text.
template <bool Copy>
__attribute__((target("avx2"))) long_result<Copy> long_avx2(uint8_t *dst, const uint8_t *src, size_t len)
{
    const auto load = [src](size_t at) __attribute__((target("avx2"))) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + at));
    };
    const auto store = [dst](size_t at, __m256i x) __attribute__((target("avx2"))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + at), x);
    };
    size_t i = 0;
    if (len <= 64) {
        const __m256i a = load(0), b = load(len - 32);
        if (_mm256_movemask_epi8(_mm256_or_si256(a, b)) == 0) {
            if (Copy) {
                store(0, a), store(len - 32, b);
            }
            return outcome<Copy>(true, dst, len);
        }
    } else if (len <= 128) {
        const __m256i a = load(0), b = load(32), c = load(len - 64), d = load(len - 32);
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))) == 0) {
            if (Copy) {
                store(0, a), store(32, b), store(len - 64, c), store(len - 32, d);
            }
            return outcome<Copy>(true, dst, len);
        }
    } else {
        for (;;) {
            const __m256i a = load(i), b = load(i + 32), c = load(i + 64), d = load(i + 96);
            if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d))) != 0) {
                break;
            }
            if (Copy) {
                store(i, a), store(i + 32, b), store(i + 64, c), store(i + 96, d);
            }
            i += 128;
            if (i + 128 > len) {
                if (i == len) {
                    return outcome<Copy>(true, dst, len);
                }
                const size_t t = len - 128;
                const __m256i e = load(t), f = load(t + 32), g = load(t + 64), h = load(t + 96);
                if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(e, f), _mm256_or_si256(g, h))) != 0) {
                    break;
                }
                if (Copy) {
                    store(t, e), store(t + 32, f), store(t + 64, g), store(t + 96, h);
                }
                return outcome<Copy>(true, dst, len);
            }
        }
    }
    return rest_avx2<Copy>(dst, src, len, i);
}

// Past a few kilobytes memcpy's bulk copy is faster than a loop of blocks.
constexpr size_t block_copy_max = 2048;

__attribute__((noinline)) inline uint8_t *bulk_copy(uint8_t *dst, const uint8_t *src, size_t len)
{
    memcpy(dst, src, len);
    return dst + len;
}

inline uint8_t *copy_sse2(uint8_t *dst, const uint8_t *src, size_t len)
{
    const auto load = [src](size_t at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + at)); };
    const auto store = [dst](size_t at, __m128i x) { _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + at), x); };
    if (len > block_copy_max) {
        return bulk_copy(dst, src, len);
    }
    if (len <= 64) {
        if (len < 32) {
            short_copy(dst, src, len);
            return dst + len;
        }
        const __m128i a = load(0), b = load(16), c = load(len - 32), d = load(len - 16);
        store(0, a), store(16, b), store(len - 32, c), store(len - 16, d);
    } else {
        size_t i = 0;
        for (; i + 64 <= len; i += 64) {
            const __m128i a = load(i), b = load(i + 16), c = load(i + 32), d = load(i + 48);
            store(i, a), store(i + 16, b), store(i + 32, c), store(i + 48, d);
        }
        if (i < len) {
            const size_t t = len - 64;
            const __m128i a = load(t), b = load(t + 16), c = load(t + 32), d = load(t + 48);
            store(t, a), store(t + 16, b), store(t + 32, c), store(t + 48, d);
        }
    }
    return dst + len;
}

__attribute__((target("avx2"))) inline uint8_t *copy_avx2(uint8_t *dst, const uint8_t *src, size_t len)
{
    const auto load = [src](size_t at) __attribute__((target("avx2"))) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + at));
    };
    const auto store = [dst](size_t at, __m256i x) __attribute__((target("avx2"))) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + at), x);
    };
    if (len <= 64) {
        if (len < 32) {
            short_copy(dst, src, len);
            return dst + len;
        }
        const __m256i a = load(0), b = load(len - 32);
        store(0, a), store(len - 32, b);
    } else if (len <= 128) {
        const __m256i a = load(0), b = load(32), c = load(len - 64), d = load(len - 32);
        store(0, a), store(32, b), store(len - 64, c), store(len - 32, d);
    } else if (len <= block_copy_max) {
        size_t i = 0;
        for (; i + 128 <= len; i += 128) {
            const __m256i a = load(i), b = load(i + 32), c = load(i + 64), d = load(i + 96);
            store(i, a), store(i + 32, b), store(i + 64, c), store(i + 96, d);
        }
        if (i < len) {
            const size_t t = len - 128;
            const __m256i a = load(t), b = load(t + 32), c = load(t + 64), d = load(t + 96);
            store(t, a), store(t + 32, b), store(t + 64, c), store(t + 96, d);
        }
    } else {
        return bulk_copy(dst, src, len);
    }
    return dst + len;
}

inline kernels choose_kernels(bool avx2)
{
    return avx2 ? kernels{long_avx2<true>, long_avx2<false>, avx2::run, copy_avx2}
                : kernels{long_sse2<true>, long_sse2<false>, utf8_sse2, copy_sse2};
}

inline const kernels chosen = choose_kernels(has_avx2);

#else

inline bool check_portable(uint8_t *dst, const uint8_t *src, size_t len)
{
    if (dst) {
        memcpy(dst, src, len);
    }
    return utf8_portable(src, src + len);
}

inline uint8_t *copy_checked_portable(uint8_t *dst, const uint8_t *src, size_t len)
{
    return check_portable(dst, src, len) ? dst + len : nullptr;
}

inline uint8_t *copy_portable(uint8_t *dst, const uint8_t *src, size_t len)
{
    memcpy(dst, src, len);
    return dst + len;
}

inline const kernels chosen = {copy_checked_portable, check_portable, check_portable, copy_portable};

#endif  // KORVEL_UTF8_X86

}  // namespace detail

// True when [bytes, bytes + len) is well-formed UTF-8.
inline bool utf8_is_valid(const char *bytes, size_t len)
{
    const auto *p = reinterpret_cast<const uint8_t *>(bytes);
    if (len <= 32) {
        return detail::ascii_short<false>(nullptr, p, len) || detail::chosen.full(nullptr, p, len);
    }
    return detail::chosen.check(nullptr, p, len);
}

// Copies the len bytes at src to dst (room for len bytes, not overlapping src) and checks that they are
// well-formed UTF-8, reading them once. Returns the position behind the copy, or null when they are not
// (dst then holds some prefix of them and garbage). Texts of up to 32 bytes that are ASCII take no call.
__attribute__((always_inline)) inline uint8_t *utf8_copy_checked(uint8_t *dst, const char *src, size_t len)
{
    const auto *p = reinterpret_cast<const uint8_t *>(src);
    if (len <= 32) {
        if (__builtin_expect(detail::ascii_short<true>(dst, p, len), 1)) {
            return dst + len;
        }
        return detail::chosen.full(dst, p, len) ? dst + len : nullptr;
    }
    return detail::chosen.copy_checked(dst, p, len);
}

// The same, telling only whether the bytes are well-formed UTF-8.
inline bool utf8_copy_valid(uint8_t *dst, const char *src, size_t len)
{
    return utf8_copy_checked(dst, src, len) != nullptr;
}

// Copies the len bytes at src to dst (room for len bytes, not overlapping src) without a check, for
// texts known to be valid and for bytes, with the loads and stores of the ASCII step, in one call (kept
// out of the caller's loop, where inline copies of every length class cost more than they save).
// Returns the position behind the copy.
__attribute__((always_inline)) inline uint8_t *text_copy(uint8_t *dst, const char *src, size_t len)
{
    return detail::chosen.copy(dst, reinterpret_cast<const uint8_t *>(src), len);
}

}  // namespace korvel

#pragma GCC visibility pop

#endif
