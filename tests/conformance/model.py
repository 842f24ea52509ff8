"""What korvel must do, written as a small executable model: the decoder (exact PHP values), the
array conversion (toArray) and the serializer (exact bytes), for the classes of schema.py.

PHP values are modelled as: None, bool, int, float, bytes (PHP strings), dict (PHP arrays, in
insertion order), Obj (message objects) and USet (KorvelUnknownFieldSet).
"""

import math
import struct

import wire
from wire import U32, U64, s32, s64, unzigzag

# a nested message of a class that keeps unknown fields keeps them as well
NESTED_UNKNOWN = True
MAX_DEPTH = 100
# the engine's precision setting, which the double texts follow
PRECISION = 14


class Fail(Exception):
    """The decode fails (KorvelInvalidProtocolBufferException, malformed input)."""


class PhpFatal(Exception):
    """A fatal error (E_ERROR): the request ends with this message."""


class PhpException(Exception):
    def __init__(self, cls, msg):
        Exception.__init__(self, '%s: %s' % (cls, msg))
        self.cls, self.msg = cls, msg


UTF8_MSG = 'passed string is not valid utf8 string'


class USet:
    def __init__(self):
        self.entries = []                 # [num, wt, [raw values]]

    def add(self, num, wt, val):
        # a value joins the last entry of its number when that entry has its wire type; otherwise it
        # starts an entry of its own, so that the values of one number keep their input order
        for e in reversed(self.entries):
            if e[0] == num:
                if e[1] == wt:
                    e[2].append(val)
                    return
                break
        self.entries.append([num, wt, [val]])


class Obj:
    """A korvel message object: values under their table keys (property name in the per-field
    layout, lower-cased name in the single-property array)."""

    def __init__(self, kc, with_set=False):
        self.kc = kc
        self.vals = {}
        if kc.single:
            if with_set and kc.unknown:
                self.vals['_unknown'] = USet()
        else:
            for f in kc.fields:
                self.vals[f.name] = {} if f.repeated else None
            if kc.unknown:
                self.vals['_unknown'] = USet() if with_set else None
            for e in kc.exts:
                self.vals[e.name] = None

    def tkey(self, f):
        return f.name.lower() if self.kc.single else f.name

    def has(self, f):
        return self.tkey(f) in self.vals

    def get(self, f):
        return self.vals.get(self.tkey(f))

    def uset(self):
        u = self.vals.get('_unknown')
        return u if isinstance(u, USet) else None


def _append(d, v):
    d[len(d)] = v


def _clear_other_members(obj, f):
    """Before a member of a oneof is stored, the other members that hold a value become null."""
    if not f.oneof:
        return
    for g in obj.kc.fields:
        if g.oneof == f.oneof and g is not f and obj.vals.get(obj.tkey(g)) is not None:
            obj.vals[obj.tkey(g)] = None


def _store(obj, f, v):
    k = obj.tkey(f)
    _clear_other_members(obj, f)
    if f.repeated:
        cur = obj.vals.get(k)
        if not isinstance(cur, dict):
            cur = {}
            obj.vals[k] = cur
        _append(cur, v)
    else:
        obj.vals[k] = v


def _scheme(kc, num):
    for f in kc.schemes():
        if f.num == num:
            return f
    return None


# ----------------------------------------------------------------------------------------------
# decoder

def _read32(buf, pos, end):
    """The 32-bit varint reader: value modulo 2^32, up to ten bytes."""
    v, pos = wire.read_varint(buf, pos, end)
    return v & U32, pos


def _varint_value(t, v):
    if t == 'int64':
        return str(s64(v)).encode()
    if t == 'uint64':
        return str(v).encode()
    if t in ('int32', 'enum'):
        return str(s32(v)).encode()
    if t == 'uint32':
        return str(v & U32).encode()
    if t == 'sint32':
        return str(unzigzag(v & U32)).encode()
    if t == 'sint64':
        return str(unzigzag(v)).encode()
    if t == 'bool':
        return v != 0
    raise Fail('varint for a %s field' % t)


def _fixed64_value(t, raw):
    u = int.from_bytes(raw, 'little')
    if t == 'double':
        return wire.fmt_double(wire.f64_from_bits(u), PRECISION).encode()
    if t == 'fixed64':
        return str(u).encode()
    if t == 'sfixed64':
        return str(s64(u)).encode()
    raise Fail('fixed64 for a %s field' % t)


