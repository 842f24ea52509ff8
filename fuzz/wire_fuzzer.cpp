// libFuzzer target for the engine-free wire code: varint readers, a model of the decoder's walk over
// messages, packed runs and groups, the output buffer, the UTF-8 check, the number text forms and the
// readings of strings as numbers. Every check compares the code against an independent reference (the C
// library, a plain re-implementation, or a read-back) and aborts on the first difference.
//
// The first input byte chooses the area; the rest is that area's input. Build and run: fuzz/run-wire.sh.
#include "codec/buffer.h"
#include "codec/number_text.h"
#include "codec/text_parse.h"
#include "codec/utf8.h"
#include "codec/wire.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using korvel::wire::read_status;

[[noreturn]] void fail(const char *what, const char *file, int line)
{
    fprintf(stderr, "wire fuzzer: check failed at %s:%d: %s\n", file, line, what);
    abort();
}
#define CHECK(cond)                                  \
    do {                                             \
        if (!(cond)) fail(#cond, __FILE__, __LINE__); \
    } while (0)

// Reads input bytes as needed; past the end it yields zeros.
struct reader {
    const uint8_t *p;
    const uint8_t *end;
    bool empty() const { return p >= end; }
    uint8_t u8() { return p < end ? *p++ : 0; }
    uint64_t u64()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; i++) v |= static_cast<uint64_t>(u8()) << (8 * i);
        return v;
    }
    uint32_t u32() { return static_cast<uint32_t>(u64()); }
};

// ---------------------------------------------------------------------------------------------------
// Varints. Reference: the plain textbook loop, ten bytes at most.

read_status ref_varint64(const uint8_t *p, const uint8_t *end, uint64_t *out, size_t *used)
{
    uint64_t v = 0;
    for (size_t i = 0; i < 10; i++) {
        if (p + i >= end) return read_status::truncated;
        const uint64_t b = p[i];
        if (i < 10) v |= (b & 0x7F) << (7 * i);  // byte 10: only bit 0 fits (shift 63)
        if (!(b & 0x80)) {
            *out = v;
            *used = i + 1;
            return read_status::ok;
        }
    }
    return read_status::overlong;
}

void check_varints(const uint8_t *data, size_t size)
{
    const uint8_t *end = data + size;
    const uint8_t *p = data;
    {
        // The count of varint ends (bytes whose top bit is clear) by words equals the count byte by byte.
        size_t ends = 0;
        for (const uint8_t *q = data; q < end; q++) {
            ends += *q < 0x80;
        }
        CHECK(korvel::wire::count_varint_ends(data, end) == ends);
    }
    while (p < end) {
        uint64_t want;
        size_t used = 0;
        const read_status ref = ref_varint64(p, end, &want, &used);

        const uint8_t *p64 = p;
        uint64_t v64 = 0;
        const read_status s64 = korvel::wire::read_varint64(&p64, end, &v64);
        CHECK(s64 == ref);

        // The loop-free reader of the packed-run fast path: the same value for varints of up to eight
        // bytes, nothing read for longer ones.
        if (end - p >= 8) {
            const uint8_t *pw = p;
            uint64_t vw = 0;
            const bool read = korvel::wire::read_varint_word(&pw, &vw);
            if (ref == read_status::ok && used <= 8) {
                CHECK(read && vw == want && static_cast<size_t>(pw - p) == used);
            } else {
                CHECK(!read && pw == p);
            }
        }

        // The 32-bit reader is the 64-bit one truncated: same status, same bytes consumed.
        const uint8_t *p32 = p;
        uint32_t v32 = 0;
        const read_status s32 = korvel::wire::read_varint32(&p32, end, &v32);
        CHECK(s32 == ref);
        if (ref != read_status::ok) {
            CHECK(p64 == p && p32 == p);  // a failed read leaves the position alone
            p++;
            continue;
        }
        CHECK(v64 == want && static_cast<size_t>(p64 - p) == used);
        CHECK(v32 == static_cast<uint32_t>(want) && p32 == p64);

        // Canonical re-encoding: its size is predicted, it reads back, and it equals the input when the
        // input was canonical (no redundant continuation bytes).
        uint8_t enc[10];
        const size_t n = korvel::wire::encode_varint64(enc, v64);
        CHECK(n == korvel::wire::varint_size64(v64) && n <= used);
        const uint8_t *q = enc;
        uint64_t back;
        CHECK(korvel::wire::read_varint64(&q, enc + n, &back) == read_status::ok && back == v64 && q == enc + n);
        // (A tenth byte contributes only its lowest bit: its other bits are not canonical.)
        if (n == used && (used < 10 || p[9] <= 1)) CHECK(memcmp(enc, p, n) == 0);
        uint8_t enc32[5];
        const size_t n32 = korvel::wire::encode_varint32(enc32, v32);
        CHECK(n32 == korvel::wire::varint_size32(v32));
        q = enc32;
        uint32_t back32;
        CHECK(korvel::wire::read_varint32(&q, enc32 + n32, &back32) == read_status::ok && back32 == v32);

        // Every truncation of the varint is reported as such, never read past.
        for (size_t cut = 0; cut < used; cut++) {
            const uint8_t *c = p;
            uint64_t ignored;
            CHECK(korvel::wire::read_varint64(&c, p + cut, &ignored) == read_status::truncated && c == p);
        }
        p = p64;
    }
}

