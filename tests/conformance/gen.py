"""Random messages from a seed, favouring edge values; native PHP representations of values for
messages built in PHP; and wire-format edge inputs made from the reference's bytes."""

import math

import wire
from schema import MESSAGES, EXTENSIONS, ENUMS, PACKABLE, WIRE_TYPE
from wire import U32, U64

I32 = [0, 1, -1, 2, 127, 128, 255, 300, 16383, 16384, 2 ** 31 - 1, -2 ** 31, -2 ** 31 + 1, 2 ** 30, -129]
I64 = [0, 1, -1, 2 ** 31 - 1, -2 ** 31, 2 ** 31, 2 ** 32, 2 ** 32 - 1, 2 ** 53, 2 ** 53 + 1, -(2 ** 53) - 1,
       2 ** 63 - 1, -2 ** 63, -2 ** 63 + 1, 10 ** 18, 5000000000]
U32S = [0, 1, 127, 128, 2 ** 31 - 1, 2 ** 31, 2 ** 32 - 1, 2 ** 32 - 2, 300]
U64S = [0, 1, 2 ** 32, 2 ** 63 - 1, 2 ** 63, 2 ** 63 + 1, U64, U64 - 1, 2 ** 53, 2 ** 32 - 1, 10 ** 19]
DOUBLES = [0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 1e25, 1e-7, 0.30000000000000004, 1 / 3, 2.0 ** 53,
           2.0 ** 53 + 2, 123456789012345678.0, 5e-324, 2.2250738585072014e-308, 2.225073858507201e-308,
           1.7976931348623157e308, -1.7976931348623157e308, math.inf, -math.inf, math.nan, -math.nan,
           100.0, 1e100, 1e-300, 3.14159, -2.5, 9007199254740993.0, 1e15, 1e16, 0.1 + 0.2]
FLOATS = [0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 1.5, 2.0, 100.0, 1e-7, 1e25, 3.4028234663852886e38,
          -3.4028234663852886e38, 1.401298464324817e-45, 1.1754943508222875e-38, 16777216.0, 16777217.0,
          math.inf, -math.inf, math.nan, -math.nan, 0.3, 1e-45, 123456.789, 1e10, 0.2]
ASCII = 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,;:!?/\\\'"{}[]()<>@#$%^&*+=~|`'
MULTI = ['é', 'ß', 'Ω', 'Ж', 'ק', 'ع', 'ह', '日', '本', '語', '한', '€', '✓', '\u00a0', '\u200b', '\ufeff',
         '😀', '𝄞', '\U0010ffff', '\u07ff', '\u0800', '\uffff', '\U00010000', '\ud7ff', '\ue000']
ALLOWED_CTRL = ['\t', '\n', '\r']
OTHER_CTRL = ['\x00', '\x01', '\x07', '\x08', '\x0b', '\x0c', '\x0e', '\x1b[0m', '\x1f', '\x7f']