def _fixed32_value(t, raw):
    u = int.from_bytes(raw, 'little')
    if t == 'float':
        return wire.fmt_float(wire.f32_from_bits(u)).encode()
    if t == 'fixed32':
        return str(u).encode()
    if t == 'sfixed32':
        return str(s32(u)).encode()
    raise Fail('fixed32 for a %s field' % t)


def _packed_elements(t, buf, pos, end):
    out = []
    while pos < end:
        if t in ('double', 'fixed64', 'sfixed64'):
            if pos + 8 > end:
                raise Fail('packed element past the end')
            u = int.from_bytes(buf[pos:pos + 8], 'little')
            pos += 8
            out.append(wire.fmt_double(wire.f64_from_bits(u), PRECISION).encode() if t == 'double'
                       else str(u if t == 'fixed64' else s64(u)).encode())
        elif t in ('float', 'fixed32', 'sfixed32'):
            if pos + 4 > end:
                raise Fail('packed element past the end')
            u = int.from_bytes(buf[pos:pos + 4], 'little')
            pos += 4
            if t == 'float':
                out.append(wire.fmt_packed_float(wire.f32_from_bits(u), PRECISION).encode())
            else:
                out.append(str(u if t == 'fixed32' else s32(u)).encode())
        elif t in ('int64', 'uint64', 'sint64', 'bool'):
            # a bool element is read whole, as a singular bool is: 2^32 and 2^63 are true
            try:
                v, pos = wire.read_varint(buf, pos, end)
            except ValueError:
                raise Fail('bad packed varint')
            out.append(_varint_value(t, v))
        else:   # int32, uint32, enum, sint32: the 32-bit reader
            try:
                v, pos = _read32(buf, pos, end)
            except ValueError:
                raise Fail('bad packed varint')
            if t == 'enum':
                out.append(s32(v))
            else:
                out.append(_varint_value(t, v))
    return out


TAG_OVERLONG = 'passed variable contains a field tag longer than ten bytes: it is not protobuf wire data'


def _read_tag(buf, pos, end):
    """A tag: the 32-bit reader; a tag of more than ten bytes throws an exception of its own, one cut
    short by the end of its range fails the decode."""
    try:
        return _read32(buf, pos, end)
    except ValueError as e:
        if 'longer' in str(e):
            raise PhpException('KorvelInvalidProtocolBufferException', TAG_OVERLONG)
        raise Fail('truncated tag')


def _skip_group(buf, pos, end, depth, number):
    """Skips a group whose start tag (field `number`) was just read; returns the position after its
    end tag. Each end tag must have the number of the group that it closes."""
    open_ = [number]
    if depth + len(open_) > MAX_DEPTH:
        raise Fail('groups nested too deep')
    while True:
        if pos >= end:
            raise Fail('group open at the end')
        tag, pos = _read_tag(buf, pos, end)
        try:
            wt = tag & 7
            if tag >> 3 == 0 or wt > 5:
                raise Fail('bad tag in group')
            if wt == 0:
                _, pos = wire.read_varint(buf, pos, end)
            elif wt == 1:
                pos += 8
            elif wt == 5:
                pos += 4
            elif wt == 2:
                n, pos = _read32(buf, pos, end)
                pos += n
            elif wt == 3:
                open_.append(tag >> 3)
                if depth + len(open_) > MAX_DEPTH:
                    raise Fail('groups nested too deep')
            elif wt == 4:
                if open_.pop() != tag >> 3:
                    raise Fail('end-group tag of another group')
                if not open_:
                    return pos
        except ValueError:
            raise Fail('truncated group')
        if pos > end:
            raise Fail('truncated group')


def decode(kc, buf, classes):
    """Decodes top-level input into a new object of class kc (empty input: an empty message). Raises
    Fail."""
    obj = Obj(kc, with_set=True)
    # the top-level message is level 0; at most MAX_DEPTH levels of messages and groups nest in it
    _decode_into(kc, buf, 0, len(buf), obj, classes, 0)
    return obj


