#!/usr/bin/env python3
"""Differential test of korvel's JSON mapping against protobuf's Python package (json_format).

  diff.py gen COUNT SEED CASES     writes COUNT random jsondiff.All messages: their bytes and protobuf's
                                   JSON of them under each option set
  diff.py check CASES KORVEL       compares korvel's answers (worker.php) with protobuf's: korvel's JSON
                                   and protobuf's as parsed JSON, korvel's JSON read by protobuf, and
                                   protobuf's JSON read by korvel, each back to the same message.
Prints one FAIL line per mismatch and ends with "N passed, M failed".
"""
import json
import math
import random
import struct
import sys

from google.protobuf import json_format
from google.protobuf import duration_pb2, struct_pb2, timestamp_pb2

import jsondiff_pb2 as pb

# Option sets: korvel flags (KorvelJson constants) and protobuf's MessageToJson arguments.
OPTIONS = {
    'plain': (0, {}),
    'names': (1, {'preserving_proto_field_name': True}),
    'ints': (2, {'use_integers_for_enums': True}),
    'defaults': (4, {'including_default_value_fields': True}),
}

INT32 = [0, 1, -1, 2**31 - 1, -2**31, 127, 128, 300]
INT64 = INT32 + [2**63 - 1, -2**63, 2**53 + 1, -(2**53 + 1), 2**32]
UINT32 = [0, 1, 2**32 - 1, 2**31]
UINT64 = UINT32 + [2**64 - 1, 2**63, 2**53 + 1]
DOUBLES = [0.0, -0.0, 0.1, -1.5, 1e25, 1e-7, 5e-324, 1.7976931348623157e308, float('inf'), float('-inf'),
           float('nan'), 123456789.0, 2.0**53]
FLOATS = [0.0, -0.0, 0.1, 1.1, -2.5, 3.4028234663852886e38, 1e-45, 1e-7, float('inf'), float('nan'), 16777217.0]
TEXT = ['', 'a', 'é', '€', '😀', 'q"uote', 'back\\slash', 'line\nfeed', 'tab\t', '\x01\x1f', '\u2028', '/', '<>&']


def f32(x):
    return struct.unpack('<f', struct.pack('<f', x))[0]


def pick(r, edge, lo, hi):
    return r.choice(edge) if r.random() < 0.5 else r.randint(lo, hi)


def rand_double(r):
    return r.choice(DOUBLES) if r.random() < 0.5 else r.uniform(-1e6, 1e6) * 10 ** r.randint(-30, 30)


def rand_float(r):
    return f32(r.choice(FLOATS) if r.random() < 0.5 else r.uniform(-1e4, 1e4) * 10 ** r.randint(-10, 10))


def rand_text(r):
    if r.random() < 0.5:
        return r.choice(TEXT)
    alphabet = 'abcxyz _-"\\\n\té€😀\x00\x7f中'
    return ''.join(r.choice(alphabet) for _ in range(r.randint(0, 12)))


def rand_bytes(r):
    return bytes(r.randint(0, 255) for _ in range(r.randint(0, 10)))


def rand_enum(r):
    return r.choice([0, 1, 2, -3, 7])


def rand_inner(r, depth=0):
    m = pb.Inner()
    if r.random() < 0.6:
        m.id = pick(r, INT32, -2**31, 2**31 - 1)
    if r.random() < 0.5:
        m.label = rand_text(r)
    for _ in range(r.randint(0, 3)):
        m.colors.append(rand_enum(r))
    if depth < 3 and r.random() < 0.3:
        m.child.CopyFrom(rand_inner(r, depth + 1))
    return m


def rand_json_value(r, depth=0):
    kind = r.randint(0, 5 if depth < 3 else 3)
    if kind == 0:
        return None
    if kind == 1:
        return r.random() < 0.5
    if kind == 2:
        return r.choice([0.0, 1.0, -2.5, 1e20, 0.1, 123.0, -1e-9])
    if kind == 3:
        return rand_text(r)
    if kind == 4:
        return [rand_json_value(r, depth + 1) for _ in range(r.randint(0, 3))]
    return {rand_text(r): rand_json_value(r, depth + 1) for _ in range(r.randint(0, 3))}


def rand_path(r):
    seg = lambda: '_'.join(''.join(r.choice('abcxyz') for _ in range(r.randint(1, 4))) for _ in range(r.randint(1, 2)))
    return '.'.join(seg() for _ in range(r.randint(1, 3)))


