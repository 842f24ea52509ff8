"""Round-trip cases: messages built with the reference classes. Each case travels reference -> korvel
(decode, compare), korvel -> reference (re-encode), and korvel-built -> reference (setters, encode).

Float values are ones whose six-decimal text reads back to the same float, and doubles are compared
with precision=17 (see run.sh): korvel hands decoded numbers over as text.
"""

INT64_MIN = -(1 << 63)
INT64_MAX = (1 << 63) - 1
UINT64_MAX = (1 << 64) - 1
INT32_MIN = -(1 << 31)
INT32_MAX = (1 << 31) - 1
UINT32_MAX = (1 << 32) - 1

FLOATS = [1.5, -2.25, 0.1, 1000000.0, 3.4028234663852886e38, 0.001, -0.5]
DOUBLES = [0.1, -1.5e-300, 1e300, 2.5, -0.0001, 123456789.123456789, 5e-324]


def setf(msg, name, value):
    setattr(msg, name, value)


def fill_scalars(msg, enum_values, proto3=False):
    setf(msg, 'f_double', 0.1)
    setf(msg, 'f_float', 1.5)
    setf(msg, 'f_int64', INT64_MIN)
    setf(msg, 'f_uint64', UINT64_MAX)
    setf(msg, 'f_int32', -1)
    setf(msg, 'f_fixed64', UINT64_MAX - 1)
    setf(msg, 'f_fixed32', UINT32_MAX)
    setf(msg, 'f_bool', True)
    setf(msg, 'f_string', 'h\u00e9llo \u65e5\u672c \U0001f600')
    setf(msg, 'f_bytes', b'\x00\xff\x01binary\x7f')
    setf(msg, 'f_uint32', UINT32_MAX)
    setf(msg, 'f_enum', enum_values[-1])
    setf(msg, 'f_sfixed32', INT32_MIN)
    setf(msg, 'f_sfixed64', INT64_MIN)
    setf(msg, 'f_sint32', INT32_MIN)
    setf(msg, 'f_sint64', INT64_MAX)


def fill_repeated(msg, prefix, enum_values, with_strings=True):
    getattr(msg, prefix + '_double').extend(DOUBLES)
    getattr(msg, prefix + '_float').extend(FLOATS)
    getattr(msg, prefix + '_int64').extend([0, 1, -1, INT64_MIN, INT64_MAX])
    getattr(msg, prefix + '_uint64').extend([0, 1, UINT64_MAX, 1 << 63])
    getattr(msg, prefix + '_int32').extend([0, 150, -1, INT32_MIN, INT32_MAX])
    getattr(msg, prefix + '_fixed64').extend([0, UINT64_MAX, 12345])
    getattr(msg, prefix + '_fixed32').extend([0, UINT32_MAX, 7])
    getattr(msg, prefix + '_bool').extend([True, False, True])
    getattr(msg, prefix + '_uint32').extend([0, UINT32_MAX, 300])
    getattr(msg, prefix + '_enum').extend(enum_values)
    getattr(msg, prefix + '_sfixed32').extend([INT32_MIN, -1, INT32_MAX])
    getattr(msg, prefix + '_sfixed64').extend([INT64_MIN, -1, INT64_MAX])
    getattr(msg, prefix + '_sint32').extend([INT32_MIN, -1, 0, 1, INT32_MAX])
    getattr(msg, prefix + '_sint64').extend([INT64_MIN, -1, 0, 1, INT64_MAX])
    if with_strings:
        getattr(msg, prefix + '_string').extend(['', 'a', '\u00fc\u00f1\u00ee'])
        getattr(msg, prefix + '_bytes').extend([b'', b'\x00', b'\xde\xad\xbe\xef'])


