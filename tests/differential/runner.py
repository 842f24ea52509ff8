"""Differential test of korvel against protobuf's reference implementations, driven by the .proto files
in protos/: the same files give the reference's classes (protoc --python_out) and korvel's
(protoc-gen-korvel). Run through run.sh; one process is one shard, run with one of the Python package's
backends (PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION: "cpp" is the C++ library, "python" the pure-Python
one), and writes its tallies as JSON; --aggregate adds shards up and prints the closing line.

Every case compares korvel with the reference on one message:
  decode   bytes (the reference's serialization of a random message, or an edge input rewritten from
           it: singular messages split into several occurrences set apart by other fields, members of
           a oneof one after the other, packed and unpacked runs mixed, over-long varints, bool
           varints beyond 32 bits, concatenations of two messages) decoded by korvel and written back
           must be the bytes the reference writes for what it parses from them;
  build    a message built through korvel's setters, __call, constructor params, setFrom and mutable
           (oneof members replacing each other) must encode to the reference's bytes for the same
           operations;
  merge    mergeFrom of two messages (decoded or built) must encode as the reference's MergeFrom;
and, for each, the reference must parse korvel's bytes into the same message, and whichOneof() must
name the member the reference names.
"""

import argparse
import base64
import importlib
import json
import os
import random
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

U32 = (1 << 32) - 1
U64 = (1 << 64) - 1

# FieldDescriptor type numbers
T_DOUBLE, T_FLOAT, T_INT64, T_UINT64, T_INT32, T_FIXED64, T_FIXED32, T_BOOL, T_STRING = 1, 2, 3, 4, 5, 6, 7, 8, 9
T_MESSAGE, T_BYTES, T_UINT32, T_ENUM, T_SFIXED32, T_SFIXED64, T_SINT32, T_SINT64 = 11, 12, 13, 14, 15, 16, 17, 18
LABEL_REPEATED = 3
WIRE = {T_DOUBLE: 1, T_FLOAT: 5, T_INT64: 0, T_UINT64: 0, T_INT32: 0, T_FIXED64: 1, T_FIXED32: 5, T_BOOL: 0,
        T_STRING: 2, T_MESSAGE: 2, T_BYTES: 2, T_UINT32: 0, T_ENUM: 0, T_SFIXED32: 5, T_SFIXED64: 1,
        T_SINT32: 0, T_SINT64: 0}

TYPES = ['korvdiff3.Scalars', 'korvdiff3.Lists', 'korvdiff3.Node', 'korvdiff3.Wide', 'korvdiff3.Narrow',
         'korvdiff2.Scalars', 'korvdiff2.Lists', 'korvdiff2.Node', 'korvdiff2.Wide', 'korvdiff2.Narrow']
# what a message type's bytes are made from: Narrow reads Wide's bytes and keeps what it does not know
SOURCE = {'korvdiff3.Narrow': 'korvdiff3.Wide', 'korvdiff2.Narrow': 'korvdiff2.Wide'}


# ---------------------------------------------------------------------------------------------------
# wire helpers

def varint(n, pad=0):
    """The varint of n (64-bit two's complement), stretched to `pad` bytes when pad is longer."""
    n &= U64
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if not n:
            out.append(b)
            break
        out.append(b | 0x80)
    if pad > len(out):
        out[-1] |= 0x80
        out += b'\x80' * (pad - len(out) - 1) + b'\x00'
    return bytes(out)


def read_varint(buf, pos):
    v = shift = 0
    while True:
        b = buf[pos]
        pos += 1
        v |= (b & 0x7F) << shift
        shift += 7
        if not b & 0x80:
            return v & U64, pos


def key(num, wt, pad=0):
    return varint((num << 3) | wt, pad)


def records(data):
    """(number, wire type, value) of each field of a message: an integer for varints, bytes otherwise."""
    out = []
    pos = 0
    while pos < len(data):
        tag, pos = read_varint(data, pos)
        num, wt = tag >> 3, tag & 7
        if wt == 0:
            v, pos = read_varint(data, pos)
        elif wt == 1:
            v, pos = data[pos:pos + 8], pos + 8
        elif wt == 5:
            v, pos = data[pos:pos + 4], pos + 4
        elif wt == 2:
            n, pos = read_varint(data, pos)
            v, pos = data[pos:pos + n], pos + n
        else:
            raise ValueError('wire type %d' % wt)
        out.append((num, wt, v))
    return out