class Gen:
    def __init__(self, rng, ctrl_rate=0.0, big_rate=0.02, absent=0.35):
        self.r = rng
        self.ctrl_rate = ctrl_rate       # chance that a string holds a control character beyond tab, LF, CR
        self.big_rate = big_rate         # chance of a large repeated field / long string
        self.absent = absent

    # -- scalars ---------------------------------------------------------------------------------
    def _int(self, pool, lo, hi):
        r = self.r
        x = r.random()
        if x < 0.45:
            v = r.choice(pool)
        elif x < 0.75:
            bits = r.randint(1, (hi - lo).bit_length())
            v = r.getrandbits(bits)
            if lo < 0 and r.random() < 0.5:
                v = -v
        else:
            v = r.randint(lo, hi)
        return max(lo, min(hi, v))

    def double(self):
        r = self.r
        x = r.random()
        if x < 0.4:
            return r.choice(DOUBLES)
        if x < 0.6:
            v = wire.f64_from_bits(r.getrandbits(64))
            return 0.5 if math.isnan(v) else v
        if x < 0.8:
            return round(r.uniform(-1e6, 1e6), r.randint(0, 8))
        return float(r.randint(-10 ** 17, 10 ** 17)) * 10.0 ** r.randint(-30, 30)

    def float32(self):
        r = self.r
        x = r.random()
        if x < 0.4:
            return wire.to_f32(r.choice(FLOATS))
        if x < 0.65:
            v = wire.f32_from_bits(r.getrandbits(32))
            return 0.25 if math.isnan(v) else v
        if x < 0.85:
            return wire.to_f32(round(r.uniform(-1e5, 1e5), r.randint(0, 6)))
        return wire.to_f32(float(r.randint(-10 ** 9, 10 ** 9)) * 10.0 ** r.randint(-40, 30))

    def string(self):
        r = self.r
        x = r.random()
        if x < 0.12:
            s = ''
        elif x < 0.17:
            s = '0'
        elif x < 0.45:
            s = ''.join(r.choice(ASCII) for _ in range(r.randint(1, 12)))
        elif x < 0.8:
            s = ''.join(r.choice(MULTI if r.random() < 0.5 else ASCII) for _ in range(r.randint(1, 16)))
        else:
            s = ''.join(r.choice(MULTI + ALLOWED_CTRL + list(ASCII)) for _ in range(r.randint(1, 30)))
        if r.random() < self.big_rate:
            s = s * r.randint(50, 400) + 'x' * r.randint(0, 3000)
        if r.random() < self.ctrl_rate:
            i = r.randint(0, len(s))
            s = s[:i] + r.choice(OTHER_CTRL) + s[i:]
        return s.encode('utf-8')

    def bytes_(self):
        r = self.r
        x = r.random()
        if x < 0.15:
            b = b''
        elif x < 0.2:
            b = b'0'
        elif x < 0.3:
            b = b'\x00'
        else:
            b = bytes(r.getrandbits(8) for _ in range(r.randint(1, 24)))
        if r.random() < self.big_rate:
            b = b * r.randint(20, 200)
        return b

    def enum(self, name):
        syntax, vals = ENUMS[name]
        if syntax == 'proto2' or self.r.random() < 0.5:
            return self.r.choice(vals)[1]
        return self._int(I32, -2 ** 31, 2 ** 31 - 1)

    def scalar(self, f):
        t = f.type
        if t in ('int32', 'sint32', 'sfixed32'):
            return self._int(I32, -2 ** 31, 2 ** 31 - 1)
        if t in ('int64', 'sint64', 'sfixed64'):
            return self._int(I64, -2 ** 63, 2 ** 63 - 1)
        if t in ('uint32', 'fixed32'):
            return self._int(U32S, 0, U32)
        if t in ('uint64', 'fixed64'):
            return self._int(U64S, 0, U64)
        if t == 'bool':
            return self.r.random() < 0.5
        if t == 'double':
            return self.double()
        if t == 'float':
            return self.float32()
        if t == 'string':
            return self.string()
        if t == 'bytes':
            return self.bytes_()
        if t == 'enum':
            return self.enum(f.enum)
        raise ValueError(t)

    def count(self):
        r = self.r
        x = r.random()
        if x < 0.35:
            return 0
        if x < 0.55:
            return 1
        if x < 0.85:
            return r.randint(2, 5)
        if x < 1 - self.big_rate:
            return r.randint(6, 30)
        return r.randint(100, 600)

    # -- messages (plain values for ref.build) ---------------------------------------------------
    def message(self, name, depth=1):
        msg = MESSAGES[name]
        fields = list(msg.fields)
        if name == 'P2Ext':
            fields += EXTENSIONS
        out = {}
        oneof_pick = {}
        for f in fields:
            if f.oneof:
                oneof_pick.setdefault(f.oneof, [])
                oneof_pick[f.oneof].append(f)
                continue
            v = self.field_value(f, depth)
            if v is not None:
                out[f.num] = v
        for fs in oneof_pick.values():
            if self.r.random() < 0.6:
                f = self.r.choice(fs)
                v = self.field_value(f, depth, force=True)
                if v is not None:
                    out[f.num] = v
        return out

    def field_value(self, f, depth, force=False):
        r = self.r
        if f.type in ('message', 'group'):
            p = 0.7 / depth
            if f.repeated:
                if r.random() > p:
                    return None
                n = self.count()
                n = min(n, 8 if depth == 1 else 3)
                if f.mapkv:
                    keys = set()
                    items = []
                    for _ in range(n):
                        k = self._int(I32, -2 ** 31, 2 ** 31 - 1)
                        if k not in keys:
                            keys.add(k)
                            items.append((k, self.string()))
                    return items or None
                return [(f.msg, self.message(f.msg, depth + 1)) for _ in range(n)] or None
            if not force and (r.random() > p or depth > 6):
                return None
            return (f.msg, self.message(f.msg, depth + 1) if depth <= 6 else {})
        if not force and r.random() < self.absent:
            return None
        if f.repeated:
            n = self.count()
            if n == 0:
                return None
            return [self.scalar(f) for _ in range(n)]
        return self.scalar(f)


