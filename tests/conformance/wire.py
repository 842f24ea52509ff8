"""Wire-format primitives, the text forms of decoded numbers, and PHP's serialize() format.

Everything here is written from the format's definition, independently of both implementations
under test; the reference implementation checks it (see model_selfcheck in campaign.py).
"""

import math
import struct

U64 = (1 << 64) - 1
U32 = (1 << 32) - 1


# ----------------------------------------------------------------------------------------------
# varints and fixed values

def varint(v, width=None):
    """Canonical unsigned varint of v (v taken modulo 2^64)."""
    v &= U64
    out = bytearray()
    while v > 0x7F:
        out.append((v & 0x7F) | 0x80)
        v >>= 7
    out.append(v)
    return bytes(out)


def varint_padded(v, total):
    """Over-long varint of v, padded with continuation bytes to `total` bytes (at most 10)."""
    b = bytearray(varint(v))
    if total <= len(b):
        return bytes(b)
    b[-1] |= 0x80
    b += b'\x80' * (total - len(b) - 1)
    b.append(0)
    return bytes(b)


def key(num, wt):
    return varint(((num << 3) | wt) & U32)


def read_varint(buf, pos, end=None):
    """Reads a varint of up to 10 bytes; returns (value mod 2^64, new pos). Raises ValueError."""
    end = len(buf) if end is None else end
    v = 0
    shift = 0
    for i in range(10):
        if pos >= end:
            raise ValueError('truncated varint')
        b = buf[pos]
        pos += 1
        v |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return v & U64, pos
    raise ValueError('varint longer than ten bytes')


def zigzag32(n):
    return ((n << 1) ^ (n >> 31)) & U32


def zigzag64(n):
    return ((n << 1) ^ (n >> 63)) & U64


def unzigzag(u):
    return (u >> 1) ^ -(u & 1)


def s32(v):
    v &= U32
    return v - (1 << 32) if v >> 31 else v


def s64(v):
    v &= U64
    return v - (1 << 64) if v >> 63 else v


def f32_bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def f32_from_bits(u):
    return struct.unpack('<f', struct.pack('<I', u & U32))[0]


