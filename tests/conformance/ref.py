"""The reference side: the protoc-generated modules, reference messages built from plain values,
and a canonical form of reference messages for comparison."""

import importlib
import math
import sys

import wire
from schema import MESSAGES, EXTENSIONS, ENUMS

_mods = {}


def load(gen_dir):
    if gen_dir not in sys.path:
        sys.path.insert(0, gen_dir)
    _mods['proto2'] = importlib.import_module('korvelconf2_pb2')
    _mods['proto3'] = importlib.import_module('korvelconf3_pb2')


def implementation():
    from google.protobuf.internal import api_implementation
    return api_implementation.Type()


def msg_class(name):
    """The generated class of a schema message name ('P2All', 'P3All.MpEntry', ...)."""
    m = MESSAGES[name]
    mod = _mods[m.syntax]
    parts = name.split('.')
    cls = getattr(mod, parts[0])
    for p in parts[1:]:
        cls = getattr(cls, p)
    return cls


def new(name):
    return msg_class(name)()


def ext_handle(field):
    return _mods['proto2'].DESCRIPTOR.extensions_by_name[field.name]


def parse(name, data):
    m = new(name)
    m.ParseFromString(data)
    return m


# ----------------------------------------------------------------------------------------------
# building reference messages from plain values
#
# A plain message value is a dict {field number: value}; message fields hold (type name, dict);
# repeated fields hold lists; maps hold lists of (key, value) pairs; strings are bytes (UTF-8).

def _ref_scalar(f, v):
    if f.type == 'string':
        return v.decode('utf-8')
    if f.type in ('double', 'float'):
        return float(v)
    if f.type == 'bool':
        return bool(v)
    return v


def _closed_enum_values(f):
    """The values of a closed (proto2) enum field's type, or None for open enums and other types."""
    if f.type != 'enum':
        return None
    syntax, vals = ENUMS[f.enum]
    if syntax != 'proto2':
        return None
    return {v for _, v in vals}


def build(name, values):
    """A reference message holding `values`. Values of a closed enum field that its enum does not
    declare go where the reference keeps them when it parses them: among the unknown fields, as
    varints of the field's number."""
    m = new(name)
    msg = MESSAGES[name]
    extra = []
    for num, v in values.items():
        f = msg.by_num.get(num)
        if f is None:
            f = next(e for e in EXTENSIONS if e.num == num)
            target = m.Extensions
            fkey = ext_handle(f)
        else:
            target = None
            fkey = f.name
        declared = _closed_enum_values(f)
        if declared is not None:
            vs = v if f.repeated else [v]
            # written as korvel writes enums: sign-extended to 64 bits (ten bytes for a negative value),
            # packed for a packed field (the reference keeps an undeclared element of a packed run as it
            # was written, and sign-extends one that came alone)
            odd = [wire.varint(wire.s32(x & wire.U32) & wire.U64) for x in vs if x not in declared]
            if odd and f.is_packed(msg.syntax if not f.ext else 'proto2'):
                run = b''.join(odd)
                extra.append(wire.key(num, 2) + wire.varint(len(run)) + run)
            else:
                extra += [wire.key(num, 0) + x for x in odd]
            if f.repeated:
                v = [x for x in v if x in declared]
                if not v:
                    continue
            elif v not in declared:
                continue
        _set(m, target, fkey, f, v)
    if extra:
        data = m.SerializePartialToString() + b''.join(extra)
        m = new(name)
        m.ParseFromString(data)
    return m


def _set(m, target, fkey, f, v):
    def get():
        return target[fkey] if target is not None else getattr(m, fkey)

    if f.mapkv:
        mp = get()
        for k, x in v:
            mp[k] = _ref_scalar(MESSAGES[f.msg].by_num[2], x)
        return
    if f.type in ('message', 'group'):
        if f.repeated:
            cont = get()
            for tname, sub in v:
                cont.add().CopyFrom(build(tname, sub))
        else:
            tname, sub = v
            get().CopyFrom(build(tname, sub))
            if not sub:
                get().SetInParent()
        return
    if f.repeated:
        get().extend([_ref_scalar(f, x) for x in v])
        return
    if target is not None:
        target[fkey] = _ref_scalar(f, v)
    else:
        setattr(m, fkey, _ref_scalar(f, v))


# ----------------------------------------------------------------------------------------------
# canonical form

def _cval(fd, v):
    if fd.type == fd.TYPE_MESSAGE or fd.type == fd.TYPE_GROUP:
        return canon(v)
    if fd.type in (fd.TYPE_DOUBLE, fd.TYPE_FLOAT):
        if math.isnan(v):
            # the pure-Python parser reads every NaN as the positive one; the C++ one keeps the sign
            return ('nan', wire.sign_bit(v) if implementation() != 'python' else None)
        return ('f', wire.f64_bits(v))
    if fd.type == fd.TYPE_STRING:
        return v.encode('utf-8', 'surrogatepass')
    return v


def canon(msg):
    """{field number: value} over the fields the message holds (ListFields), plus unknown fields
    under the key 'unknown'. Floats become bit patterns (NaNs by sign only), strings bytes, maps
    sorted (key, value) lists."""
    out = {}
    for fd, v in msg.ListFields():
        if fd.label == fd.LABEL_REPEATED:
            if fd.message_type is not None and fd.message_type.GetOptions().map_entry:
                vf = fd.message_type.fields_by_name['value']
                out[fd.number] = sorted((k, _cval(vf, x)) for k, x in v.items())
            else:
                out[fd.number] = [_cval(fd, x) for x in v]
        else:
            out[fd.number] = _cval(fd, v)
    unk = msg.UnknownFields()
    if len(unk):
        # by field number; the values of one number keep their order
        name = msg.DESCRIPTOR.full_name.split('.', 1)[1]
        out['unknown'] = _unknown_sorted(name, ((u.field_number, u.wire_type, u.data) for u in unk))
    return out