# ----------------------------------------------------------------------------------------------
# native PHP representations (check 3)
#
# Each returns (PHP value, intended value). Modes: 'set', 'call', 'ctor', 'append' (the field write
# with its conversions by type) and 'raw' (stored as given; the serializer converts).

def php_rep(g, f, v, mode):
    """A PHP value that korvel must encode as the intended value v of field f; returns the PHP value."""
    r = g.r
    t = f.type
    x = r.random()
    setlike = mode in ('set', 'call', 'ctor', 'append')
    if t in ('int32', 'uint32', 'fixed32', 'enum', 'sint32', 'sfixed32', 'int64', 'sint64', 'sfixed64'):
        if x < 0.5:
            return v
        if x < 0.7:
            return str(v).encode()
        if x < 0.8 and abs(v) < 2 ** 52:
            return float(v) + (0.25 if v >= 0 else -0.25)
        if x < 0.9 and v in (0, 1):
            return bool(v)
        if t in ('int32', 'uint32', 'fixed32', 'enum') and x < 0.95:
            return v + r.choice([2 ** 32, -2 ** 32, 2 ** 33])
        return v
    if t in ('uint64', 'fixed64'):
        if x < 0.3:
            return v if v < 2 ** 63 else v - 2 ** 64
        if x < 0.55:
            return str(v).encode()
        if x < 0.7:
            return (('0x%x' if r.random() < 0.5 else '0X%X') % v).encode()
        if x < 0.8:
            return ('0%o' % v).encode()
        if x < 0.9 and v < 2 ** 52:
            return float(v) + 0.5
        if t == 'fixed64' and x < 0.95 and v in (2 ** 63, 2 ** 64 - 2 ** 11):
            return float(v)
        return str(v).encode()
    if t == 'bool':
        if x < 0.5:
            return v
        if x < 0.8:
            return int(v) if r.random() < 0.5 else (r.choice([2, 5, 127, 300]) if v else 0)
        return b'1' if v else r.choice([b'0', b''])
    if t == 'double':
        if x < 0.6 or math.isnan(v) and x < 0.7:
            return v
        if x < 0.75 and _integral(v):
            return int(v)
        return _float_text(v)
    if t == 'float':
        if x < 0.6:
            return v
        if x < 0.8:
            return _float_text(v)
        if _integral(v):
            return int(v)
        return v
    if t == 'string':
        if setlike and x < 0.1 and v.isdigit() and not v.startswith(b'0') and len(v) < 15:
            return int(v)
        if x < 0.2:
            return {'@str': v}
        return v
    return v


def _integral(v):
    """Whether a PHP integer stands for the double v exactly (-0.0 has no integer)."""
    return (not (math.isnan(v) or math.isinf(v)) and v == int(v) and abs(v) < 2 ** 62
            and not (v == 0 and wire.sign_bit(v)))


def _float_text(v):
    if math.isnan(v):
        return b'-NAN' if wire.sign_bit(v) else b'NAN'
    if math.isinf(v):
        return b'INF' if v > 0 else b'-inf'
    return repr(v).encode()