def _decode_into(kc, buf, pos, end, obj, classes, depth):
    if depth > MAX_DEPTH:
        raise Fail('too deep')
    prev = None
    while pos < end:
        tag, pos = _read_tag(buf, pos, end)
        num, wt = tag >> 3, tag & 7
        if num == 0 or wt in (6, 7):
            raise Fail('field number 0 or wire type 6/7')
        f = _scheme(kc, num)
        uset = obj.uset() if kc.unknown else None
        try:
            if wt == 0:
                v, pos = wire.read_varint(buf, pos, end)
                if f is None:
                    if uset:
                        uset.add(num, 0, v)
                else:
                    _store(obj, f, _varint_value(f.type, v))
            elif wt in (1, 5):
                n = 8 if wt == 1 else 4
                if pos + n > end:
                    raise Fail('fixed value past the end')
                raw = bytes(buf[pos:pos + n])
                pos += n
                if f is None:
                    if uset:
                        uset.add(num, wt, raw)
                else:
                    _store(obj, f, (_fixed64_value if wt == 1 else _fixed32_value)(f.type, raw))
            elif wt == 3:
                pos = _skip_group(buf, pos, end, depth, num)
            elif wt == 4:
                raise Fail('end-group tag without start')
            else:
                n, pos = _read32(buf, pos, end)
                if pos + n > end:
                    raise Fail('length beyond the input')
                pend = pos + n
                if f is None:
                    if uset:
                        uset.add(num, 2, bytes(buf[pos:pend]))
                elif f.type in ('string', 'bytes'):
                    _store(obj, f, bytes(buf[pos:pend]))
                elif f.type == 'message':
                    nkc = classes[kc.field_class(f)]
                    cur = obj.get(f)
                    # every occurrence of a singular message merges into the one the earlier built,
                    # whatever came between them
                    if not f.repeated and isinstance(cur, Obj):
                        sub = cur
                    else:
                        sub = Obj(nkc, with_set=NESTED_UNKNOWN)
                    _decode_into(nkc, buf, pos, pend, sub, classes, depth + 1)
                    _store(obj, f, sub)
                elif f.repeated:
                    for v in _packed_elements(f.type, buf, pos, pend):
                        _store(obj, f, v)
                # a singular scalar field given a length-delimited payload: skipped
                pos = pend
        except ValueError:
            raise Fail('truncated')
        prev = f if wt != 3 else None
    if pos != end:
        raise Fail('ran past the end')


# ----------------------------------------------------------------------------------------------
# PHP conversions used by the serializer and the array conversion

def _strip_ws(s):
    return s.lstrip(b' \t\n\r\v\f')


def read_decimal(s, bits=64):
    """A string read as decimal: white space, sign, digits; stops at the first other byte."""
    s = _strip_ws(s)
    neg = False
    if s[:1] in (b'+', b'-'):
        neg = s[:1] == b'-'
        s = s[1:]
    n = 0
    for c in s:
        if 48 <= c <= 57:
            n = n * 10 + c - 48
        else:
            break
    if bits == 64:                        # strtoll: saturates
        n = -n if neg else n
        return max(-(1 << 63), min((1 << 63) - 1, n))
    return -n if neg else n


def read_unsigned_prefixed(s):
    """A string read as unsigned 64-bit with base prefix; returns (value, out_of_range)."""
    s = _strip_ws(s)
    neg = False
    if s[:1] in (b'+', b'-'):
        neg = s[:1] == b'-'
        s = s[1:]
    base = 10
    if s[:2].lower() == b'0x' and len(s) > 2 and chr(s[2]).lower() in '0123456789abcdef':
        base, s = 16, s[2:]
    elif s[:1] == b'0':
        base = 8
    n = 0
    digits = '0123456789abcdef'[:base]
    for c in s:
        d = digits.find(chr(c).lower())
        if d < 0:
            break
        n = n * base + d
    if n > U64:
        return U64, True
    return ((-n) & U64 if neg else n), False


_PHP_WS = b' \t\n\r\v\f'


def _php_numeric_prefix(s):
    """The numeric prefix of a PHP string as the engine's numeric-string check reads it (errors
    allowed): white space, a sign, digits with an optional fraction and exponent. Returns (kind,
    text) with kind 'int', 'float' or None (no number), and the text of the number."""
    i, n = 0, len(s)
    while i < n and s[i] in _PHP_WS:
        i += 1
    start = i
    if i < n and s[i] in b'+-':
        i += 1
    d0 = i
    while i < n and 48 <= s[i] <= 57:
        i += 1
    int_digits = i - d0
    kind = 'int' if int_digits else None
    if i < n and s[i] == 46:                      # '.'
        j = i + 1
        while j < n and 48 <= s[j] <= 57:
            j += 1
        if int_digits or j > i + 1:
            kind, i = 'float', j
    if kind and i < n and s[i] in b'eE':
        j = i + 1
        if j < n and s[j] in b'+-':
            j += 1
        if j < n and 48 <= s[j] <= 57:
            while j < n and 48 <= s[j] <= 57:
                j += 1
            kind, i = 'float', j
    return kind, s[start:i]