def f64_bits(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def f64_from_bits(u):
    return struct.unpack('<d', struct.pack('<Q', u & U64))[0]


def to_f32(x):
    """A double rounded to single precision (the host's ordinary conversion)."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack('<f', struct.pack('<f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def sign_bit(x):
    return math.copysign(1.0, x) < 0


# ----------------------------------------------------------------------------------------------
# parsing a message into raw records

class Rec:
    """One field occurrence: number, wire type, value (int for varint, bytes otherwise), and for
    groups the raw bytes between start and end tags."""
    __slots__ = ('num', 'wt', 'val')

    def __init__(self, num, wt, val):
        self.num, self.wt, self.val = num, wt, val

    def __repr__(self):
        return 'Rec(%d,%d,%r)' % (self.num, self.wt, self.val)


def parse_records(buf):
    """Splits canonical-or-not wire bytes into records (groups kept whole as wt 3 with the inner bytes)."""
    out = []
    pos = 0
    end = len(buf)
    while pos < end:
        tag, pos = read_varint(buf, pos)
        num, wt = (tag & U32) >> 3, tag & 7
        if wt == 0:
            v, pos = read_varint(buf, pos)
            out.append(Rec(num, 0, v))
        elif wt == 1:
            out.append(Rec(num, 1, bytes(buf[pos:pos + 8])))
            pos += 8
        elif wt == 5:
            out.append(Rec(num, 5, bytes(buf[pos:pos + 4])))
            pos += 4
        elif wt == 2:
            n, pos = read_varint(buf, pos)
            out.append(Rec(num, 2, bytes(buf[pos:pos + n])))
            pos += n
        elif wt == 3:
            start = pos
            depth = 1
            while True:
                t, p2 = read_varint(buf, pos)
                w = t & 7
                if w == 4:
                    depth -= 1
                    if depth == 0:
                        out.append(Rec(num, 3, bytes(buf[start:pos])))
                        pos = p2
                        break
                    pos = p2
                    continue
                if w == 3:
                    depth += 1
                    pos = p2
                    continue
                pos = p2
                if w == 0:
                    _, pos = read_varint(buf, pos)
                elif w == 1:
                    pos += 8
                elif w == 5:
                    pos += 4
                elif w == 2:
                    n, pos = read_varint(buf, pos)
                    pos += n
                else:
                    raise ValueError('bad wire type in group')
        else:
            raise ValueError('bad wire type %d' % wt)
        if pos > end:
            raise ValueError('truncated')
    return out


def write_record(r, tagpad=0, valpad=0):
    k = key(r.num, r.wt)
    if tagpad:
        k = varint_padded(((r.num << 3) | r.wt) & U32, tagpad)
    if r.wt == 0:
        v = varint_padded(r.val, valpad) if valpad else varint(r.val)
        return k + v
    if r.wt in (1, 5):
        return k + r.val
    if r.wt == 2:
        n = varint_padded(len(r.val), valpad) if valpad else varint(len(r.val))
        return k + n + r.val
    if r.wt == 3:
        return k + r.val + key(r.num, 4)
    raise ValueError('cannot write wire type %d' % r.wt)


# ----------------------------------------------------------------------------------------------
# text forms of decoded numbers

def effective_precision(prec):
    """The precision that "%.*G" applies: a negative one counts as omitted (6), zero as 1."""
    return 6 if prec < 0 else 1 if prec == 0 else prec


def fmt_g(x, prec):
    """C's "%.*G" of a double."""
    if math.isnan(x):
        return '-NAN' if sign_bit(x) else 'NAN'
    if math.isinf(x):
        return '-INF' if x < 0 else 'INF'
    return '%.*G' % (effective_precision(prec), x)


def fmt_double(x, precision=14):
    """Text of a double field: "%.*G" with the precision setting when it reads back to the same
    double, else "%.*G" with the smallest precision that does."""
    s = fmt_g(x, precision)
    if math.isnan(x) or math.isinf(x) or float(s) == x:
        return s
    for p in range(1, 18):
        s = '%.*G' % (p, x)
        if float(s) == x:
            return s
    raise AssertionError('no exact text for %r' % x)


def _f32_reads_back(s, x32):
    return f32_bits(to_f32(float(s))) == f32_bits(x32)


def fmt_float(x32):
    """Text of a (non-packed) float field: "%f" trimmed, or the shortest "%.*G" form that reads back
    to the same single-precision value."""
    if math.isnan(x32):
        return '-nan' if sign_bit(x32) else 'nan'
    if math.isinf(x32):
        return '-inf' if x32 < 0 else 'inf'
    s = '%f' % x32
    if '.' in s:
        s = s.rstrip('0')
        if s.endswith('.'):
            s = s[:-1]
    if _f32_reads_back(s, x32):
        return s
    for p in range(1, 10):
        s = '%.*G' % (p, x32)
        if _f32_reads_back(s, x32):
            return s
    raise AssertionError('no exact text for float %r' % x32)


def fmt_packed_float(x32, precision=14):
    """Elements of packed float fields: the double form of the widened float when it reads back to
    the same float, else that form with the smallest precision that does."""
    s = fmt_g(x32, precision)
    if math.isnan(x32) or math.isinf(x32) or _f32_reads_back(s, x32):
        return s
    for p in range(1, 10):
        s = '%.*G' % (p, x32)
        if _f32_reads_back(s, x32):
            return s
    raise AssertionError('no exact text for float %r' % x32)


def read_double_text(s):
    """The serializer's double reading of a decoded text (special values included)."""
    t = s.strip().lower()
    if t in ('inf', '+inf', 'infinity'):
        return math.inf
    if t in ('-inf', '-infinity'):
        return -math.inf
    if t in ('nan', '+nan'):
        return math.nan
    if t == '-nan':
        return -math.nan
    return float(s)


# ----------------------------------------------------------------------------------------------
# PHP serialize() format, both ways

class PhpObj:
    """A PHP object as returned by unserialize of an 'O:' entry (not used by the worker)."""

    def __init__(self, cls, props):
        self.cls, self.props = cls, props


def php_ser(v):
    if v is None:
        return b'N;'
    if v is True:
        return b'b:1;'
    if v is False:
        return b'b:0;'
    if isinstance(v, int):
        return b'i:%d;' % v
    if isinstance(v, float):
        if math.isnan(v):
            # serialize() has no signed NaN: the worker rebuilds it from its bytes
            return b'a:1:{s:2:"@f";s:8:"' + struct.pack('>d', v) + b'";}'
        if math.isinf(v):
            return b'd:INF;' if v > 0 else b'd:-INF;'
        return b'd:' + repr(v).encode() + b';'
    if isinstance(v, str):
        v = v.encode('utf-8', 'surrogatepass')
    if isinstance(v, (bytes, bytearray)):
        return b's:%d:"' % len(v) + bytes(v) + b'";'
    if isinstance(v, (list, tuple)):
        v = list(enumerate(v))
    elif isinstance(v, dict):
        v = list(v.items())
    elif isinstance(v, PhpArray):
        v = v.items
    else:
        raise TypeError('cannot serialize %r' % (v,))
    body = b''.join(php_ser(k) + php_ser(x) for k, x in v)
    return b'a:%d:{' % len(v) + body + b'}'


class PhpArray:
    """An ordered PHP array with explicit (key, value) pairs (keys may be non-sequential)."""

    def __init__(self, items):
        self.items = list(items)


def php_unser(buf):
    v, pos = _unser(buf, 0)
    if pos != len(buf):
        raise ValueError('trailing bytes in serialized data')
    return v


def _unser(b, p):
    t = b[p:p + 1]
    if t == b'N':
        return None, p + 2
    if t == b'b':
        return b[p + 2:p + 3] == b'1', p + 4
    if t == b'i':
        e = b.index(b';', p)
        return int(b[p + 2:e]), e + 1
    if t == b'd':
        e = b.index(b';', p)
        s = b[p + 2:e].decode()
        return read_double_text(s), e + 1
    if t == b's':
        c = b.index(b':', p + 2)
        n = int(b[p + 2:c])
        s = bytes(b[c + 2:c + 2 + n])
        return s, c + 2 + n + 2
    if t == b'a':
        c = b.index(b':', p + 2)
        n = int(b[p + 2:c])
        p = c + 2
        out = {}
        for _ in range(n):
            k, p = _unser(b, p)
            v, p = _unser(b, p)
            out[k] = v
        return out, p + 1
    raise ValueError('unsupported serialized type %r at %d' % (t, p))