def _php_key_list(g, items):
    """An array with the given values in order, sometimes with keys that are not 0..n-1."""
    if g.r.random() < 0.2 and items:
        keys = g.r.sample(range(100), len(items)) if len(items) <= 100 else list(range(len(items)))
        return {'@list': [[k, x] for k, x in zip(keys, items)]}
    return items


def build_recipe(g, kc, classes, mode, depth=1):
    """A build recipe for class kc ([[name, PHP value], ...]) and the intended plain value of the
    reference message ({number: value}), as korvel must encode it."""
    recipe = []
    plain = {}
    oneof_done = set()
    for f in kc.schemes():
        if f.oneof:
            # now and then a second member through the field write, which clears the first: the
            # reference message holds the one written last
            again = f.oneof in oneof_done and mode != 'raw' and not kc.single and g.r.random() < 0.3
            if (f.oneof in oneof_done and not again) or g.r.random() < 0.5:
                continue
            oneof_done.add(f.oneof)
        if f.type == 'message':
            sub_kc = classes[kc.field_class(f)]
            p = 0.6 / depth
            if g.r.random() > p or depth > 5:
                continue
            if f.repeated:
                n = min(g.count(), 4)
                if n == 0:
                    continue
                elems = []
                intended = []
                for _ in range(n):
                    srecipe, splain = build_recipe(g, sub_kc, classes, mode, depth + 1)
                    if f.mapkv:
                        # a map entry written as a message: the reference sees (key, value)
                        pass
                    # the field write turns arrays into messages; objects go in through append or raw
                    use_arr = mode in ('set', 'call', 'ctor') and not f.ext
                    elems.append({'@arr': srecipe} if use_arr else {'@msg': sub_kc.name, 'recipe': srecipe})
                    intended.append((f.msg, splain))
                if mode == 'raw' and g.r.random() < 0.3:
                    pos = g.r.randint(0, len(elems))
                    elems.insert(pos, None)
                if f.mapkv:
                    # the reference keeps the last value of a key
                    m = {}
                    for _, sp in intended:
                        m[sp.get(1, 0)] = sp.get(2, b'')
                    plain[f.num] = list(m.items())
                else:
                    plain[f.num] = intended
                recipe.append([f.name, _php_key_list(g, elems) if mode != 'append' else elems])
            else:
                srecipe, splain = build_recipe(g, sub_kc, classes, mode, depth + 1)
                use_arr = (mode in ('set', 'call', 'ctor') and not f.ext and g.r.random() < 0.4)
                recipe.append([f.name, {'@arr': srecipe} if use_arr else {'@msg': sub_kc.name, 'recipe': srecipe}])
                plain[f.num] = (f.msg, splain)
            continue
        if g.r.random() < g.absent:
            continue
        emode = 'raw' if f.ext else mode
        # whether the value is stored as given (no conversion by the field write)
        raw_store = emode == 'raw' or kc.single or (mode == 'append' and f.repeated)
        if f.repeated:
            n = g.count()
            pairs = [_rep_pair(g, f, emode, raw_store) for _ in range(n)]
            reps = [p for p, _ in pairs]
            if emode == 'raw' and g.r.random() < 0.2:
                reps.insert(g.r.randint(0, len(reps)), None)
            intended = [iv for _, iv in pairs if iv is not _ABSENT]
            recipe.append([f.name, _php_key_list(g, reps) if mode != 'append' else reps])
            if intended:
                plain[f.num] = intended
        else:
            pv, iv = _rep_pair(g, f, emode, raw_store)
            recipe.append([f.name, pv])
            if iv is not _ABSENT:
                plain[f.num] = iv
    # of the members of a oneof written, the reference holds the last one
    last = {}
    for name, _ in recipe:
        f = next((x for x in kc.fields if x.name == name), None)
        if f is not None and f.oneof:
            last[f.oneof] = f
    for f in kc.fields:
        if f.oneof and last.get(f.oneof) not in (None, f):
            plain.pop(f.num, None)
    return recipe, plain