// ---------------------------------------------------------------------------------------------------
// A model of the decoder's walk. Field numbers choose a field type from a fixed table (a schema family
// covering every type), so the walk meets every branch the decoder has: singular and packed scalars,
// strings, nested messages, groups and unknown fields. Its events are re-encoded canonically with the
// output buffer; walking the re-encoding must give the same events, and encoding those the same bytes.

constexpr int MAX_DEPTH = 100;

enum type_id : int {
    T_UNKNOWN = 0,
    T_DOUBLE = 1, T_FLOAT, T_INT64, T_UINT64, T_INT32, T_FIXED64, T_FIXED32, T_BOOL, T_STRING, T_GROUP,
    T_MESSAGE, T_BYTES, T_UINT32, T_ENUM, T_SFIXED32, T_SFIXED64, T_SINT32, T_SINT64,
};

int type_of(uint32_t number) { return static_cast<int>(number % 20) <= 18 ? static_cast<int>(number % 20) : 0; }
bool repeated_of(uint32_t number) { return (number / 20) % 2 == 1; }

bool has_packed_form(int t) { return (t >= T_DOUBLE && t <= T_BOOL) || (t >= T_UINT32 && t <= T_SINT64); }
int wire_of(int t)
{
    switch (t) {
        case T_DOUBLE: case T_FIXED64: case T_SFIXED64: return 1;
        case T_FLOAT: case T_FIXED32: case T_SFIXED32: return 5;
        case T_STRING: case T_MESSAGE: case T_BYTES: return 2;
        default: return 0;
    }
}
bool is_32bit_varint(int t) { return t == T_INT32 || t == T_BOOL || t == T_UINT32 || t == T_ENUM || t == T_SINT32; }

struct event {
    uint32_t number;
    uint32_t wire;       // wire type as it arrived (2 with `packed` for a packed element)
    bool packed;
    uint64_t value;      // varint or fixed value
    std::string bytes;   // length-delimited payload (strings, bytes, unknown fields)
    std::vector<event> nested;
    bool is_nested = false;
};

enum class walk_result { ok, malformed, fatal_tag };

walk_result walk(const uint8_t *p, const uint8_t *end, int depth, std::vector<event> *out);