def elements(ftype, wt, v):
    """The elements of one occurrence of a repeated scalar field (packed or not)."""
    ewt = WIRE[ftype]
    if wt != 2:
        return [v]
    out = []
    pos = 0
    while pos < len(v):
        if ewt == 0:
            e, pos = read_varint(v, pos)
        else:
            n = 8 if ewt == 1 else 4
            e, pos = v[pos:pos + n], pos + n
        out.append(e)
    return out


# ---------------------------------------------------------------------------------------------------
# the reference side

class Ref:
    def __init__(self, gen):
        sys.path.insert(0, gen)
        self.mods = {p: importlib.import_module(p + '_pb2') for p in ('korvdiff2', 'korvdiff3')}

    def cls(self, full):
        pkg, name = full.split('.')
        return getattr(self.mods[pkg], name)

    def parse(self, full, data):
        m = self.cls(full)()
        m.ParseFromString(data)
        return m


def php_class(full):
    pkg, name = full.split('.')
    return pkg[0].upper() + pkg[1:] + '\\' + name


def real_oneofs(desc):
    # proto3 `optional` fields sit in synthetic oneofs of their own, named "_" + the field's name
    return [o for o in desc.oneofs if not (len(o.fields) == 1 and o.name == '_' + o.fields[0].name)]


def oneof_of(f):
    o = f.containing_oneof
    if o is None or (len(o.fields) == 1 and o.name == '_' + f.name):
        return None
    return o


def implicit(f):
    return (f.containing_type.file.syntax == 'proto3' and f.label != LABEL_REPEATED and f.type != T_MESSAGE
            and f.containing_oneof is None)


# ---------------------------------------------------------------------------------------------------
# random values and messages

class Sub:
    """A nested message in a list of operations: how korvel makes it ("set"/"call": the setters,
    "ctor"/"setfrom": one params array, "array": a params array that korvel's field write turns into a
    message) and the operations."""

    def __init__(self, full, ops, mode):
        self.full, self.ops, self.mode = full, ops, mode


F32_EDGES = [0.0, -0.0, 1.5, -2.0, 3.4028234663852886e+38, -3.4028234663852886e+38, 1.401298464324817e-45,
             1.1754943508222875e-38, 0.10000000149011612, float('inf'), float('-inf'), float('nan'), 16777217.0]
F64_EDGES = [0.0, -0.0, 0.1, -2.5, 1e-300, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e+308, 1e25,
             1e-7, 123456789.125, float('inf'), float('-inf'), float('nan'), 9007199254740993.0]


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