def _dval_to_lval_cap(d):
    if math.isnan(d) or math.isinf(d):
        return 0
    if not -(2.0 ** 63) <= d < 2.0 ** 63:
        return (1 << 63) - 1 if d > 0 else -(1 << 63)
    return int(d)


def _dval_to_lval(d):
    """A double as a PHP integer: truncated, and outside the 64-bit range taken modulo 2^64;
    infinities and NaN give 0."""
    if math.isnan(d) or math.isinf(d):
        return 0
    return s64(int(d))


def php_to_long(v):
    """The engine's integer conversion of a value."""
    if v is None or v is False:
        return 0
    if v is True:
        return 1
    if isinstance(v, int):
        return v
    if isinstance(v, float):
        return _dval_to_lval(v)
    if isinstance(v, bytes):
        kind, text = _php_numeric_prefix(v)
        if kind is None:
            return 0
        if kind == 'int':
            n = int(text)
            if -(1 << 63) <= n < (1 << 63):
                return n
        # float texts, and integer texts beyond the host integer, are read as doubles and capped
        return _dval_to_lval_cap(float(text))
    if isinstance(v, (Obj, dict)):
        return 1
    raise TypeError(v)


def php_to_double(v):
    """The engine's double conversion of a value; the texts of infinities and NaN (any letter case,
    optional sign and surrounding white space) read as those values, as korvel's readings do."""
    if v is None or v is False:
        return 0.0
    if v is True:
        return 1.0
    if isinstance(v, int):
        return float(v)
    if isinstance(v, float):
        return v
    if isinstance(v, bytes):
        t = v.strip(_PHP_WS).lower()
        sign = 1.0
        if t[:1] in (b'+', b'-'):
            sign = -1.0 if t[:1] == b'-' else 1.0
            t = t[1:]
        if t in (b'inf', b'infinity'):
            return sign * math.inf
        if t == b'nan':
            return math.copysign(math.nan, sign)
        kind, text = _php_numeric_prefix(v)
        return float(text) if kind else 0.0
    raise TypeError(v)


def php_to_bool(v):
    if isinstance(v, bytes):
        return v not in (b'', b'0')
    if isinstance(v, dict):
        return len(v) > 0
    return bool(v)


def utf8_ok(b):
    i, n = 0, len(b)
    while i < n:
        c = b[i]
        if c < 0x80:
            i += 1
            continue

        def cont(j, lo=0x80, hi=0xBF):
            return j < n and lo <= b[j] <= hi
        if 0xC2 <= c <= 0xDF and cont(i + 1):
            i += 2
        elif c == 0xE0 and cont(i + 1, 0xA0) and cont(i + 2):
            i += 3
        elif (0xE1 <= c <= 0xEC or 0xEE <= c <= 0xEF) and cont(i + 1) and cont(i + 2):
            i += 3
        elif c == 0xED and cont(i + 1, 0x80, 0x9F) and cont(i + 2):
            i += 3
        elif c == 0xF0 and cont(i + 1, 0x90) and cont(i + 2) and cont(i + 3):
            i += 4
        elif 0xF1 <= c <= 0xF3 and cont(i + 1) and cont(i + 2) and cont(i + 3):
            i += 4
        elif c == 0xF4 and cont(i + 1, 0x80, 0x8F) and cont(i + 2) and cont(i + 3):
            i += 4
        else:
            return False
    return True


class Stringable:
    """A PHP object whose __toString returns `text` (check 3 only)."""

    def __init__(self, text):
        self.text = text


# ----------------------------------------------------------------------------------------------
# serializer

def warned_text(v):
    """A text value as the warnings quote it: up to its first NUL, at most 40 bytes."""
    return v.split(b'\0', 1)[0][:40].decode('latin-1')