def build(mods):
    cases = []
    s2 = mods['scalars2_pb2']
    s3 = mods['scalars3_pb2']
    nested = mods['nested_pb2']
    maps = mods['maps_pb2']
    oneof = mods['oneof_pb2']
    ext = mods['extensions_pb2']
    kw = mods['keywords_pb2']
    top = mods['toplevel_pb2']
    ns = mods['options_ns_pb2']
    var = mods['variants_pb2']

    # proto2 scalars
    m = s2.AllTypes()
    fill_scalars(m, [0, 1, 2, -5])
    cases.append(('proto2 singular scalars', m))
    m = s2.AllTypes()
    fill_repeated(m, 'r', [0, 1, 2, -5])
    cases.append(('proto2 repeated scalars, unpacked', m))
    m = s2.AllTypes()
    fill_repeated(m, 'p', [0, 1, 2, -5], with_strings=False)
    cases.append(('proto2 repeated scalars, packed', m))
    m = s2.AllTypes()
    m.f_int32 = 0
    m.f_string = ''
    m.f_bool = False
    m.f_double = 0.0
    cases.append(('proto2 zero values are present', m))
    cases.append(('proto2 empty message', s2.AllTypes()))

    m = s2.Defaults()
    cases.append(('proto2 defaults when unset', m))
    m = s2.Defaults()
    m.d_int32 = 7
    m.d_string = 'other'
    m.d_enum = s2.COLOR_RED
    # An empty bytes value is never written by korvel (a singular field), so a proto2 reader sees the
    # default again; the override is therefore a non-empty value.
    m.d_bytes = b'\x02'
    m.no_default = 3
    cases.append(('proto2 defaults overridden', m))

    m = s2.Required()
    m.id = 1
    m.name = 'required'
    cases.append(('proto2 required fields', m))

    # proto3 scalars
    m = s3.AllTypes()
    fill_scalars(m, [0, 1, 2], proto3=True)
    cases.append(('proto3 singular scalars', m))
    m = s3.AllTypes()
    fill_repeated(m, 'r', [0, 1, 2])
    cases.append(('proto3 repeated scalars, packed by default', m))
    m = s3.AllTypes()
    m.u_int32.extend([1, -1, 300])
    m.u_enum.extend([2, 0, 1])
    m.u_double.extend([0.5, -2.0])
    cases.append(('proto3 repeated scalars, packed = false', m))
    m = s3.AllTypes()
    m.o_int32 = 0
    m.o_string = ''
    m.o_enum = 0
    cases.append(('proto3 optional fields set to zero', m))
    m = s3.AllTypes()
    m.f_int32 = 5
    m.o_string = 'present'
    cases.append(('proto3 a few fields', m))

    # nesting
    m = nested.Outer()
    m.name = 'root'
    m.kind = nested.Outer.KIND_B
    m.kinds.extend([1, 2, 2])
    m.inner.value = 10
    m.inner.deep.label = 'deep'
    m.inner.deep.level = nested.Outer.Inner.HIGH
    d = m.inner.deeps.add()
    d.label = 'first'
    m.inner.deeps.add()
    i2 = m.inners.add()
    i2.value = -3
    m.inners.add()
    m.child.name = 'child'
    m.child.child.name = 'grandchild'
    m.child.child.inner.value = 1
    m.shortcut.label = 'short'
    cases.append(('nested messages and enums', m))
    m = nested.Outer()
    m.inner.SetInParent()
    m.child.SetInParent()
    cases.append(('nested empty messages are present', m))
    m = nested.User()
    m.inner.value = 4
    m.level = nested.Outer.Inner.LOW
    m.deeps.add().label = 'x'
    cases.append(('nested types used from another message', m))
    m = nested.Outer_Inner()
    m.flat = 99
    cases.append(('type named like a nested path', m))
    m = nested.Outer()
    cur = m
    for i in range(30):
        cur.name = 'level %d' % i
        cur = cur.child
    cases.append(('recursion 30 levels deep', m))

    # maps
    m = maps.Maps()
    m.string_string['a'] = 'x'
    m.string_string[''] = 'empty key'
    m.string_string['\u00e9'] = ''
    m.int32_int64[-1] = INT64_MIN
    m.int32_int64[INT32_MAX] = 1
    m.int64_string[INT64_MAX] = 'max'
    m.uint32_bytes[UINT32_MAX] = b'\x00\x01'
    m.uint64_double[UINT64_MAX] = 2.5
    m.sint32_float[-7] = -0.5
    m.sint64_bool[INT64_MIN] = True
    m.sint64_bool[0] = False
    m.fixed32_fixed64[1] = UINT64_MAX
    m.sfixed32_sfixed64[-2] = -3
    m.bool_tone[True] = maps.TONE_LOUD
    m.bool_tone[False] = maps.TONE_NONE
    m.string_value['v'].text = 'value'
    m.string_value['v'].number = 42
    m.string_value['empty'].SetInParent()
    m.recursive[1].string_string['inner'] = 'map'
    cases.append(('maps of every key type', m))
    cases.append(('maps empty', maps.Maps()))

    # oneof
    m = oneof.Choice()
    m.title = 't'
    m.number = 0
    m.flag = False
    cases.append(('oneof members set to zero are present', m))
    m = oneof.Choice()
    m.sub.id = 5
    m.amount = -1.5
    cases.append(('oneof message member', m))
    m = oneof.Choice()
    m.raw = b'\x01'
    cases.append(('oneof bytes member', m))

    # extensions
    m = ext.Base()
    m.id = 1
    m.Extensions[ext.ext_int32] = -20
    m.Extensions[ext.ext_string] = 'extended'
    m.Extensions[ext.ext_int64s].extend([1, INT64_MIN])
    m.Extensions[ext.ext_payload].text = 'payload'
    m.Extensions[ext.ext_packed].extend([3, 270, 86942])
    m.Extensions[ext.ext_level] = ext.LEVEL_HIGH
    m.Extensions[ext.ext_far] = -1
    m.Extensions[ext.Scope.scoped_flag] = True
    p = m.Extensions[ext.Scope.scoped_payloads].add()
    p.text = 'one'
    m.Extensions[ext.Scope.scoped_payloads].add()
    cases.append(('extensions of several kinds', m))
    m = ext.Base()
    m.id = 2
    cases.append(('extendable message without extensions', m))

    # reserved words
    m = kw.Class()
    for name, value in [('class', 1), ('function', 'f'), ('this', -3), ('list', True), ('new', 'n'),
                        ('extension', 6), ('from', 7), ('all', 8), ('descriptor', 9),
                        ('unknown_field_set', 10), ('FooBar', 14), ('user_id', 15), ('_private', 16),
                        ('url', 17)]:
        setattr(m, name, value)
    getattr(m, 'object').echo = 11
    getattr(getattr(m, 'object'), 'static').SetInParent()
    setattr(getattr(getattr(m, 'object'), 'static'), 'return', 12)
    n = m.nulls.add()
    setattr(n, 'print', 'p')
    m.empty.SetInParent()
    cases.append(('reserved words as names', m))
    e = kw.Exception()
    e.fn = 2
    cases.append(('enum values named like reserved words', e))

    # global namespace, escaped names
    m = top.GlobalThing()
    m.it.error.code = -9
    cases.append(('types in the global namespace', m))

    # php_namespace and php_class_prefix
    m = ns.Thing()
    m.id = 3
    m.parts.add().name = 'a'
    m.parts.add().name = 'b'
    cases.append(('php_namespace and php_class_prefix', m))

    # plugin parameters: single_property (Flat); Wide is decoded as Keeper and Dropper by variants.php
    for cls, name in [(var.Wide, 'wide message'), (var.Flat, 'single_property message')]:
        m = cls()
        m.id = 1
        m.name = 'wide'
        m.values.extend([5, -6])
        m.child.id = 2
        m.child.child.name = 'deeper'
        m.f32 = 4000000000
        m.d = -2.5
        m.s64 = -77
        cases.append((name, m))
    return cases