class Gen:
    def __init__(self, r, ref):
        self.r, self.ref = r, ref

    def pick(self, edges, lo, hi):
        r = self.r
        return r.choice(edges) if r.random() < 0.4 else r.randint(lo, hi)

    def text(self):
        r = self.r
        x = r.random()
        if x < 0.15:
            return ''
        alphabet = ('abcxyz ABC019_-.:/' if x < 0.5 else 'aé€𝄞ßж中文 \u00a0\u2028' if x < 0.85
                    else 'ab\t\n\x1b[0m\x00\x7f\x01')   # control characters are valid UTF-8
        return ''.join(r.choice(alphabet) for _ in range(r.randint(1, 12 if r.random() < 0.95 else 300)))

    # protobuf's pure-Python runtime leaves out a -0.0 of a field with implicit presence; its C++ library and
    # korvel write it (the README names the choice): that backend is not given the value.
    NEG_ZERO_IMPLICIT = os.environ.get('PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION', 'cpp') != 'python'

    def scalar(self, f):
        v = self._scalar(f)
        if isinstance(v, float) and v == 0.0 and not self.NEG_ZERO_IMPLICIT and implicit(f):
            return 0.0
        return v

    def _scalar(self, f):
        r = self.r
        t = f.type
        if t in (T_INT32, T_SFIXED32, T_SINT32):
            return self.pick([0, 1, -1, 127, 128, -2 ** 31, 2 ** 31 - 1, 300, -300], -2 ** 31, 2 ** 31 - 1)
        if t in (T_INT64, T_SFIXED64, T_SINT64):
            return self.pick([0, 1, -1, -2 ** 63, 2 ** 63 - 1, 2 ** 32, -2 ** 32, 2 ** 53 + 1], -2 ** 63, 2 ** 63 - 1)
        if t in (T_UINT32, T_FIXED32):
            return self.pick([0, 1, 2 ** 31, U32, 127, 16384], 0, U32)
        if t in (T_UINT64, T_FIXED64):
            return self.pick([0, 1, 2 ** 63 - 1, 2 ** 63, U64, 2 ** 32], 0, U64)
        if t == T_BOOL:
            return r.random() < 0.6
        if t == T_DOUBLE:
            return r.choice(F64_EDGES) if r.random() < 0.4 else (
                r.uniform(-1e6, 1e6) if r.random() < 0.5 else struct.unpack('<d', struct.pack('<Q', r.getrandbits(62)))[0])
        if t == T_FLOAT:
            return r.choice(F32_EDGES) if r.random() < 0.4 else f32(r.uniform(-1e6, 1e6))
        if t == T_STRING:
            return self.text()
        if t == T_BYTES:
            n = r.choice([0, 0, 1, 3, 8, 40])
            return bytes(r.getrandbits(8) for _ in range(n))
        if t == T_ENUM:
            values = [v.number for v in f.enum_type.values]
            if f.containing_type.file.syntax == 'proto3' and r.random() < 0.15:
                return r.choice([12345, -7, 2 ** 31 - 2])   # open enums keep undeclared values
            return r.choice(values)
        raise ValueError(t)

    def zero(self, f):
        return {T_STRING: '', T_BYTES: b'', T_BOOL: False, T_DOUBLE: 0.0, T_FLOAT: 0.0}.get(f.type, 0)

    def count(self):
        x = self.r.random()
        return 0 if x < 0.2 else 1 if x < 0.45 else self.r.randint(2, 6) if x < 0.97 else self.r.randint(20, 80)

    def value(self, f, depth, mode):
        """A value for field f (a list for a repeated field) and how the operation stores it."""
        r = self.r
        rep = f.label == LABEL_REPEATED
        if f.type == T_MESSAGE:
            full = f.message_type.full_name
            if rep:
                return [self.sub(full, depth + 1, mode) for _ in range(min(self.count(), 4))]
            return self.sub(full, depth + 1, mode)
        if rep:
            return [self.scalar(f) for _ in range(self.count())]
        if implicit(f) and r.random() < 0.15:
            return self.zero(f)   # stored, but not written: the reference does not write it either
        return self.scalar(f)

    def sub(self, full, depth, parent_mode):
        r = self.r
        if parent_mode in ('ctor', 'setfrom') and r.random() < 0.3:
            mode = 'array'
        else:
            mode = r.choice(['set', 'call', 'ctor', 'setfrom'])
        return Sub(full, self.ops(full, depth, mode), mode)

    def ops(self, full, depth, mode):
        """Random operations for a message of type `full`: a list of [name, value, how]."""
        r = self.r
        desc = self.ref.cls(full).DESCRIPTOR
        ops = []
        p = 0.55 / depth
        for f in desc.fields:
            if oneof_of(f):
                continue
            if f.type == T_MESSAGE and depth >= 4:
                continue
            if r.random() < p:
                ops.append(self.op(f, depth, mode))
        for o in real_oneofs(desc):
            x = r.random()
            n = 0 if x < 0.3 else 1 if x < 0.8 else r.randint(2, 3)
            for _ in range(n):
                f = r.choice(o.fields)
                if f.type == T_MESSAGE and depth >= 4:
                    continue
                op = self.op(f, depth, mode)
                if f.type != T_MESSAGE and r.random() < 0.25:
                    op[1] = self.zero(f)   # a member holding its zero value is set, and written
                ops.append(op)
        if r.random() < 0.5:
            # oneof members keep their order: the last set wins on both sides
            plain = [o for o in ops if not oneof_of(desc.fields_by_name[o[0]])]
            members = [o for o in ops if oneof_of(desc.fields_by_name[o[0]])]
            r.shuffle(plain)
            ops = []
            while plain or members:
                if members and (not plain or r.random() < 0.3):
                    ops.append(members.pop(0))
                else:
                    ops.append(plain.pop())
        if mode in ('ctor', 'setfrom', 'array'):
            # one params array: one entry per field, in the order of each field's last operation
            last = {}
            for o in ops:
                last.pop(o[0], None)
                last[o[0]] = o
            ops = [[o[0], o[1], 'set'] for o in last.values()]
        return ops

    def op(self, f, depth, mode):
        r = self.r
        v = self.value(f, depth, mode)
        if mode in ('ctor', 'setfrom', 'array'):
            return [f.name, v, 'set']
        if f.label == LABEL_REPEATED:
            how = r.choice(['set', 'call', 'append'])
        elif f.type == T_MESSAGE:
            how = r.choice(['set', 'call', 'mutable'])
        else:
            how = r.choice(['set', 'call'])
        return [f.name, v, how]