def _elem(t, v, num, packed, validate, classes, depth, in_list=False):
    """One element: bytes written (key included unless packed), or b'' for nothing. `in_list`: an
    element of a repeated field."""
    wt = {'double': 1, 'float': 5, 'fixed64': 1, 'sfixed64': 1, 'fixed32': 5, 'sfixed32': 5,
          'string': 2, 'bytes': 2, 'message': 2}.get(t, 0)
    k = b'' if packed else wire.key(num, wt)
    if t == 'double':
        return k + wire.f64_bits(php_to_double(v)).to_bytes(8, 'little')
    if t == 'float':
        return k + wire.f32_bits(wire.to_f32(php_to_double(v))).to_bytes(4, 'little')
    if t in ('int64', 'sint64'):
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        return k + wire.varint(wire.zigzag64(n) if t == 'sint64' else n & U64)
    if t == 'uint64':
        n = read_unsigned_prefixed(v)[0] if isinstance(v, bytes) else php_to_long(v) & U64
        return k + wire.varint(n)
    if t in ('int32', 'uint32'):
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        # int32 values are sign-extended to 64 bits: a negative one takes ten bytes
        return k + wire.varint(s32(n & U32) & U64 if t == 'int32' else n & U32)
    if t == 'fixed32':
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        return k + (n & U32).to_bytes(4, 'little')
    if t == 'fixed64':
        if isinstance(v, bytes):
            n, bad = read_unsigned_prefixed(v)
            if bad:
                # warning, nothing written (not even the key)
                ENC_WARNINGS.append('a fixed64 value "%s" is beyond 18446744073709551615: it is not written'
                                    % warned_text(v))
                return b''
        elif isinstance(v, float):
            n = int(v) & U64 if not (math.isnan(v) or math.isinf(v)) else 0
        else:
            n = php_to_long(v) & U64
        return k + n.to_bytes(8, 'little')
    if t == 'bool':
        return k + wire.varint(php_to_long(v) & U32)
    if t == 'enum':
        return k + wire.varint(s32(php_to_long(v) & U32) & U64)
    if t == 'sfixed32':
        return k + (php_to_long(v) & U32).to_bytes(4, 'little')
    if t == 'sfixed64':
        return k + (php_to_long(v) & U64).to_bytes(8, 'little')
    if t == 'sint32':
        return k + wire.varint(wire.zigzag32(s32(php_to_long(v))))
    if t == 'string':
        if v is None:
            return b''
        if isinstance(v, Stringable):
            v = v.text
        if not isinstance(v, bytes):
            # a value stored unconverted (append): written as its PHP string form
            v = php_to_string(v)
        if validate and v and not utf8_ok(v):
            raise PhpException('KorvelInvalidByteSequenceException', UTF8_MSG)
        return wire.key(num, 2) + wire.varint(len(v)) + v
    if t == 'bytes':
        if not isinstance(v, bytes):
            v = php_to_string(v)
        return wire.key(num, 2) + wire.varint(len(v)) + v
    if t == 'message':
        if not isinstance(v, Obj):
            return b''
        body = encode_body(v, validate, classes, depth + 1)
        if body is None:
            # a type with nothing to encode: written as an empty message, so the field stays present
            body = b''
        return wire.key(num, 2) + wire.varint(len(body)) + body
    raise ValueError(t)


DEPTH_MSG = 'message nesting exceeds the limit of 100 levels'


def implicit(f):
    """The field has implicit presence (proto3, no `optional`, not in a oneof): a singular scalar."""
    return f.label == 'imp' and not f.repeated and f.type != 'message' and not f.oneof