// The group skip: nested groups matched by number, counted towards the nesting limit.
bool skip_group(const uint8_t **pos, const uint8_t *end, uint32_t number, int depth, bool *fatal)
{
    if (depth + 1 > MAX_DEPTH) return false;
    std::vector<uint32_t> open{number};
    const uint8_t *p = *pos;
    while (p < end) {
        uint32_t tag;
        read_status s = korvel::wire::read_varint32(&p, end, &tag);
        if (s != read_status::ok) {
            *fatal = s == read_status::overlong;
            return false;
        }
        const uint32_t field = tag >> 3;
        if (field == 0) return false;
        switch (tag & 7) {
            case 0: {
                uint64_t v;
                if (korvel::wire::read_varint64(&p, end, &v) != read_status::ok) return false;
                break;
            }
            case 1:
                if (end - p < 8) return false;
                p += 8;
                break;
            case 2: {
                uint32_t len;
                if (korvel::wire::read_varint32(&p, end, &len) != read_status::ok) return false;
                if (len > static_cast<size_t>(end - p)) return false;
                p += len;
                break;
            }
            case 3:
                if (depth + static_cast<int>(open.size()) + 1 > MAX_DEPTH) return false;
                open.push_back(field);
                break;
            case 4:
                if (open.back() != field) return false;
                open.pop_back();
                if (open.empty()) {
                    *pos = p;
                    return true;
                }
                break;
            case 5:
                if (end - p < 4) return false;
                p += 4;
                break;
            default:
                return false;
        }
        CHECK(p <= end);
    }
    return false;
}

bool walk_packed(uint32_t number, int t, const uint8_t *p, const uint8_t *end, std::vector<event> *out)
{
    const int w = wire_of(t);
    if (w == 1 || w == 5) {
        const size_t width = w == 1 ? 8 : 4;
        if (static_cast<size_t>(end - p) % width != 0) return false;
    }
    while (p < end) {
        event e{number, 2, true, 0, {}, {}};
        const uint8_t *before = p;
        if (w == 1) {
            if (end - p < 8) return false;
            e.value = korvel::wire::decode_fixed64(p);
            p += 8;
        } else if (w == 5) {
            if (end - p < 4) return false;
            e.value = korvel::wire::decode_fixed32(p);
            p += 4;
        } else if (is_32bit_varint(t)) {
            uint32_t v;
            if (korvel::wire::read_varint32(&p, end, &v) != read_status::ok) return false;
            e.value = v;
        } else {
            if (korvel::wire::read_varint64(&p, end, &e.value) != read_status::ok) return false;
        }
        CHECK(p > before && p <= end);  // every element moves forward and stays inside the payload
        out->push_back(std::move(e));
    }
    CHECK(p == end);
    return true;
}

walk_result walk(const uint8_t *p, const uint8_t *end, int depth, std::vector<event> *out)
{
    if (depth > MAX_DEPTH) return walk_result::malformed;
    while (p < end) {
        uint32_t tag;
        read_status s = korvel::wire::read_varint32(&p, end, &tag);
        if (s == read_status::overlong) return walk_result::fatal_tag;
        if (s != read_status::ok) return walk_result::malformed;
        const uint32_t number = tag >> 3;
        const uint32_t wire = tag & 7;
        if (number == 0) return walk_result::malformed;
        const int t = type_of(number);
        const bool known = t != T_UNKNOWN && t != T_GROUP;
        event e{number, wire, false, 0, {}, {}};
        switch (wire) {
            case 0:
                if (korvel::wire::read_varint64(&p, end, &e.value) != read_status::ok) return walk_result::malformed;
                if (known && wire_of(t) != 0) return walk_result::malformed;
                out->push_back(std::move(e));
                break;
            case 1:
            case 5: {
                const size_t width = wire == 1 ? 8 : 4;
                if (static_cast<size_t>(end - p) < width) return walk_result::malformed;
                e.value = width == 8 ? korvel::wire::decode_fixed64(p) : korvel::wire::decode_fixed32(p);
                p += width;
                if (known && wire_of(t) != static_cast<int>(wire)) return walk_result::malformed;
                out->push_back(std::move(e));
                break;
            }
            case 2: {
                uint32_t len;
                if (korvel::wire::read_varint32(&p, end, &len) != read_status::ok) return walk_result::malformed;
                // The length is checked against the bytes that remain before anything uses it.
                if (len > static_cast<size_t>(end - p)) return walk_result::malformed;
                const uint8_t *payload = p;
                p += len;
                if (t == T_MESSAGE) {
                    if (depth >= MAX_DEPTH) return walk_result::malformed;
                    e.is_nested = true;
                    walk_result r = walk(payload, payload + len, depth + 1, &e.nested);
                    if (r != walk_result::ok) return r;
                    out->push_back(std::move(e));
                } else if (known && has_packed_form(t)) {
                    if (!repeated_of(number)) break;  // a singular scalar skips a length-delimited payload
                    if (!walk_packed(number, t, payload, payload + len, out)) return walk_result::malformed;
                } else {
                    // Strings, bytes and unknown fields keep their payload; the UTF-8 check must take
                    // any of them.
                    e.bytes.assign(reinterpret_cast<const char *>(payload), len);
                    (void)korvel::utf8_is_valid(e.bytes.data(), e.bytes.size());
                    out->push_back(std::move(e));
                }
                break;
            }
            case 3: {
                bool fatal = false;
                if (!skip_group(&p, end, number, depth, &fatal)) {
                    return fatal ? walk_result::fatal_tag : walk_result::malformed;
                }
                break;
            }
            default:
                return walk_result::malformed;  // end group without start, wire types 6 and 7
        }
        CHECK(p <= end);
    }
    return walk_result::ok;
}