def apply_py(ref, msg, ops):
    """The same operations on the reference's message."""
    desc = msg.DESCRIPTOR
    for name, value, how in ops:
        f = desc.fields_by_name[name]
        if f.label == LABEL_REPEATED:
            lst = getattr(msg, name)
            if how != 'append':
                del lst[:]
            if f.type == T_MESSAGE:
                for sub in value:
                    apply_py(ref, lst.add(), sub.ops)
            else:
                lst.extend(value)
        elif f.type == T_MESSAGE:
            child = getattr(msg, name)
            if how == 'mutable':
                child.SetInParent()
                apply_py(ref, child, value.ops)
            else:
                built = ref.cls(value.full)()
                apply_py(ref, built, value.ops)
                child.SetInParent()
                child.CopyFrom(built)
        else:
            setattr(msg, name, value)


def to_req(v):
    """A value as the worker reads it."""
    if isinstance(v, Sub):
        return {'m': php_class(v.full), 'ops': ops_req(v.ops), 'mode': v.mode}
    if isinstance(v, list):
        return [to_req(x) for x in v]
    if isinstance(v, bool) or isinstance(v, int):
        return v
    if isinstance(v, float):
        return {'d': struct.pack('>d', v).hex()}
    if isinstance(v, str):
        return {'s': base64.b64encode(v.encode('utf-8')).decode()}
    if isinstance(v, bytes):
        return {'s': base64.b64encode(v).decode()}
    raise TypeError(v)


def ops_req(ops):
    return [[name, to_req(v), how] for name, v, how in ops]


# ---------------------------------------------------------------------------------------------------
# edge inputs: the reference's bytes rewritten with the liberties of the format