def _unknown_sorted(name, entries):
    """Unknown fields by number (the values of one number in their order). The undeclared value of a
    closed enum field is given as its 32-bit value: the reference implementations keep it as written,
    or sign-extend it, depending on the parser and on whether it came packed."""
    out = []
    for num, wt, data in entries:
        f = _type_of(name, num)
        if f is not None and f.type == 'enum' and wt == 0:
            data = wire.s32(data)
        out.append((num, wt, data))
    return sorted(out, key=lambda u: u[0])


def _type_of(msgname, num):
    msg = MESSAGES[msgname]
    f = msg.by_num.get(num)
    if f is None:
        f = next((e for e in EXTENSIONS if e.num == num), None)
    return f


def adjust(kc, c, classes):
    """What survives a decode and re-encode through korvel class kc, by korvel's rules: groups are
    skipped whole by the decoder (also where unknown fields are kept); fields the class does not know
    survive only when it keeps unknown fields, and then byte for byte."""
    out = {}
    known = {f.num: f for f in kc.schemes()}
    for num, v in c.items():
        if num == 'unknown':
            if kc.unknown:
                out[num] = v
            continue
        f = known.get(num)
        if f is None:
            rf = _type_of(kc.msg.name, num)
            if rf is not None and rf.type == 'group':
                continue
            if kc.unknown:
                out[num] = v
            continue
        if f.type == 'message' and not f.mapkv:
            sub = classes[kc.field_class(f)]
            v = [adjust(sub, x, classes) for x in v] if f.repeated else adjust(sub, v, classes)
        out[num] = v
    return out


# ----------------------------------------------------------------------------------------------
# the C++ library (refcpp.cc, built by run.sh with the classes of protoc --cpp_out)

class CppRef:
    """A long-lived refcpp process. canon() gives the form that canon() above gives for the Python
    reference; reserialize() the C++ library's own serialization of the parsed message."""

    def __init__(self, binary):
        import subprocess
        self.p = subprocess.Popen([binary], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def _call(self, op, name, data):
        import struct
        req = op + ('korvelconf.' + name).encode() + b'\0' + data
        self.p.stdin.write(struct.pack('>I', len(req)) + req)
        self.p.stdin.flush()
        hdr = self.p.stdout.read(4)
        if len(hdr) < 4:
            raise RuntimeError('the C++ reference ended (exit %s)' % self.p.poll())
        body = self.p.stdout.read(struct.unpack('>I', hdr)[0])
        if body[:1] != b'1':
            raise ValueError(body[1:].decode('utf-8', 'replace'))
        return body[1:]

    def canon(self, name, data):
        """Raises ValueError when the C++ library does not parse the bytes."""
        import json
        return _from_json(json.loads(self._call(b'c', name, data)), name)

    def reserialize(self, name, data):
        return self._call(b's', name, data)

    def stop(self):
        if self.p.poll() is None:
            self.p.stdin.close()
            self.p.wait()


def _jval(v):
    if isinstance(v, dict):
        if 'h' in v:
            return bytes.fromhex(v['h'])
        if 'f' in v:
            return ('f', int(v['f']))
        if 'nan' in v:
            return ('nan', v['nan'] if implementation() != 'python' else None)
        return _jmsg(v)
    if isinstance(v, str):
        return int(v)
    if isinstance(v, list):
        return [_jval(x) for x in v]
    return v


def _junknown(v):
    if isinstance(v, dict):
        return bytes.fromhex(v['h']) if 'h' in v else [tuple(_junknown_entry(e)) for e in v['g']]
    return int(v)


def _junknown_entry(e):
    return (e[0], e[1], _junknown(e[2]))


def _jmsg(d):
    out = {}
    for k, v in d.items():
        if k == 'unknown':
            out[k] = sorted((_junknown_entry(e) for e in v), key=lambda u: u[0])
        else:
            out[int(k)] = _jval(v)
    return out


def _from_json(d, name):
    """The JSON form of refcpp as canon() has it; map fields become sorted (key, value) lists."""
    out = _jmsg(d)
    return _maps_sorted(out, name)


NEG_ZERO = ('f', 1 << 63)


def _maps_sorted(c, name):
    msg = MESSAGES[name]
    for num, v in list(c.items()):
        if num == 'unknown':
            c[num] = _unknown_sorted(name, v)
            continue
        f = msg.by_num.get(num) or next((e for e in EXTENSIONS if e.num == num), None)
        if f is None:
            continue
        if (f.label == 'imp' and f.type in ('float', 'double') and v == NEG_ZERO
                and implementation() == 'python'):
            # the pure-Python library holds -0.0 in a proto3 field without presence as unset (it
            # neither lists nor writes it); the C++ library holds it as set
            del c[num]
        elif f.mapkv:
            c[num] = sorted((k, x) for k, x in v)
        elif f.type in ('message', 'group'):
            c[num] = [_maps_sorted(x, f.msg) for x in v] if f.repeated else _maps_sorted(v, f.msg)
    return c