// Canonical encoding of events with the output buffer. Packed elements of one number that follow each
// other form one run.
void encode_events(const std::vector<event> &events, php_korvel_serializer *out)
{
    using namespace korvel::buffer;
    for (size_t i = 0; i < events.size();) {
        const event &e = events[i];
        if (e.packed) {
            php_korvel_serializer run;
            CHECK(init(&run) == 0);
            const int t = type_of(e.number);
            size_t j = i;
            for (; j < events.size() && events[j].packed && events[j].number == e.number; j++) {
                const uint64_t v = events[j].value;
                const int w = wire_of(t);
                if (w == 1) CHECK(write64_le(&run, v) == 0);
                else if (w == 5) CHECK(write32_le(&run, static_cast<uint32_t>(v)) == 0);
                else if (is_32bit_varint(t)) CHECK(write_varint32(&run, static_cast<uint32_t>(v)) == 0);
                else CHECK(write_varint64(&run, v) == 0);
            }
            CHECK(write_varint32(out, korvel::wire::make_key(e.number, 2)) == 0);
            CHECK(write_varint32(out, static_cast<uint32_t>(run.buffer_size)) == 0);
            CHECK(write_chararray(out, run.buffer, run.buffer_size) == 0);
            release(&run);
            i = j;
            continue;
        }
        CHECK(write_varint32(out, korvel::wire::make_key(e.number, e.wire)) == 0);
        switch (e.wire) {
            case 0: CHECK(write_varint64(out, e.value) == 0); break;
            case 1: CHECK(write64_le(out, e.value) == 0); break;
            case 5: CHECK(write32_le(out, static_cast<uint32_t>(e.value)) == 0); break;
            default:
                if (e.is_nested) {
                    php_korvel_serializer inner;
                    CHECK(init(&inner) == 0);
                    encode_events(e.nested, &inner);
                    CHECK(write_varint32(out, static_cast<uint32_t>(inner.buffer_size)) == 0);
                    CHECK(write_chararray(out, inner.buffer, inner.buffer_size) == 0);
                    release(&inner);
                } else {
                    CHECK(write_varint32(out, static_cast<uint32_t>(e.bytes.size())) == 0);
                    CHECK(write_chararray(out, e.bytes.data(), e.bytes.size()) == 0);
                }
        }
        // The buffer's invariants after every write.
        CHECK(out->buffer_size <= out->buffer_capacity);
        CHECK(out->buffer_capacity >= 256 && (out->buffer_capacity & (out->buffer_capacity - 1)) == 0);
        i++;
    }
}

bool same_events(const std::vector<event> &a, const std::vector<event> &b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
        const event &x = a[i], &y = b[i];
        if (x.number != y.number || x.wire != y.wire || x.packed != y.packed || x.value != y.value ||
            x.bytes != y.bytes || x.is_nested != y.is_nested || !same_events(x.nested, y.nested)) {
            return false;
        }
    }
    return true;
}