class Mutator:
    # The pure-Python backend reads a known field under an over-long tag as an unknown field (it matches
    # tags by their bytes), so over-long tags are only made for the C++ library.
    PAD_TAGS = os.environ.get('PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION', 'cpp') != 'python'

    def __init__(self, r, ref):
        self.r, self.ref = r, ref
        self.notes = set()

    def pad(self, canonical, longest):
        if self.r.random() < 0.1:
            self.notes.add('over-long varint')
            return self.r.randint(canonical + 1, longest)
        return 0

    def write(self, num, wt, v):
        k = key(num, wt)
        kp = self.pad(len(k), 5) if len(k) < 5 and self.PAD_TAGS else 0
        out = key(num, wt, kp) if kp else k
        if wt == 0:
            p = self.pad(len(varint(v)), 10) if len(varint(v)) < 10 else 0
            return out + varint(v, p)
        if wt == 2:
            p = self.pad(len(varint(len(v))), 5) if len(varint(len(v))) < 5 else 0
            return out + varint(len(v), p) + v
        return out + v

    def mutate(self, full, data, keep_unknown_order=None):
        """Rewritten bytes of a message of type `full`. keep_unknown_order: the field numbers that the
        decoding type knows; the others (its unknown fields) stay grouped by number in their order, as
        korvel keeps unknown fields grouped by number."""
        r = self.r
        desc = self.ref.cls(full).DESCRIPTOR
        units = []          # (number, bytes)
        reps = {}
        for num, wt, v in records(data):
            f = desc.fields_by_number.get(num)
            if f is None:
                units.append((num, self.write(num, wt, v)))
                continue
            if f.label == LABEL_REPEATED and f.type not in (T_MESSAGE, T_STRING, T_BYTES):
                reps.setdefault(num, []).extend(elements(f.type, wt, v))
                continue
            if f.type == T_MESSAGE:
                inner = self.mutate(f.message_type.full_name, v)
                if f.label != LABEL_REPEATED and r.random() < 0.35:
                    # split into occurrences that both sides merge, with other fields between them
                    # once the units are shuffled
                    self.notes.add('singular message split')
                    parts = self.split(f.message_type.full_name, inner)
                    for p in parts:
                        units.append((num, self.write(num, 2, p)))
                else:
                    units.append((num, self.write(num, 2, inner)))
                continue
            if f.label != LABEL_REPEATED and r.random() < 0.1:
                self.notes.add('earlier occurrence of a singular field')
                units.append((num, self.write(num, wt, self.other(f, wt))))
            if f.type == T_BOOL and wt == 0 and v and r.random() < 0.3:
                self.notes.add('bool varint other than 1')
                v = r.choice([2, 2 ** 32, 2 ** 63, U64])
            if f.type in (T_INT32, T_ENUM) and wt == 0 and r.random() < 0.1:
                self.notes.add('int32 varint in five bytes')
                v &= U32
            units.append((num, self.write(num, wt, v)))
        for num, elems in reps.items():
            f = desc.fields_by_number[num]
            ewt = WIRE[f.type]
            if f.type == T_BOOL and r.random() < 0.4:
                self.notes.add('bool element beyond 32 bits')
                elems = [r.choice([2, 2 ** 32, 2 ** 63, U64]) if e else e for e in elems]
            i = 0
            while i < len(elems):
                n = r.randint(1, len(elems) - i)
                chunk = elems[i:i + n]
                i += n
                if r.random() < 0.5:
                    payload = b''.join(varint(e) if ewt == 0 else e for e in chunk)
                    units.append((num, self.write(num, 2, payload)))
                else:
                    self.notes.add('packed and unpacked mixed')
                    units += [(num, self.write(num, ewt, e)) for e in chunk]
            if r.random() < 0.05:
                self.notes.add('empty packed run')
                units.append((num, self.write(num, 2, b'')))
        # members of a oneof one after the other: the one read last stays
        for o in real_oneofs(desc):
            if r.random() < 0.25:
                f = r.choice(o.fields)
                if f.type != T_MESSAGE:
                    self.notes.add('oneof members one after the other')
                    units.insert(r.randint(0, len(units)), (f.number, self.write(f.number, WIRE[f.type],
                                                                                 self.other(f, WIRE[f.type]))))
        if len(units) > 1 and r.random() < 0.6:
            self.notes.add('fields out of order')
            units = self.shuffle(units, keep_unknown_order)
        return b''.join(u for _, u in units)

    def shuffle(self, units, known):
        r = self.r
        if known is None:
            # each number's occurrences keep their order (the last of a singular field wins)
            slots = [n for n, _ in units]
            r.shuffle(slots)
            queues = {}
            for n, u in units:
                queues.setdefault(n, []).append(u)
            return [(n, queues[n].pop(0)) for n in slots]
        kept = [u for u in units if u[0] in known]
        unknown = sorted([u for u in units if u[0] not in known], key=lambda u: u[0])
        slots = [n for n, _ in kept]
        r.shuffle(slots)
        queues = {}
        for n, u in kept:
            queues.setdefault(n, []).append(u)
        out = [(n, queues[n].pop(0)) for n in slots]
        at = r.randint(0, len(out))
        return out[:at] + unknown + out[at:]

    def split(self, full, inner):
        """A message's bytes cut into two or three parts at field boundaries (an empty part now and
        then)."""
        r = self.r
        bounds = [0]
        pos = 0
        while pos < len(inner):
            tag, pos = read_varint(inner, pos)
            wt = tag & 7
            if wt == 0:
                _, pos = read_varint(inner, pos)
            elif wt == 1:
                pos += 8
            elif wt == 5:
                pos += 4
            else:
                n, pos = read_varint(inner, pos)
                pos += n
            bounds.append(pos)
        cuts = sorted(set(r.choice(bounds) for _ in range(r.randint(1, 2))))
        parts = []
        prev = 0
        for c in cuts + [len(inner)]:
            if c >= prev:
                parts.append(inner[prev:c])
                prev = c
        return parts if len(parts) > 1 else [inner[:0], inner]

    def other(self, f, wt):
        v = Gen(self.r, self.ref).scalar(f)
        t = f.type
        if wt == 0:
            if t == T_BOOL:
                return int(v)
            if t in (T_SINT32, T_SINT64):
                return (v << 1) ^ (v >> 63) if t == T_SINT64 else ((v << 1) ^ (v >> 31)) & U32
            return v & U64
        if wt == 1:
            return struct.pack('<d', v) if t == T_DOUBLE else struct.pack('<Q', v & U64)
        if wt == 5:
            return struct.pack('<f', v) if t == T_FLOAT else struct.pack('<I', v & U32)
        return v.encode('utf-8') if isinstance(v, str) else v