def _rep_pair(g, f, mode, raw_store):
    """(PHP value, intended value) for one scalar of field f: mostly a random value in one of its PHP
    forms, now and then a string that only the conversions make sense of."""
    if g.r.random() < 0.04:
        odd = _odd_rep(g, f, raw_store)
        if odd is not None:
            return odd
    v = g.scalar(f)
    return php_rep(g, f, v, mode), v


READ_DECIMAL = ('int32', 'uint32', 'fixed32', 'int64', 'sint64')   # strings read as decimal
INT_CONVERSION = ('enum', 'sfixed32', 'sfixed64', 'sint32')         # strings through integer conversion


def _odd_rep(g, f, raw_store):
    """A string with white space, trailing text, an exponent, or a value out of range, and the value
    that the conversions of its field type make of it; None for types without such a case."""
    r = g.r
    t = f.type
    u32 = (1 << 32) - 1
    if t in READ_DECIMAL + INT_CONVERSION:
        text, dec, conv = r.choice([(b' 42abc', 42, 42), (b'1e3', 1, 1000), (b'\t-7 ', -7, -7), (b'abc', 0, 0),
                                    (b'99999999999999999999', 2 ** 63 - 1, 2 ** 63 - 1),
                                    (b'-99999999999999999999', -2 ** 63, -2 ** 63)])
        n = dec if t in READ_DECIMAL else conv
        if t in ('int32', 'enum', 'sint32', 'sfixed32'):
            n = wire.s32(n)
        elif t in ('uint32', 'fixed32'):
            n &= u32
        return text, n
    if t in ('uint64', 'fixed64'):
        text, n = r.choice([(b'18446744073709551616', None), (b'-1', U64), (b'0x', 0), (b' 0x1F', 31),
                            (b'0777', 511), (b'12abc', 12)])
        if n is None:
            # out of range: uint64 saturates, fixed64 warns and writes nothing
            return text, (U64 if t == 'uint64' else _ABSENT)
        return text, n
    if t == 'bool':
        text = r.choice([b'0.5', b'0.0', b'abc', b' 1'])
        # the field write makes a boolean of the string; stored as given, the encoder takes its integer
        return text, (text not in (b'', b'0')) if not raw_store else (model_long(text) != 0)
    if t in ('double', 'float'):
        text, d = r.choice([(b'1.5abc', 1.5), (b' 2.5', 2.5), (b'1e400', math.inf), (b'.5', 0.5), (b'0x10', 0.0),
                            (b'abc', 0.0), (b'-1e-400', -0.0)])
        return text, (wire.to_f32(d) if t == 'float' else d)
    return None


def model_long(text):
    import model
    return model.php_to_long(text)


_ABSENT = object()


# ----------------------------------------------------------------------------------------------
# wire-format edge inputs

def _elements(t, rec):
    """The elements of one occurrence of a repeated scalar field, as raw element payloads."""
    wt = WIRE_TYPE[t]
    if rec.wt == wt and wt != 2:
        return [rec.val]
    out = []
    buf = rec.val
    pos = 0
    while pos < len(buf):
        if wt == 0:
            v, pos = wire.read_varint(buf, pos)
            out.append(v)
        else:
            n = 8 if wt == 1 else 4
            out.append(buf[pos:pos + n])
            pos += n
    return out