def encode_body(obj, validate, classes, depth=0):
    """The bytes of one message, or None when nothing is produced (no buffer)."""
    kc = obj.kc
    if depth > MAX_DEPTH:
        raise PhpException('KorvelInvalidProtocolBufferException', DEPTH_MSG)
    schemes = kc.schemes()
    if not schemes and not kc.unknown:
        return None
    out = bytearray()
    pending = None
    for f in schemes:
        if not obj.has(f):
            if f.label == 'req':
                raise PhpException('KorvelInvalidProtocolBufferException',
                                   'the class does not declared required property `%s`. probably you missed declaration' % f.name.lower())
            continue
        v = obj.get(f)
        packed = f.is_packed(kc.msg.syntax)
        try:
            if f.repeated:
                items = list(v.values()) if isinstance(v, dict) else []
                if packed:
                    run = bytearray()
                    for x in items:
                        if x is not None:
                            run += _elem(f.type, x, f.num, True, validate, classes, depth)
                    # a run without elements is not written
                    if run:
                        out += wire.key(f.num, 2) + wire.varint(len(run)) + run
                else:
                    for x in items:
                        if x is not None:
                            out += _elem(f.type, x, f.num, False, validate, classes, depth, True)
            else:
                if v is None:
                    if f.label == 'req':
                        raise PhpException('KorvelUninitializedMessageException',
                                           'the class does not have required property `%s`.' % f.name.lower())
                    continue
                if f.type == 'message' and not isinstance(v, Obj):
                    continue
                if isinstance(v, dict):
                    continue
                b = _elem(f.type, v, f.num, False, validate, classes, depth)
                if implicit(f) and not any(b[len(wire.key(f.num, 0)):]):
                    # implicit presence: a zero value (every byte behind the key zero: 0, false, +0.0,
                    # an empty text) is not written
                    continue
                out += b
        except PhpException as e:
            # an exception does not stop the field's other elements, but fails the message
            pending = pending or e
        if pending:
            raise pending
    u = obj.uset()
    if kc.unknown and u is not None:
        for num, wt, vals in u.entries:
            for x in vals:
                if wt == 0:
                    out += wire.key(num, 0) + wire.varint(x)
                elif wt in (1, 5):
                    out += wire.key(num, wt) + x
                elif wt == 2:
                    out += wire.key(num, 2) + wire.varint(len(x)) + x
    return bytes(out)


ENC_WARNINGS = []


def encode(obj, validate, classes):
    """Korvel::encode: the bytes (b'' for an empty encoding); raises PhpException. The warnings it
    raises are in ENC_WARNINGS afterwards."""
    del ENC_WARNINGS[:]
    body = encode_body(obj, validate, classes)
    return body or b''


# ----------------------------------------------------------------------------------------------
# array conversion

def _arr_value(f, v, validate, throws, warnings, classes):
    """One converted value, or the marker OMIT."""
    t = f.type
    if t == 'double':
        return php_to_double(v)
    if t == 'float':
        return wire.to_f32(php_to_double(v))
    if t in ('int64', 'sint64', 'sfixed64', 'sfixed32'):
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        if t == 'sfixed32' and not isinstance(v, bytes):
            n = n
        return s64(n)
    if t in ('uint64', 'fixed64'):
        if isinstance(v, bytes):
            n, bad = read_unsigned_prefixed(v)
            if bad:
                warnings.append('the %s field %s holds "%s", beyond 18446744073709551615: it is left out'
                                % (t, f.name, warned_text(v)))
                return OMIT
        elif isinstance(v, float):
            n = int(v) & U64 if not (math.isnan(v) or math.isinf(v)) else 0
        else:
            n = php_to_long(v) & U64
        return str(n).encode() if n >= 1 << 63 else n
    if t in ('int32', 'sint32'):
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        return s32(n)
    if t in ('uint32', 'fixed32'):
        n = read_decimal(v) if isinstance(v, bytes) else php_to_long(v)
        return n & U32
    if t == 'enum':
        return s32(php_to_long(v))
    if t == 'bool':
        return php_to_bool(v)
    if t in ('string', 'bytes'):
        if isinstance(v, Stringable):
            v = v.text
        if not isinstance(v, bytes):
            v = php_to_string(v)
        if len(v) == 0:
            return OMIT
        if t == 'string' and validate and not utf8_ok(v):
            if throws:
                raise PhpException('KorvelInvalidByteSequenceException', UTF8_MSG)
            warnings.append(UTF8_MSG)
            return OMIT
        return v
    if t == 'message':
        if not isinstance(v, Obj):
            return OMIT
        sub = {}
        try:
            _to_array(v, validate, False, warnings, classes, sub)
        except _Stop:
            pass
        return sub
    return OMIT


OMIT = object()


class _Stop(Exception):
    pass


def _to_array(obj, validate, throws, warnings, classes, out):
    for f in obj.kc.schemes():
        if not obj.has(f):
            if f.label == 'req':
                warnings.append('the class does not declared required property `%s`. probably you missed declaration' % f.name.lower())
                raise _Stop()
            continue
        v = obj.get(f)
        if f.repeated:
            if isinstance(v, dict) and v:
                lst = {}
                for x in v.values():
                    if x is None:
                        continue
                    if f.type == 'message' and not isinstance(x, Obj):
                        continue
                    y = _arr_value(f, x, validate, throws, warnings, classes)
                    if y is not OMIT:
                        _append(lst, y)
                out[f.name] = lst
            continue
        if v is None:
            if f.label == 'req':
                if throws:
                    raise PhpException('KorvelUninitializedMessageException',
                                       'the class does not have required property `%s`.' % f.name.lower())
                warnings.append('the class does not have required property `%s`.' % f.name.lower())
            continue
        if (f.type == 'message' and not isinstance(v, Obj)) or isinstance(v, dict):
            continue
        y = _arr_value(f, v, validate, throws, warnings, classes)
        if y is not OMIT:
            out[f.name] = y