# ---------------------------------------------------------------------------------------------------
# cases

class Case:
    def __init__(self, check, full, req, want, want_msg, label):
        self.check, self.full, self.req, self.want, self.want_msg, self.label = check, full, req, want, want_msg, label


def whiches(msg):
    return {o.name: (msg.WhichOneof(o.name) or '') for o in real_oneofs(msg.DESCRIPTOR)}


def decode_case(ref, full, data, label, via='decode'):
    m = ref.parse(full, data)
    req = {'op': 'decode', 'cls': php_class(full), 'in': base64.b64encode(data).decode(), 'via': via,
           'oneofs': [o.name for o in real_oneofs(m.DESCRIPTOR)]}
    return Case('decode', full, req, m.SerializeToString(), m, label)


def build_recipe(ref, g, full, mode):
    ops = g.ops(full, 1, mode)
    m = ref.cls(full)()
    apply_py(ref, m, ops)
    return m, {'ops': ops_req(ops), 'mode': mode}


def build_case(ref, g, full, mode, label):
    m, recipe = build_recipe(ref, g, full, mode)
    req = {'op': 'build', 'cls': php_class(full), 'ops': recipe['ops'], 'mode': mode,
           'oneofs': [o.name for o in real_oneofs(m.DESCRIPTOR)]}
    return Case('build', full, req, m.SerializeToString(), m, label)


def random_bytes(ref, g, full):
    m = ref.cls(SOURCE.get(full, full))()
    apply_py(ref, m, g.ops(SOURCE.get(full, full), 1, 'set'))
    return m.SerializeToString()


def merge_case(ref, g, full, label):
    r = g.r
    sides = []
    msgs = []
    for _ in range(2):
        if r.random() < 0.5:
            data = random_bytes(ref, g, full)
            sides.append(base64.b64encode(data).decode())
            msgs.append(ref.parse(full, data))
        else:
            m, recipe = build_recipe(ref, g, full, r.choice(['set', 'call', 'ctor', 'setfrom']))
            sides.append(recipe)
            msgs.append(m)
    want = ref.cls(full)()
    want.CopyFrom(msgs[0])
    want.MergeFrom(msgs[1])
    req = {'op': 'merge', 'cls': php_class(full), 'a': sides[0], 'b': sides[1],
           'oneofs': [o.name for o in real_oneofs(want.DESCRIPTOR)]}
    return Case('merge', full, req, want.SerializeToString(), want, label)


def known_numbers(ref, full):
    return {f.number for f in ref.cls(full).DESCRIPTOR.fields}


def fixed_cases(ref):
    """Hand-made inputs, one per rule, before the random ones."""
    hx = bytes.fromhex
    out = []

    def d(full, hexs, label):
        out.append(decode_case(ref, full, hx(hexs), 'fixed: ' + label))

    # korvdiff3.Node: pick = {p_int 5, p_str 6, p_bytes 7, p_node 8, p_kind 9, p_double 10, p_bool 11,
    # p_scalars 19}, child 2, id 1, z 15
    d('korvdiff3.Node', '2807' '3203616263', 'oneof: the member read last stays (string after int)')
    d('korvdiff3.Node', '3203616263' '2807', 'oneof: the member read last stays (int after string)')
    d('korvdiff3.Node', '42020801' '0805' '2800', 'oneof: a message member replaced by an int member holding 0')
    d('korvdiff3.Node', '42020801' '0805' '42027801' '5801', 'oneof: message member twice, then a bool member')
    d('korvdiff3.Node', '5801' '42020801' '0805' '4204' '12020802', 'oneof: message member occurrences apart merge')
    d('korvdiff3.Node', '3a00', 'oneof: an empty bytes member is set')
    d('korvdiff3.Node', '2800', 'oneof: an int member holding 0 is set')
    d('korvdiff3.Node', '51' '0000000000000080' '8001' '00', 'oneofs: a double member holding -0.0, a uint64 one 0')
    d('korvdiff3.Node', '1204' '12020801' '0807' '1204' '12027801' '7801' '1202' '2800',
      'three levels of merges with other fields between')
    d('korvdiff3.Node', '4204' '42020801' '0805' '4204' '42027802', 'merges inside a oneof member two levels down')
    d('korvdiff3.Lists', '4205' '8080808010' '40ffffffffffffffffff01' '42020002', 'packed bools beyond 32 bits')
    d('korvdiff2.Lists', 'e2010b' '80808080808080808001' '01' 'e00100', 'packed proto2 bools beyond 32 bits')
    d('korvdiff2.Node', '2807' '3203616263' '2800', 'proto2 oneof: the member read last stays')
    d('korvdiff2.Node', '4204' '12020801' '0805' '4205' '1203220161', 'proto2: merges apart, every level')
    return out