def rand_all(r):
    m = pb.All()
    p = 0.5
    if r.random() < p: m.f_double = rand_double(r)
    if r.random() < p: m.f_float = rand_float(r)
    if r.random() < p: m.f_int64 = pick(r, INT64, -2**63, 2**63 - 1)
    if r.random() < p: m.f_uint64 = pick(r, UINT64, 0, 2**64 - 1)
    if r.random() < p: m.f_int32 = pick(r, INT32, -2**31, 2**31 - 1)
    if r.random() < p: m.f_fixed64 = pick(r, UINT64, 0, 2**64 - 1)
    if r.random() < p: m.f_fixed32 = pick(r, UINT32, 0, 2**32 - 1)
    if r.random() < p: m.f_bool = r.random() < 0.5
    if r.random() < p: m.f_string = rand_text(r)
    if r.random() < p: m.f_bytes = rand_bytes(r)
    if r.random() < p: m.f_uint32 = pick(r, UINT32, 0, 2**32 - 1)
    if r.random() < p: m.f_enum = rand_enum(r)
    if r.random() < p: m.f_sfixed32 = pick(r, INT32, -2**31, 2**31 - 1)
    if r.random() < p: m.f_sfixed64 = pick(r, INT64, -2**63, 2**63 - 1)
    if r.random() < p: m.f_sint32 = pick(r, INT32, -2**31, 2**31 - 1)
    if r.random() < p: m.f_sint64 = pick(r, INT64, -2**63, 2**63 - 1)
    if r.random() < 0.3: m.f_inner.CopyFrom(rand_inner(r))
    if r.random() < 0.3: m.o_int32 = r.choice([0, 5])
    if r.random() < 0.3: m.o_string = r.choice(['', 'x'])
    n = lambda: r.randint(0, 3) if r.random() < 0.5 else 0
    m.r_double.extend(rand_double(r) for _ in range(n()))
    m.r_float.extend(rand_float(r) for _ in range(n()))
    m.r_int64.extend(pick(r, INT64, -2**63, 2**63 - 1) for _ in range(n()))
    m.r_uint64.extend(pick(r, UINT64, 0, 2**64 - 1) for _ in range(n()))
    m.r_int32.extend(pick(r, INT32, -2**31, 2**31 - 1) for _ in range(n()))
    m.r_bool.extend(r.random() < 0.5 for _ in range(n()))
    m.r_string.extend(rand_text(r) for _ in range(n()))
    m.r_bytes.extend(rand_bytes(r) for _ in range(n()))
    m.r_enum.extend(rand_enum(r) for _ in range(n()))
    for _ in range(n()):
        m.r_inner.add().CopyFrom(rand_inner(r))
    m.r_sint64.extend(pick(r, INT64, -2**63, 2**63 - 1) for _ in range(n()))
    for _ in range(n()):
        m.m_string[rand_text(r)] = rand_text(r)
    for _ in range(n()):
        m.m_inner[pick(r, INT32, -2**31, 2**31 - 1)].CopyFrom(rand_inner(r))
    for _ in range(n()):
        m.m_enum[pick(r, INT64, -2**63, 2**63 - 1)] = rand_enum(r)
    for _ in range(n()):
        m.m_bool[r.random() < 0.5] = rand_double(r)
    for _ in range(n()):
        m.m_uint64[pick(r, UINT64, 0, 2**64 - 1)] = rand_bytes(r)
    for _ in range(n()):
        m.m_sint32[pick(r, INT32, -2**31, 2**31 - 1)] = pick(r, INT64, -2**63, 2**63 - 1)
    c = r.randint(0, 4)
    if c == 1: m.c_string = rand_text(r)
    if c == 2: m.c_int64 = pick(r, INT64, -2**63, 2**63 - 1)
    if c == 3: m.c_inner.CopyFrom(rand_inner(r))
    if c == 4: m.c_enum = rand_enum(r)
    q = 0.3
    if r.random() < q:
        m.w_timestamp.seconds = r.randint(-62135596800, 253402300799)
        m.w_timestamp.nanos = r.choice([0, 1, 999999999, 500000000, 123000, r.randint(0, 999999999)])
    if r.random() < q:
        s = r.randint(-315576000000, 315576000000)
        nanos = r.randint(0, 999999999)
        m.w_duration.seconds = s
        m.w_duration.nanos = -nanos if s < 0 else nanos
    if r.random() < q:
        m.w_mask.paths.extend(rand_path(r) for _ in range(r.randint(0, 3)))
    if r.random() < q:
        m.w_struct.update({rand_text(r): rand_json_value(r) for _ in range(r.randint(0, 3))})
    if r.random() < q:
        v = rand_json_value(r)
        if v is None:
            m.w_value.null_value = 0
        else:
            json_format.ParseDict(v, m.w_value)
    if r.random() < q:
        m.w_list.extend([rand_json_value(r) for _ in range(r.randint(0, 3))])
    if r.random() < q:
        if r.random() < 0.5:
            m.w_any.Pack(rand_inner(r))
        else:
            m.w_any.Pack(duration_pb2.Duration(seconds=r.randint(-100, 100)))
    if r.random() < q: m.w_int64.value = pick(r, INT64, -2**63, 2**63 - 1)
    if r.random() < q: m.w_uint32.value = pick(r, UINT32, 0, 2**32 - 1)
    if r.random() < q: m.w_double.value = rand_double(r)
    if r.random() < q: m.w_float.value = rand_float(r)
    if r.random() < q: m.w_bool.value = r.random() < 0.5
    if r.random() < q: m.w_string.value = rand_text(r)
    if r.random() < q: m.w_bytes.value = rand_bytes(r)
    for _ in range(n()):
        t = m.r_timestamp.add()
        t.seconds = r.randint(-62135596800, 253402300799)
        t.nanos = r.choice([0, 1000, 999999999])
    for _ in range(n()):
        json_format.ParseDict(rand_json_value(r), m.m_value[rand_text(r)])
    return m