def to_array(obj, validate, classes):
    """toArray(): (array, warnings); raises PhpException."""
    warnings = []
    out = {}
    try:
        _to_array(obj, validate, True, warnings, classes, out)
    except _Stop:
        # a required field without its property: the conversion fails and the result is null
        return None, warnings
    return out, warnings


# ----------------------------------------------------------------------------------------------
# the comparable form of the worker's dump

def dump(v):
    """The form in which the PHP worker reports a value (see worker.php)."""
    if isinstance(v, Obj):
        f = {}
        if v.kc.single:
            f[v.kc.prop] = dump(v.vals)
        else:
            for k, x in v.vals.items():
                f[k] = dump(x)
        return {'#': v.kc.name, 'f': f}
    if isinstance(v, USet):
        return {'#': 'KorvelUnknownFieldSet', 'u': [[e[0], e[1], [_uval(e[1], x) for x in e[2]]]
                                                    for e in v.entries]}
    if isinstance(v, dict):
        return normalize_array({k: dump(x) for k, x in v.items()})
    return v


def _uval(wt, x):
    if wt == 0:
        return str(s64(x)).encode()
    if wt == 1:
        u = int.from_bytes(x, 'little')
        return [x, str(u).encode(), wire.fmt_double(wire.f64_from_bits(u), PRECISION).encode()]
    if wt == 5:
        u = int.from_bytes(x, 'little')
        return [x, str(u).encode(), wire.fmt_float(wire.f32_from_bits(u)).encode()]
    return x


def normalize_array(d):
    """A PHP array as a list when its keys are 0..n-1 in order, else as a dict."""
    if isinstance(d, dict) and list(d.keys()) == list(range(len(d))):
        return [d[i] for i in range(len(d))]
    return d


def normalize(v):
    """Normalizes an unserialized worker value: arrays to lists/dicts, keys to str, floats sent as
    their bytes back to floats."""
    if isinstance(v, dict):
        if len(v) == 1 and (b'#f' in v or '#f' in v):
            return struct.unpack('>d', v.get(b'#f', v.get('#f')))[0]
        d = {}
        for k, x in v.items():
            d[k.decode('latin-1') if isinstance(k, bytes) else k] = normalize(x)
        if '#' in d and isinstance(d['#'], bytes):
            d['#'] = d['#'].decode('latin-1')
        return normalize_array(d)
    if isinstance(v, list):
        return [normalize(x) for x in v]
    return v


def unordered(v):
    """A normalized value with the keys of every dict sorted (for comparisons that ignore order)."""
    if isinstance(v, dict):
        return {k: unordered(v[k]) for k in sorted(v, key=str)}
    if isinstance(v, list):
        return [unordered(x) for x in v]
    return v


def same(a, b):
    """Equality of normalized values; floats compare by bits, NaNs by sign only."""
    if isinstance(a, float) or isinstance(b, float):
        if not (isinstance(a, float) and isinstance(b, float)):
            return False
        if math.isnan(a) or math.isnan(b):
            return math.isnan(a) and math.isnan(b) and wire.sign_bit(a) == wire.sign_bit(b)
        return wire.f64_bits(a) == wire.f64_bits(b)
    if type(a) is not type(b):
        if {type(a), type(b)} <= {list, tuple}:
            pass
        else:
            return False
    if isinstance(a, (list, tuple)):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    return a == b


def same_ordered(a, b):
    """As same(), and top-level dict keys must come in the same order."""
    if isinstance(a, dict) and isinstance(b, dict) and list(a.keys()) != list(b.keys()):
        return False
    return same(a, b)