def make_cases(ref, seed, shard, shards, count):
    cases = fixed_cases(ref) if shard == 0 else []
    for idx in range(shard, count, shards):
        r = random.Random('%s:%d' % (seed, idx))
        g = Gen(r, ref)
        full = r.choice(TYPES)
        label = '[%s:%d]' % (seed, idx)
        x = r.random()
        if x < 0.4:
            data = random_bytes(ref, g, full)
            if r.random() < 0.6 and data:
                mut = Mutator(r, ref)
                known = known_numbers(ref, full) if full in SOURCE else None
                data = mut.mutate(SOURCE.get(full, full), data, known)
                label += ' edge input (%s)' % ', '.join(sorted(mut.notes))
            cases.append(decode_case(ref, full, data, label, r.choice(['decode', 'parse'])))
        elif x < 0.5:
            # two messages one after the other read as one: every singular message merges
            a, b = random_bytes(ref, g, SOURCE.get(full, full)), random_bytes(ref, g, SOURCE.get(full, full))
            if full in SOURCE:
                # korvel keeps unknown fields grouped by number; the reference keeps their input order
                full = SOURCE[full]
            cases.append(decode_case(ref, full, a + b, label + ' two messages concatenated'))
        elif x < 0.85:
            mode = r.choice(['set', 'call', 'ctor', 'setfrom'])
            cases.append(build_case(ref, g, full, mode, label + ' build (%s)' % mode))
        else:
            cases.append(merge_case(ref, g, full, label + ' mergeFrom'))
    return cases


# ---------------------------------------------------------------------------------------------------
# running and tallying

def tally_add(groups, name, ok, report):
    g = groups.setdefault(name, [0, 0, []])
    if ok:
        g[0] += 1
    else:
        g[1] += 1
        if len(g[2]) < 6:
            g[2].append(report)


def first_difference(want, got):
    a, b = want.splitlines(), got.splitlines()
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return 'line %d: the reference has %r, korvel\'s bytes give %r' % (i + 1, x[:120], y[:120])
    if len(a) != len(b):
        return 'the reference has %d lines, korvel\'s bytes give %d (%r)' % (
            len(a), len(b), (a[len(b)] if len(a) > len(b) else b[len(a)])[:120])
    return 'the same text, other bytes'


def group_unknown(ref, full, data):
    """The bytes korvel writes for the fields of `data` that type `full` does not know: after the known
    fields, grouped by number in first-seen order, varints in their shortest form (the reference keeps
    them in input order as it read them). Known fields stay as they are."""
    known = known_numbers(ref, full)
    head, tail = [], {}
    for num, wt, v in records(data):
        b = key(num, wt) + (varint(v) if wt == 0 else varint(len(v)) + v if wt == 2 else v)
        if num in known:
            head.append(b)
        else:
            tail.setdefault(num, []).append(b)
    return b''.join(head) + b''.join(b''.join(x) for x in tail.values())


def short(b, n=200):
    h = b.hex()
    return h if len(h) <= n else h[:n] + '...(%d bytes)' % len(b)