void check_walk(const uint8_t *data, size_t size)
{
    std::vector<event> events;
    if (walk(data, data + size, 0, &events) != walk_result::ok) return;
    php_korvel_serializer first;
    CHECK(korvel::buffer::init(&first) == 0);
    encode_events(events, &first);

    std::vector<event> again;
    CHECK(walk(first.buffer, first.buffer + first.buffer_size, 0, &again) == walk_result::ok);
    CHECK(same_events(events, again));
    php_korvel_serializer second;
    CHECK(korvel::buffer::init(&second) == 0);
    encode_events(again, &second);
    CHECK(second.buffer_size == first.buffer_size &&
          memcmp(second.buffer, first.buffer, first.buffer_size) == 0);
    korvel::buffer::release(&first);
    korvel::buffer::release(&second);
}

// ---------------------------------------------------------------------------------------------------
// UTF-8. Reference: decode code points one by one.

bool ref_utf8(const uint8_t *s, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const uint32_t c = s[i];
        if (c < 0x80) {
            i++;
            continue;
        }
        size_t len;
        uint32_t cp, min;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
        else return false;
        if (n - i < len) return false;
        for (size_t k = 1; k < len; k++) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Every kernel and the dispatching entry points, the copying ones checked for an exact copy.
bool utf8_all_kernels(const uint8_t *p, size_t n)
{
    const bool want = ref_utf8(p, n);
    std::vector<uint8_t> dst(n + 1);
    CHECK(korvel::utf8_is_valid(reinterpret_cast<const char *>(p), n) == want);
    CHECK(korvel::detail::utf8_portable(p, p + n) == want);
    const uint8_t *end = korvel::utf8_copy_checked(dst.data(), reinterpret_cast<const char *>(p), n);
    CHECK(end == (want ? dst.data() + n : nullptr) && (!want || n == 0 || memcmp(dst.data(), p, n) == 0));
    // The copy without the check, of any bytes.
    CHECK(korvel::text_copy(dst.data(), reinterpret_cast<const char *>(p), n) == dst.data() + n &&
          (n == 0 || memcmp(dst.data(), p, n) == 0));
#if defined(KORVEL_UTF8_X86)
    CHECK(korvel::detail::utf8_sse2(nullptr, p, n) == want);
    CHECK(korvel::detail::utf8_sse2(dst.data(), p, n) == want && (!want || n == 0 || memcmp(dst.data(), p, n) == 0));
    if (n > 32) {
        // The entry points take the processor's ASCII step for long texts; the other one directly.
        CHECK(korvel::detail::long_sse2<false>(nullptr, p, n) == want);
        const uint8_t *long_end = korvel::detail::long_sse2<true>(dst.data(), p, n);
        CHECK(long_end == (want ? dst.data() + n : nullptr) && (!want || memcmp(dst.data(), p, n) == 0));
    }
    if (korvel::detail::has_avx2) {
        CHECK(korvel::detail::avx2::run(nullptr, p, n) == want);
        CHECK(korvel::detail::avx2::run(dst.data(), p, n) == want &&
              (!want || n == 0 || memcmp(dst.data(), p, n) == 0));
    }
#endif
    return want;
}

void check_utf8(const uint8_t *data, size_t size)
{
    // Every start offset up to 8 and a few cuts at the end, so that the block paths meet every alignment
    // and every way a sequence can be cut by the end.
    for (size_t off = 0; off < 8 && off <= size; off++) {
        const size_t n = size - off;
        utf8_all_kernels(data + off, n);
        for (size_t cut = 1; cut <= 3 && cut <= n; cut++) {
            utf8_all_kernels(data + off, n - cut);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Number text forms against the C library, and the read-back rule.

std::string c_g(double v, int precision)
{
    std::vector<char> buf(static_cast<size_t>(precision) + 400);
    const int n = snprintf(buf.data(), buf.size(), "%.*G", precision, v);
    CHECK(n >= 0 && static_cast<size_t>(n) < buf.size());
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string c_f_trimmed(float v)
{
    char buf[128];
    std::string s(buf, static_cast<size_t>(snprintf(buf, sizeof buf, "%f", static_cast<double>(v))));
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

bool is_finite(double d) { return d - d == 0; }

// The text as a PHP string would be read back: strtod of the whole text.
bool reads_back_double(const std::string &s, double v)
{
    char *endp;
    const double back = strtod(s.c_str(), &endp);
    return *endp == 0 && korvel::wire::double_bits(back) == korvel::wire::double_bits(v);
}
bool reads_back_float(const std::string &s, float v)
{
    char *endp;
    const double back = strtod(s.c_str(), &endp);
    return *endp == 0 && korvel::wire::float_bits(static_cast<float>(back)) == korvel::wire::float_bits(v);
}

// The precisions a PHP `precision` setting may hold, weighted towards the usual ones.
long long pick_precision(uint8_t b)
{
    static const long long common[] = {-1, 0, 1, 6, 14, 17, 20, 40, 100, 767, 1100, 1101, 5000};
    if (b < 0x80) return common[b % (sizeof common / sizeof common[0])];
    return b & 0x3F;
}

void check_double(double v, long long precision)
{
    std::vector<char> out(korvel::text::double_text_capacity(precision));
    const int p = korvel::text::effective_precision(precision);
    // "%.*G" byte for byte, also beyond the effective precision (the same text for every larger one).
    const std::string g(out.data(), korvel::text::format_double_g(out.data(), v, precision));
    const int c_precision = precision < 0 ? 6 : static_cast<int>(precision > 5000 ? 5000 : precision);
    CHECK(g == c_g(v, c_precision));

    // The field text: %.*G at p when that reads back, else at the smallest precision that does.
    const std::string t(out.data(), korvel::text::format_double(out.data(), v, precision));
    if (!is_finite(v) || v == 0 || p >= 17) {
        CHECK(t == c_g(v, p));
        return;
    }
    CHECK(reads_back_double(t, v));
    if (reads_back_double(c_g(v, p), v)) {
        CHECK(t == c_g(v, p));
        return;
    }
    // The smallest precision whose text reads back (it lies above p but for a few powers of two).
    bool found = false;
    for (int q = 1; q <= 17; q++) {
        if (reads_back_double(c_g(v, q), v)) {
            CHECK(t == c_g(v, q));
            found = true;
            break;
        }
    }
    CHECK(found);
}

void check_float(float v, long long precision)
{
    char out[korvel::text::FLOAT_TEXT_CAPACITY];
    const std::string f(out, korvel::text::format_float_f(out, v));
    CHECK(f == c_f_trimmed(v));
    const std::string t(out, korvel::text::format_float(out, v));
    if (!is_finite(v) || v == 0 || reads_back_float(f, v)) {
        CHECK(t == f);
    } else {
        CHECK(reads_back_float(t, v));
        for (int q = 1; q <= 9; q++) {
            if (reads_back_float(c_g(v, q), v)) {
                CHECK(t == c_g(v, q));
                break;
            }
        }
    }

    // Packed float: "%.*G" of the widened value at p when it reads back, else the smallest larger one.
    std::vector<char> gout(korvel::text::double_text_capacity(precision));
    const std::string g(gout.data(), korvel::text::format_float_g(gout.data(), v, precision));
    const int p = korvel::text::effective_precision(precision);
    const std::string at_p = c_g(v, p);
    if (p >= 9 || !is_finite(v) || reads_back_float(at_p, v)) {
        CHECK(g == at_p);
    } else {
        CHECK(reads_back_float(g, v));
        for (int q = 1; q <= 9; q++) {
            if (reads_back_float(c_g(v, q), v)) {
                CHECK(g == c_g(v, q));
                break;
            }
        }
    }
}

void check_numbers(const uint8_t *data, size_t size)
{
    reader r{data, data + size};
    while (!r.empty()) {
        const uint8_t what = r.u8();
        const long long precision = pick_precision(r.u8());
        char out[korvel::text::INT_TEXT_CAPACITY];
        char ref[32];
        switch (what % 4) {
            case 0: {
                const uint64_t raw = r.u64();
                check_double(korvel::wire::bits_double(raw), precision);
                const std::string a(out, korvel::text::format_int64(out, static_cast<int64_t>(raw)));
                snprintf(ref, sizeof ref, "%" PRId64, static_cast<int64_t>(raw));
                CHECK(a == ref);
                const std::string b(out, korvel::text::format_uint64(out, raw));
                snprintf(ref, sizeof ref, "%" PRIu64, raw);
                CHECK(b == ref);
                break;
            }
            case 1: {
                const uint32_t raw = r.u32();
                check_float(korvel::wire::bits_float(raw), precision);
                const std::string a(out, korvel::text::format_int32(out, static_cast<int32_t>(raw)));
                snprintf(ref, sizeof ref, "%d", static_cast<int32_t>(raw));
                CHECK(a == ref);
                const std::string b(out, korvel::text::format_uint32(out, raw));
                snprintf(ref, sizeof ref, "%u", raw);
                CHECK(b == ref);
                break;
            }
            case 2: {
                // Doubles near the values people store: small integers and short decimals.
                const int64_t mant = static_cast<int16_t>(r.u32());
                const int exp10 = static_cast<int8_t>(r.u8()) % 30;
                double v = static_cast<double>(mant);
                for (int i = 0; i < (exp10 < 0 ? -exp10 : exp10); i++) v = exp10 < 0 ? v / 10 : v * 10;
                check_double(v, precision);
                check_float(static_cast<float>(v), precision);
                break;
            }
            default: {
                // Zigzag round trips and keys.
                const uint64_t raw = r.u64();
                CHECK(korvel::wire::zigzag_decode64(korvel::wire::zigzag_encode64(static_cast<int64_t>(raw))) ==
                      static_cast<int64_t>(raw));
                CHECK(korvel::wire::zigzag_encode64(korvel::wire::zigzag_decode64(raw)) == raw);
                const uint32_t r32 = static_cast<uint32_t>(raw);
                CHECK(korvel::wire::zigzag_decode32(korvel::wire::zigzag_encode32(static_cast<int32_t>(r32))) ==
                      static_cast<int32_t>(r32));
                CHECK(korvel::wire::zigzag_encode32(korvel::wire::zigzag_decode32(r32)) == r32);
                const uint32_t number = (r32 >> 3) & korvel::wire::MAX_FIELD_NUMBER;
                const uint32_t key = korvel::wire::make_key(number, r32 & 7);
                CHECK((key >> 3) == number && (key & 7) == (r32 & 7));
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Readings of strings as numbers, against strtoll, strtoull(..., 0) and strtod.

void check_text_parse(const uint8_t *data, size_t size)
{
    const char *s = reinterpret_cast<const char *>(data);
    // The C functions need a NUL; the readers stop at a NUL byte as at any other non-digit.
    const std::string z(s, size);

    bool over = false;
    const int64_t d = korvel::text::read_decimal_int64(s, size, &over);
    errno = 0;
    const long long want_d = strtoll(z.c_str(), nullptr, 10);
    CHECK(d == want_d && over == (errno == ERANGE));
    CHECK(korvel::text::read_decimal_int64(s, size) == d);

    bool uover = true;
    const uint64_t u = korvel::text::read_uint64_prefixed(s, size, &uover);
    errno = 0;
    const unsigned long long want_u = strtoull(z.c_str(), nullptr, 0);
    CHECK(u == want_u && uover == (errno == ERANGE));

    double special;
    if (korvel::text::read_special_double(s, size, &special)) {
        // Only whole texts of infinities and NaN are taken; strtod agrees on the value and its sign.
        char *endp;
        const double want = strtod(z.c_str(), &endp);
        while (*endp == ' ' || (*endp >= '\t' && *endp <= '\r')) endp++;
        CHECK(endp == z.c_str() + z.size());
        CHECK(!is_finite(want) && !is_finite(special));
        CHECK((want != want) == (special != special));
        CHECK(std::signbit(want) == std::signbit(special));
    }
}

// ---------------------------------------------------------------------------------------------------
// The output buffer against a plain byte vector, and its growth rule on extreme sizes.

void check_buffer(const uint8_t *data, size_t size)
{
    reader r{data, data + size};
    php_korvel_serializer s;
    CHECK(korvel::buffer::init(&s) == 0);
    CHECK(s.buffer_size == 0 && s.buffer_capacity == 256);
    std::vector<uint8_t> model;
    uint64_t expected_capacity = 256;
    auto expect_room = [&](uint64_t room) {
        while (model.size() + room > expected_capacity) expected_capacity *= 2;
    };
    int ops = 0;
    while (!r.empty() && ops++ < 2000) {
        const uint8_t op = r.u8();
        switch (op % 6) {
            case 0: {
                const uint32_t v = r.u32();
                expect_room(4);
                CHECK(korvel::buffer::write32_le(&s, v) == 0);
                for (int i = 0; i < 4; i++) model.push_back(static_cast<uint8_t>(v >> (8 * i)));
                break;
            }
            case 1: {
                const uint64_t v = r.u64();
                expect_room(8);
                CHECK(korvel::buffer::write64_le(&s, v) == 0);
                for (int i = 0; i < 8; i++) model.push_back(static_cast<uint8_t>(v >> (8 * i)));
                break;
            }
            case 2: {
                const uint32_t v = r.u32();
                expect_room(5);
                CHECK(korvel::buffer::write_varint32(&s, v) == 0);
                uint8_t tmp[5];
                model.insert(model.end(), tmp, tmp + korvel::wire::encode_varint32(tmp, v));
                break;
            }
            case 3: {
                const uint64_t v = r.u64();
                expect_room(10);
                CHECK(korvel::buffer::write_varint64(&s, v) == 0);
                uint8_t tmp[10];
                model.insert(model.end(), tmp, tmp + korvel::wire::encode_varint64(tmp, v));
                break;
            }
            case 4: {
                // Raw bytes: a run of up to 4 KiB taken from the input, repeated to reach its length.
                const size_t len = (static_cast<size_t>(r.u8()) << 4) | (r.u8() & 0xF);
                std::vector<uint8_t> bytes(len);
                for (size_t i = 0; i < len; i++) bytes[i] = data[(i + op) % size];
                expect_room(len + 1);
                CHECK(korvel::buffer::write_chararray(&s, bytes.data(), len) == 0);
                model.insert(model.end(), bytes.begin(), bytes.end());
                break;
            }
            default: {
                // The growth rule on sizes no memory holds: no overflow, no wrap-around.
                const uint64_t sz = r.u64() >> (r.u8() % 64);
                const uint64_t cap = r.u64() >> (r.u8() % 64);
                const uint64_t room = r.u64() >> (r.u8() % 64);
                const uint64_t g = korvel::buffer::grown_capacity(sz, cap, room);
                if (g != 0) {
                    CHECK(room <= UINT64_MAX - sz && sz + room <= g);
                    CHECK(g >= (cap == 0 ? 256 : cap));
                } else {
                    // Refused only when no doubling of the capacity can hold size + room.
                    uint64_t c = cap == 0 ? 256 : cap;
                    while (c <= UINT64_MAX / 2) c *= 2;
                    CHECK(room > UINT64_MAX - sz || sz + room > c);
                }
                // A reserve that cannot be met leaves the buffer as it was.
                php_korvel_serializer copy = s;
                if (room > UINT64_MAX - s.buffer_size || s.buffer_size + room > (uint64_t{1} << 62)) {
                    CHECK(korvel::buffer::reserve(&copy, room) == 1);
                    CHECK(copy.buffer == s.buffer && copy.buffer_capacity == s.buffer_capacity);
                }
                break;
            }
        }
        CHECK(s.buffer_size == model.size());
        CHECK(s.buffer_capacity == expected_capacity);
    }
    CHECK(model.empty() || memcmp(s.buffer, model.data(), model.size()) == 0);
    korvel::buffer::release(&s);
    CHECK(s.buffer == nullptr && s.buffer_size == 0 && s.buffer_capacity == 0);
    korvel::buffer::release(&s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const uint8_t area = data[0];
    data++;
    size--;
    switch (area % 6) {
        case 0: check_varints(data, size); break;
        case 1: check_walk(data, size); break;
        case 2: check_utf8(data, size); break;
        case 3: check_numbers(data, size); break;
        case 4: check_text_parse(data, size); break;
        default: if (size) check_buffer(data, size); break;
    }
    return 0;
}