def first_difference(a, b, path='$'):
    """A short description of where two normalized values differ."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in list(a.keys()) + [k for k in b.keys() if k not in a]:
            if k not in a:
                return '%s.%s: missing, got %s' % (path, k, _short(b[k]))
            if k not in b:
                return '%s.%s: expected %s, missing' % (path, k, _short(a[k]))
            if not same(a[k], b[k]):
                return first_difference(a[k], b[k], '%s.%s' % (path, k))
        if list(a.keys()) != list(b.keys()):
            return '%s: key order %s, got %s' % (path, list(a.keys()), list(b.keys()))
        return None
    if isinstance(a, list) and isinstance(b, list):
        for i, (x, y) in enumerate(zip(a, b)):
            if not same(x, y):
                return first_difference(x, y, '%s[%d]' % (path, i))
        if len(a) != len(b):
            return '%s: %d elements, got %d' % (path, len(a), len(b))
        return None
    if same(a, b):
        return None
    return '%s: expected %s, got %s' % (path, _short(a), _short(b))


def _short(v, n=120):
    s = repr(v)
    return s if len(s) <= n else s[:n] + '...'


def to_array_nothrow(obj, validate, classes):
    """jsonSerialize(): the array conversion with warnings instead of exceptions."""
    warnings = []
    out = {}
    try:
        _to_array(obj, validate, False, warnings, classes, out)
    except _Stop:
        return None, warnings
    return out, warnings


# ----------------------------------------------------------------------------------------------
# messages built from native PHP values (the field write and its conversions by type)

INT_TYPES = ('int64', 'uint64', 'int32', 'uint32', 'sint32', 'sint64')


def php_to_string(v):
    if v is None or v is False:
        return b''
    if v is True:
        return b'1'
    if isinstance(v, int):
        return str(v).encode()
    raise TypeError(v)


def coerce(t, v):
    if t in ('double', 'float'):
        return v if isinstance(v, (float, bytes)) else php_to_double(v)
    if t in INT_TYPES:
        return v if isinstance(v, (int, bytes)) and not isinstance(v, bool) else php_to_long(v)
    if t == 'bool':
        return v if isinstance(v, bool) else php_to_bool(v)
    if t == 'string':
        return v if isinstance(v, (bytes, Stringable)) else php_to_string(v)
    return v


def _recipe_value(pv, mode, classes):
    """The PHP value a build recipe entry stands for (see worker.php, conformance_value)."""
    if isinstance(pv, dict):
        if '@msg' in pv:
            return build(classes[pv['@msg']], pv['recipe'], mode, classes)
        if '@arr' in pv:
            return {'@params': [(k, _recipe_value(x, mode, classes)) for k, x in pv['@arr']]}
        if '@str' in pv:
            return Stringable(pv['@str'])
        if '@list' in pv:
            return {k: _recipe_value(x, mode, classes) for k, x in pv['@list']}
    if isinstance(pv, list):
        return {i: _recipe_value(x, mode, classes) for i, x in enumerate(pv)}
    return pv


def _params_obj(kc, params, classes):
    """A new message of class kc built by its constructor from a params array."""
    obj = Obj(kc)
    for name, v in params:
        set_field(obj, _field(kc, name), v, classes)
    return obj


def _field(kc, name):
    for f in kc.schemes():
        if f.name == name:
            return f
    raise KeyError(name)


def set_field(obj, f, v, classes):
    """The field write of the message core."""
    if f.type == 'message':
        sub = classes[obj.kc.field_class(f)]
        if not f.repeated:
            if isinstance(v, dict) and '@params' in v:
                v = _params_obj(sub, v['@params'], classes)
        elif isinstance(v, dict) and v:
            nv = {}
            for x in v.values():
                if x is None:
                    continue
                if isinstance(x, dict) and '@params' in x:
                    x = _params_obj(sub, x['@params'], classes)
                _append(nv, x)
            v = nv
    if not obj.has(f):
        return
    if f.repeated:
        if isinstance(v, dict):
            v = {k: coerce(f.type, x) for k, x in v.items()}
    else:
        v = coerce(f.type, v)
    _clear_other_members(obj, f)
    obj.vals[obj.tkey(f)] = v


def build(kc, recipe, mode, classes):
    obj = Obj(kc)
    for name, pv in recipe:
        f = _field(kc, name)
        v = _recipe_value(pv, mode, classes)
        if f.ext or mode == 'raw' or kc.single:
            obj.vals[obj.tkey(f)] = v
        elif mode == 'append' and f.repeated and isinstance(v, dict):
            cur = obj.vals.get(obj.tkey(f))
            if not isinstance(cur, dict):
                cur = {}
                obj.vals[obj.tkey(f)] = cur
            for x in v.values():
                _append(cur, x)
        else:
            set_field(obj, f, v, classes)
    return obj