def shard_main(args):
    ref = Ref(args.gen)
    impl = os.environ.get('PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION', 'default')
    cases = make_cases(ref, args.seed, args.shard, args.shards, args.count)
    reqf = args.out + '.req'
    resf = args.out + '.res'
    with open(reqf, 'w') as fh:
        for c in cases:
            fh.write(json.dumps(c.req) + '\n')
    p = subprocess.run([args.php, '-n', '-d', 'extension=' + args.so, '-d', 'memory_limit=1G',
                        os.path.join(HERE, 'worker.php'), args.classes, reqf, resf],
                       capture_output=True, text=True)
    groups = {}
    notes = {}
    answers = []
    if os.path.exists(resf):
        with open(resf) as fh:
            answers = [json.loads(line) for line in fh]
    if p.returncode != 0 or 'DONE' not in p.stdout or len(answers) != len(cases):
        tally_add(groups, 'worker ' + impl, False, 'the korvel worker stopped after %d of %d cases (exit %d): %s' % (
            len(answers), len(cases), p.returncode, (p.stdout + p.stderr)[-800:]))
    for c, a in zip(cases, answers):
        for n in ('edge input', 'concatenated', 'build', 'mergeFrom', 'fixed'):
            if n in c.label:
                notes[n] = notes.get(n, 0) + 1
        where = '%s %s (%s)' % (c.label, c.full, impl)
        group = '%s %s' % (c.check, c.full)
        if 'err' in a:
            tally_add(groups, group, False, '%s: korvel: %s; request %s' % (where, a['err'], json.dumps(c.req)[:600]))
            continue
        enc = base64.b64decode(a['enc'])
        want = c.want
        if c.full in SOURCE:
            want = group_unknown(ref, c.full, c.want)
            if want != c.want:
                notes['unknown fields regrouped'] = notes.get('unknown fields regrouped', 0) + 1
        ok = enc == want
        tally_add(groups, group, ok, '%s: korvel wrote %s, the reference %s; request %s' % (
            where, short(enc), short(want), json.dumps(c.req)[:600]))
        try:
            back = ref.parse(c.full, enc)
            got = back.SerializeToString()
            same = got == c.want or (c.full in SOURCE and group_unknown(ref, c.full, got) == want)
            why = 'parsed into another message: %s' % first_difference(str(c.want_msg), str(back))
        except Exception as e:
            same, why = False, 'the reference cannot parse it: %s' % e
        tally_add(groups, 'reparse ' + c.full, same, '%s: %s' % (where, why))
        if 'which' in a or c.req.get('oneofs'):
            got = a.get('which', {})
            want = whiches(c.want_msg)
            tally_add(groups, 'whichOneof ' + c.full, got == want, '%s: whichOneof %s, the reference %s' % (
                where, got, want))
    with open(args.out, 'w') as fh:
        json.dump({'groups': groups, 'cases': len(cases), 'notes': notes, 'impl': impl}, fh)


def aggregate(files):
    groups = {}
    cases = 0
    notes = {}
    impls = []
    for fn in files:
        with open(fn) as fh:
            d = json.load(fh)
        cases += d['cases']
        impls.append(d['impl'])
        for k, v in d['notes'].items():
            notes[k] = notes.get(k, 0) + v
        for k, (p, f, reps) in d['groups'].items():
            g = groups.setdefault(k, [0, 0, []])
            g[0] += p
            g[1] += f
            g[2] += reps
    passed = failed = checks = bad = 0
    for k in sorted(groups):
        p, f, reps = groups[k]
        checks += p + f
        bad += f
        if f:
            failed += 1
            print('FAIL differential %s: %d of %d disagree' % (k, f, p + f))
            for rep in reps[:3]:
                print('    ' + rep)
        else:
            passed += 1
    print('differential: %d cases (%s) through the Python package with backends %s; %d checks made, '
          '%d disagreements, in %d of %d check groups' % (
              cases, ', '.join('%s %d' % kv for kv in sorted(notes.items())), '+'.join(sorted(set(impls))),
              checks, bad, failed, len(groups)))
    print('%d passed, %d failed' % (passed, failed))
    return failed == 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--gen')
    ap.add_argument('--classes')
    ap.add_argument('--php')
    ap.add_argument('--so')
    ap.add_argument('--seed', default='korvel')
    ap.add_argument('--count', type=int, default=1500)
    ap.add_argument('--shard', type=int, default=0)
    ap.add_argument('--shards', type=int, default=1)
    ap.add_argument('--out')
    ap.add_argument('--aggregate', nargs='*')
    args = ap.parse_args()
    if args.aggregate is not None:
        sys.exit(0 if aggregate(args.aggregate) else 1)
    shard_main(args)


if __name__ == '__main__':
    main()