def to_json(m, args):
    return json_format.MessageToJson(m, indent=None, **args)


def gen(count, seed, path):
    r = random.Random(seed)
    with open(path, 'w') as out:
        for i in range(count):
            m = rand_all(r)
            case = {'bin': m.SerializeToString().hex(), 'py': {}}
            for name, (_, args) in OPTIONS.items():
                try:
                    case['py'][name] = to_json(m, args)
                except Exception as e:  # protobuf refuses to print it (e.g. a Value holding NaN)
                    case['py'][name] = None
            out.write(json.dumps(case) + '\n')


def same(a, b):
    """Parsed JSON equality in which NaN equals NaN and 1 equals 1.0."""
    if isinstance(a, float) and isinstance(b, float) and math.isnan(a) and math.isnan(b):
        return True
    if isinstance(a, dict) and isinstance(b, dict):
        return a.keys() == b.keys() and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and a != b:
        # Float fields: protobuf prints at least six digits (1.4013e-45), korvel the fewest (1e-45); both
        # read back to the same float.
        try:
            return f32(a) == f32(b)
        except OverflowError:
            return False
    return a == b


def differing(a, b):
    """The names of the top-level fields in which two messages differ."""
    names = [f.name for f in a.DESCRIPTOR.fields
             if getattr(a, f.name) != getattr(b, f.name) or
             (f.message_type is None and f.label != f.LABEL_REPEATED and str(getattr(a, f.name)) != str(getattr(b, f.name)))]
    return ', '.join(names) or '(same fields)'


def encoded(m):
    # Bytes, not ==: a NaN field makes a message unequal to itself. The bytes inside an Any are compared
    # as the message they hold (korvel's binary writer has its own differences, listed in the README).
    m2 = pb.All()
    m2.CopyFrom(m)
    if m2.HasField('w_any'):
        inner = pb.Inner() if m2.w_any.type_url.endswith('jsondiff.Inner') else duration_pb2.Duration()
        m2.w_any.Unpack(inner)
        m2.w_any.value = inner.SerializeToString(deterministic=True)
    return m2.SerializeToString(deterministic=True)


def own_json_reads_back(text):
    """protobuf's Python package refuses some of its own JSON (the largest float: "Float value too large");
    such cases are not held against korvel."""
    try:
        json_format.Parse(text, pb.All())
        return True
    except Exception:
        return False


def check(cases_path, korvel_path):
    passed = failed = 0

    def result(ok, what):
        nonlocal passed, failed
        if ok:
            passed += 1
        else:
            failed += 1
            print('FAIL: ' + what)

    with open(cases_path) as cf, open(korvel_path) as kf:
        for i, (cl, kl) in enumerate(zip(cf, kf)):
            case = json.loads(cl)
            k = json.loads(kl)
            original = pb.All.FromString(bytes.fromhex(case['bin']))
            for name in OPTIONS:
                py_text = case['py'][name]
                k_text = k['json'].get(name)
                if py_text is None:
                    result(k_text is None, f'case {i} {name}: protobuf refuses to print it, korvel printed {k_text}')
                    continue
                if k_text is None:
                    result(False, f'case {i} {name}: korvel refused: {k["errors"].get(name)}\n  protobuf: {py_text}')
                    continue
                ok = same(json.loads(k_text), json.loads(py_text))
                result(ok, f'case {i} {name}: JSON differs\n  korvel:   {k_text}\n  protobuf: {py_text}')
                if name in ('plain', 'names', 'ints') and own_json_reads_back(py_text):
                    try:
                        back = json_format.Parse(k_text, pb.All())
                        ok = encoded(back) == encoded(original)
                        why = f'differs in {differing(back, original)}'
                    except Exception as e:
                        ok = False
                        why = f'refused: {e}'
                    result(ok, f'case {i} {name}: protobuf reading korvel\'s JSON: {why}\n  korvel: {k_text}')
            if case['py']['plain'] is not None:
                if k.get('parsed') is None:
                    result(False, f'case {i}: korvel refused protobuf\'s JSON: {k.get("parse_error")}\n  {case["py"]["plain"]}')
                else:
                    back = pb.All.FromString(bytes.fromhex(k['parsed']))
                    result(encoded(back) == encoded(original),
                           f'case {i}: korvel reading protobuf\'s JSON differs in {differing(back, original)}\n  from {case["py"]["plain"]}')
    print(f'{passed} passed, {failed} failed')
    return failed == 0


if __name__ == '__main__':
    if sys.argv[1] == 'gen':
        gen(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4])
    else:
        sys.exit(0 if check(sys.argv[2], sys.argv[3]) else 1)