class Mutator:
    """Rewrites reference bytes into an equivalent input with the format's liberties: over-long
    varints, fields out of order, earlier occurrences of singular fields, packed and unpacked runs
    mixed, empty packed runs, singular messages split into several occurrences."""

    def __init__(self, rng, pad_tags=True, gen=None, oneof_pairs=True):
        self.r = rng
        self.pad_tags = pad_tags
        self.g = gen
        # A class that does not know every member of a oneof keeps the others as unknown fields, which are
        # written after the known ones: a member read before the known one would then come last again.
        self.oneof_pairs = oneof_pairs
        self.notes = set()

    def _pad(self, canonical_len, longest=10):
        """A padded length for a varint, or 0 to keep it canonical. Lengths (and tags) are read by
        the reference in at most five bytes, values in at most ten."""
        if canonical_len < longest and self.r.random() < 0.15:
            self.notes.add('overlong varint')
            return self.r.randint(canonical_len + 1, longest)
        return 0

    def _tagpad(self, num, wt):
        if not self.pad_tags:
            return 0
        n = len(wire.key(num, wt))
        if n < 5 and self.r.random() < 0.08:
            self.notes.add('overlong tag')
            return self.r.randint(n + 1, 5)
        return 0

    def _fields_of(self, msgname):
        msg = MESSAGES[msgname]
        d = dict(msg.by_num)
        if msgname == 'P2Ext':
            d.update({e.num: e for e in EXTENSIONS})
        return d

    def mutate(self, msgname, data):
        return b''.join(self._units(msgname, data))

    def _write(self, num, wt, val):
        tp = self._tagpad(num, wt)
        k = wire.varint_padded(((num << 3) | wt) & U32, tp) if tp else wire.key(num, wt)
        if wt == 0:
            p = self._pad(len(wire.varint(val)))
            return k + (wire.varint_padded(val, p) if p else wire.varint(val))
        if wt in (1, 5):
            return k + val
        if wt == 2:
            p = self._pad(len(wire.varint(len(val))), 5)
            return k + (wire.varint_padded(len(val), p) if p else wire.varint(len(val))) + val
        raise ValueError(wt)

    def _packed_payload(self, t, elems):
        out = bytearray()
        for e in elems:
            if WIRE_TYPE[t] == 0:
                p = self._pad(len(wire.varint(e)))
                out += wire.varint_padded(e, p) if p else wire.varint(e)
            else:
                out += e
        return bytes(out)

    def _units(self, msgname, data):
        """Returns the message's bytes as a list of units that may be reordered."""
        r = self.r
        fields = self._fields_of(msgname)
        recs = wire.parse_records(data)
        groups = {}                      # number -> list of units (bytes)
        order = []
        reps = {}
        for rec in recs:
            f = fields.get(rec.num)
            if rec.num not in groups:
                groups[rec.num] = []
                order.append(rec.num)
            first_unit = len(groups[rec.num])
            if f is not None and f.oneof and self.g is not None and self.oneof_pairs and r.random() < 0.3:
                # another member of the oneof just before this one: the member read last stays
                others = [o for o in fields.values() if o.oneof == f.oneof and o is not f]
                o = r.choice(others)
                self.notes.add('oneof members one after the other')
                prefix = (self._write(o.num, 2, b'') if o.type == 'message'
                          else self._encode_scalar(o, self.g.scalar(o)))
            else:
                prefix = b''
            if f is None or rec.wt == 3:
                groups[rec.num].append(wire.write_record(rec))
                continue
            if f.repeated and f.type in PACKABLE:
                reps.setdefault(rec.num, []).extend(_elements(f.type, rec))
                continue
            if f.type in ('message',) and rec.wt == 2:
                inner = self._units(f.msg, rec.val)
                if not f.repeated and len(inner) >= 2 and r.random() < 0.3:
                    # one occurrence split into two or three, which the reordering below may set apart
                    # with other fields between them: both sides merge them, at every level
                    self.notes.add('singular message split')
                    cuts = sorted(r.sample(range(1, len(inner)), min(len(inner) - 1, r.randint(1, 2))))
                    for a, b in zip([0] + cuts, cuts + [len(inner)]):
                        groups[rec.num].append(self._write(rec.num, 2, b''.join(inner[a:b])))
                else:
                    groups[rec.num].append(self._write(rec.num, 2, b''.join(inner)))
                if prefix:
                    groups[rec.num][first_unit] = prefix + groups[rec.num][first_unit]
                continue
            if not f.repeated and f.type not in ('message', 'group') and self.g is not None and r.random() < 0.1:
                # an earlier occurrence with another value: the last one wins
                self.notes.add('repeated singular field')
                other = self.g.scalar(f)
                groups[rec.num].append(self._encode_scalar(f, other))
            if f.type == 'bool' and rec.wt == 0 and rec.val and r.random() < 0.3:
                self.notes.add('bool varint other than 1')
                rec = wire.Rec(rec.num, 0, r.choice([2, 127, 128, 2 ** 31, 2 ** 63, U64]))
            if f.type in ('int32', 'enum') and rec.wt == 0 and r.random() < 0.1:
                self.notes.add('int32 varint with high bits')
                rec = wire.Rec(rec.num, 0, (rec.val & U32) | (r.randint(1, 2 ** 32 - 1) << 32))
            groups[rec.num].append(self._write(rec.num, rec.wt, rec.val))
            if prefix:
                groups[rec.num][first_unit] = prefix + groups[rec.num][first_unit]
        for num, elems in reps.items():
            f = fields[num]
            t = f.type
            if t == 'bool' and r.random() < 0.3:
                # bool elements beyond 32 bits, packed or not, are true
                self.notes.add('bool element other than 1')
                elems = [r.choice([2, 2 ** 32, 2 ** 63, U64]) if e else e for e in elems]
            units = []
            i = 0
            while i < len(elems):
                n = r.randint(1, max(1, len(elems) - i))
                chunk = elems[i:i + n]
                i += n
                if r.random() < 0.5:
                    units.append(self._write(num, 2, self._packed_payload(t, chunk)))
                else:
                    for e in chunk:
                        units.append(self._write(num, WIRE_TYPE[t], e))
            if len(units) > 1 or (units and units[0][:1] != self._write(num, 2, b'')[:1]):
                self.notes.add('packed and unpacked mixed')
            groups[num] = units + groups.get(num, [])
        # empty packed runs
        for f in fields.values():
            if f.repeated and f.type in PACKABLE and r.random() < 0.05:
                self.notes.add('empty packed run')
                if f.num not in groups:
                    groups[f.num] = []
                    order.append(f.num)
                groups[f.num].insert(r.randint(0, len(groups[f.num])), self._write(f.num, 2, b''))
        # fields out of number order: interleave the groups, keeping each group's own order
        units = []
        if r.random() < 0.5 and len(order) > 1:
            self.notes.add('fields out of order')
            slots = []
            for num in order:
                slots += [num] * len(groups[num])
            r.shuffle(slots)
            pos = {num: 0 for num in order}
            for num in slots:
                units.append(groups[num][pos[num]])
                pos[num] += 1
        else:
            for num in order:
                units += groups[num]
        return units

    def _encode_scalar(self, f, v):
        t = f.type
        wt = WIRE_TYPE[t]
        if t in ('int32', 'int64', 'enum'):
            return self._write(f.num, 0, v & U64)
        if t in ('uint32', 'uint64'):
            return self._write(f.num, 0, v)
        if t == 'bool':
            return self._write(f.num, 0, int(v))
        if t == 'sint32':
            return self._write(f.num, 0, wire.zigzag32(v))
        if t == 'sint64':
            return self._write(f.num, 0, wire.zigzag64(v))
        if t == 'double':
            return self._write(f.num, 1, wire.f64_bits(v).to_bytes(8, 'little'))
        if t == 'float':
            return self._write(f.num, 5, wire.f32_bits(v).to_bytes(4, 'little'))
        if t in ('fixed64', 'sfixed64'):
            return self._write(f.num, 1, (v & U64).to_bytes(8, 'little'))
        if t in ('fixed32', 'sfixed32'):
            return self._write(f.num, 5, (v & U32).to_bytes(4, 'little'))
        if t in ('string', 'bytes'):
            return self._write(f.num, 2, v)
        raise ValueError(t)


def damage(r, data):
    """Bytes with one to three random faults: cut short, a byte changed, inserted or removed."""
    b = bytearray(data)
    for _ in range(r.randint(1, 3)):
        x = r.random()
        if x < 0.3 and len(b) > 1:
            del b[r.randint(1, len(b) - 1):]
        elif x < 0.6 and b:
            b[r.randrange(len(b))] = r.choice([0x00, 0x7F, 0x80, 0xFF, r.getrandbits(8)])
        elif x < 0.8:
            b.insert(r.randint(0, len(b)), r.getrandbits(8))
        elif len(b) > 1:
            del b[r.randrange(len(b))]
    return bytes(b)
