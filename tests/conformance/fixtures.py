"""The fixture table: messages covering every field type, repeated, packed, nested and unknown
fields, with the exact PHP values that korvel must give them, written out literally.

Decode rows: the reference encodes the message (or the row gives the input bytes), korvel decodes
it, and the values must be exactly those listed (fields not listed hold their initial values:
null, an empty array, or, in the single-property layout, no key). Then korvel re-encodes the
message and the reference must parse that back into the original message (or into `back`, where
korvel's rules differ from protobuf's: the row's `note` says how).

Build rows: korvel builds a message from native PHP values and encodes it; the bytes must be those
listed and the reference must parse them into `back`.
"""

import math

import model
import ref
import wire

U64 = (1 << 64) - 1
U32 = (1 << 32) - 1
F = wire.to_f32
FMAX = wire.f32_from_bits(0x7F7FFFFF)
FMIN = wire.f32_from_bits(1)
MALFORMED = ('KorvelInvalidProtocolBufferException',
             'passed variable contains malformed byte sequence. or it contains unsupported tag')
TAG_OVERLONG = ('KorvelInvalidProtocolBufferException', model.TAG_OVERLONG)
UTF8 = ('KorvelInvalidByteSequenceException', 'passed string is not valid utf8 string')


class N:
    """A nested message in an expected value."""

    def __init__(self, cls, vals=None):
        self.cls, self.vals = cls, vals or {}


class U:
    """An unknown-field set: [(number, wire type, [values as korvel lists them])]."""

    def __init__(self, entries):
        self.entries = entries


def D(title, cls, vals=None, ref_=None, hex_in=None, ref_hex=None, arr=None, enc=None, back=None,
      fail=None, note=None, validate=True):
    return dict(kind='decode', title=title, cls=cls, vals=vals or {}, ref=ref_, hex_in=hex_in,
                ref_hex=ref_hex, arr=arr, enc=enc, back=back, fail=fail, note=note, validate=validate)


def B(title, cls, recipe, mode, enc=None, back=None, fail=None, note=None, validate=True, warn=None):
    return dict(kind='build', title=title, cls=cls, recipe=recipe, mode=mode, enc=enc, back=back, fail=fail,
                note=note, validate=validate, warn=warn)


def nested(name, vals):
    return (name, vals)


def _chain_hex(levels, inner=''):
    """P2Nested: `levels` messages nested in field 3 under the top-level one, the innermost holding a = 1
    and then the bytes `inner` (hex)."""
    b = b'\x08\x01' + bytes.fromhex(inner)
    for _ in range(levels):
        b = wire.key(3, 2) + wire.varint(len(b)) + b
    return b.hex()


def _chain_vals(levels):
    v = {'a': b'1'}
    for _ in range(levels):
        v = {'child': N('P2Nested_pf', v)}
    return v


def _chain_back(levels):
    v = {1: 1}
    for _ in range(levels):
        v = {3: nested('P2Nested', v)}
    return v


def _chain_recipe(levels):
    recipe = [['a', 1]]
    for _ in range(levels):
        recipe = [['child', {'@msg': 'P2Nested_pf', 'recipe': recipe}]]
    return recipe


def _groups_hex(levels):
    return (wire.key(20, 3) * levels + wire.key(20, 4) * levels).hex()


DEPTH = ('KorvelInvalidProtocolBufferException', model.DEPTH_MSG)

ROWS = [
    # -- every field type, singular --------------------------------------------------------------
    D('every scalar type: one value each', 'P2All_pf',
      ref_={1: 0.1, 2: F(1.5), 3: -1, 4: U64, 5: 150, 6: U64, 7: U32, 8: True, 9: b'testing', 10: b'\x00\xff',
            11: U32, 12: -1, 13: -2 ** 31, 14: -2 ** 63, 15: -2, 16: -2 ** 63},
      vals={'opt_double': b'0.1', 'opt_float': b'1.5', 'opt_int64': b'-1', 'opt_uint64': b'18446744073709551615',
            'opt_int32': b'150', 'opt_fixed64': b'18446744073709551615', 'opt_fixed32': b'4294967295',
            'opt_bool': True, 'opt_string': b'testing', 'opt_bytes': b'\x00\xff', 'opt_uint32': b'4294967295',
            'opt_enum': b'-1', 'opt_sfixed32': b'-2147483648', 'opt_sfixed64': b'-9223372036854775808',
            'opt_sint32': b'-2', 'opt_sint64': b'-9223372036854775808'},
      arr={'opt_double': 0.1, 'opt_float': 1.5, 'opt_int64': -1, 'opt_uint64': b'18446744073709551615',
           'opt_int32': 150, 'opt_fixed64': b'18446744073709551615', 'opt_fixed32': 4294967295, 'opt_bool': True,
           'opt_string': b'testing', 'opt_bytes': b'\x00\xff', 'opt_uint32': 4294967295, 'opt_enum': -1,
           'opt_sfixed32': -2147483648, 'opt_sfixed64': -2 ** 63, 'opt_sint32': -2, 'opt_sint64': -2 ** 63}),
    D('int32 150 and bool from the same bytes', 'P2Nested_pf', hex_in='089601', vals={'a': b'150'}),
    D('bool true from a varint', 'P2Leaf_pf', hex_in='1801', vals={'b': True}, arr={'b': True}),
    D('bool false is stored, not left out', 'P2Leaf_pf', ref_={3: False}, ref_hex='1800', vals={'b': False},
      arr={'b': False}, enc='1800'),
    D('sint32 -2 from the byte 03', 'P2All_pf', hex_in='7803', vals={'opt_sint32': b'-2'}),
    D('ten-byte -1 in int32, int64, uint32, uint64', 'P2All_pf',
      hex_in='28ffffffffffffffffff01' '18ffffffffffffffffff01' '58ffffffffffffffffff01' '20ffffffffffffffffff01',
      vals={'opt_int32': b'-1', 'opt_int64': b'-1', 'opt_uint32': b'4294967295',
            'opt_uint64': b'18446744073709551615'}),
    D('double 0.1 from its bytes', 'P2Nested_pf', hex_in='299a9999999999b93f', vals={'d': b'0.1'}),
    D('float 1.5 from its bytes', 'P2Leaf_pf', hex_in='150000c03f', vals={'f': b'1.5'}, arr={'f': 1.5}),

    # -- number text forms that read back exactly ------------------------------------------------
    D('double texts: the shortest exact form when %.14G is not exact', 'P2All_pf',
      ref_={101: [0.1, 0.30000000000000004, 1e25, 1e-7, -0.0, 1 / 3, 100.0, 2.0 ** 53, 5e-324,
                  1.7976931348623157e308, 2.2250738585072014e-308, 123456789012345678.0, 1.5e300]},
      vals={'rep_double': [b'0.1', b'0.30000000000000004', b'1E+25', b'1E-07', b'-0', b'0.3333333333333333',
                           b'100', b'9007199254740992', b'4.9406564584125E-324', b'1.7976931348623157E+308',
                           b'2.2250738585072014E-308', b'1.2345678901234568E+17', b'1.5E+300']}),
    D('double infinities and NaN', 'P2All_pf', ref_={101: [math.inf, -math.inf, math.nan, -math.nan]},
      vals={'rep_double': [b'INF', b'-INF', b'NAN', b'-NAN']},
      arr={'rep_double': [math.inf, -math.inf, math.nan, -math.nan]}),
    D('float texts: trimmed %f, or the shortest exact %G form', 'P2All_pf',
      ref_={102: [F(1.5), 2.0, F(0.1), 100.0, F(1e-7), FMAX, FMIN, -0.0, F(0.3), 16777216.0,
                  wire.f32_from_bits(0x3F800001), F(math.pi), F(1e25), F(123456.789)]},
      vals={'rep_float': [b'1.5', b'2', b'0.1', b'100', b'1E-07', b'340282346638528859811704183484516925440',
                          b'1E-45', b'-0', b'0.3', b'16777216', b'1.0000001', b'3.1415927',
                          b'9999999562023526247432192', b'123456.789062']},
      arr={'rep_float': [1.5, 2.0, F(0.1), 100.0, F(1e-7), FMAX, FMIN, -0.0, F(0.3), 16777216.0,
                         wire.f32_from_bits(0x3F800001), F(math.pi), F(1e25), F(123456.789)]}),
    D('float infinities and NaN', 'P2All_pf', ref_={102: [math.inf, -math.inf, math.nan]},
      vals={'rep_float': [b'inf', b'-inf', b'nan']}),
    D('packed float elements take the double form of the widened float', 'P2All_pf',
      ref_={202: [F(1.5), F(0.1), F(1e-7), math.inf, math.nan, -0.0, FMAX]},
      vals={'pk_float': [b'1.5', b'0.10000000149012', b'1.0000000116861E-07', b'INF', b'NAN', b'-0',
                         b'3.4028234663853E+38']}),
    D('packed doubles', 'P2All_pf', ref_={201: [0.1, -2.5, 1e-7, 0.30000000000000004]},
      vals={'pk_double': [b'0.1', b'-2.5', b'1E-07', b'0.30000000000000004']}),

    # -- integer limits, repeated unpacked -------------------------------------------------------
    D('integer limits of every integer type', 'P2All_pf',
      ref_={105: [0, 2 ** 31 - 1, -2 ** 31, -1], 103: [2 ** 63 - 1, -2 ** 63], 111: [0, U32],
            104: [2 ** 63, U64], 115: [-1, 2 ** 31 - 1, -2 ** 31], 116: [2 ** 63 - 1, -2 ** 63],
            107: [0, U32], 106: [2 ** 63, U64], 113: [-1, -2 ** 31], 114: [2 ** 63 - 1, -2 ** 63]},
      vals={'rep_int32': [b'0', b'2147483647', b'-2147483648', b'-1'],
            'rep_int64': [b'9223372036854775807', b'-9223372036854775808'],
            'rep_uint32': [b'0', b'4294967295'], 'rep_uint64': [b'9223372036854775808', b'18446744073709551615'],
            'rep_sint32': [b'-1', b'2147483647', b'-2147483648'],
            'rep_sint64': [b'9223372036854775807', b'-9223372036854775808'],
            'rep_fixed32': [b'0', b'4294967295'], 'rep_fixed64': [b'9223372036854775808', b'18446744073709551615'],
            'rep_sfixed32': [b'-1', b'-2147483648'],
            'rep_sfixed64': [b'9223372036854775807', b'-9223372036854775808']},
      arr={'rep_int32': [0, 2147483647, -2147483648, -1], 'rep_int64': [2 ** 63 - 1, -2 ** 63],
           'rep_uint32': [0, 4294967295], 'rep_uint64': [b'9223372036854775808', b'18446744073709551615'],
           'rep_sint32': [-1, 2147483647, -2147483648], 'rep_sint64': [2 ** 63 - 1, -2 ** 63],
           'rep_fixed32': [0, 4294967295], 'rep_fixed64': [b'9223372036854775808', b'18446744073709551615'],
           'rep_sfixed32': [-1, -2147483648], 'rep_sfixed64': [2 ** 63 - 1, -2 ** 63]}),

    # -- packed runs -----------------------------------------------------------------------------
    D('packed int32 [3, 270, 300]', 'P2All_pf', ref_={205: [3, 270, 300]}, ref_hex='ea0c05038e02ac02',
      vals={'pk_int32': [b'3', b'270', b'300']}, arr={'pk_int32': [3, 270, 300]}),
    D('packed enum elements are integers, unpacked ones text', 'P2All_pf',
      ref_={212: [1, -1, 300, 2147483647], 112: [1, -1]},
      vals={'pk_enum': [1, -1, 300, 2147483647], 'rep_enum': [b'1', b'-1']},
      arr={'pk_enum': [1, -1, 300, 2147483647], 'rep_enum': [1, -1]}),
    D('packed bool, sint64, uint64, fixed32, sfixed64', 'P2All_pf',
      ref_={208: [True, False, True], 216: [-1, 1, -2 ** 63], 204: [U64, 0], 207: [U32, 1], 214: [-1]},
      vals={'pk_bool': [True, False, True], 'pk_sint64': [b'-1', b'1', b'-9223372036854775808'],
            'pk_uint64': [b'18446744073709551615', b'0'], 'pk_fixed32': [b'4294967295', b'1'],
            'pk_sfixed64': [b'-1']}),
    D('packed bool elements are read as 64-bit varints', 'P2All_pf',
      hex_in='820d1b' '8080808010' '80808080808080808001' '02' '00' 'ffffffffffffffffff01',
      vals={'pk_bool': [True, True, True, False, True]}, back={208: [True, True, True, False, True]}),
    D('packed int32 negative elements written in ten bytes by the reference', 'P2All_pf',
      ref_={205: [-1, -2 ** 31]}, vals={'pk_int32': [b'-1', b'-2147483648']}),

    # -- strings and bytes -----------------------------------------------------------------------
    D('strings: empty, "0", multi-byte, four-byte, control characters', 'P2All_pf',
      ref_={109: [b'', b'0', 'h\u00e9llo'.encode(), '\u65e5\u672c\u8a9e'.encode(), '\U0001F600'.encode(),
                  b'tab\tnl\ncr\r', b'\x00\x01\x1b[31m\x7f'], 9: b''},
      vals={'rep_string': [b'', b'0', b'h\xc3\xa9llo', b'\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e', b'\xf0\x9f\x98\x80',
                           b'tab\tnl\ncr\r', b'\x00\x01\x1b[31m\x7f'], 'opt_string': b''},
      arr={'rep_string': [b'0', b'h\xc3\xa9llo', b'\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e', b'\xf0\x9f\x98\x80',
                          b'tab\tnl\ncr\r', b'\x00\x01\x1b[31m\x7f']}),
    D('bytes with NULs; an empty singular bytes value and empty elements are written back', 'P2All_pf',
      ref_={110: [b'', b'\x00', b'0', b'\xff\x00\xfe'], 10: b''},
      vals={'rep_bytes': [b'', b'\x00', b'0', b'\xff\x00\xfe'], 'opt_bytes': b''},
      arr={'rep_bytes': [b'\x00', b'0', b'\xff\x00\xfe']}),
    D('a log line with ANSI escapes: decoded and written back', 'P2Nested_pf',
      ref_={2: b'\x1b[31merror\x1b[0m\x00'}, vals={'s': b'\x1b[31merror\x1b[0m\x00'}),
    D('the same string with the check switched off', 'P2Nested_pf', ref_={2: b'a\x01b'}, vals={'s': b'a\x01b'},
      validate=False),

    # -- nested messages -------------------------------------------------------------------------
    D('nested messages three levels deep, repeated messages', 'P2All_pf',
      ref_={17: nested('P2Nested', {1: 1, 3: nested('P2Nested', {1: 2, 2: b'x', 3: nested('P2Nested', {5: 0.5})}),
                                    8: [nested('P2Leaf', {1: 1}), nested('P2Leaf', {3: True})]}),
            117: [nested('P2Nested', {}), nested('P2Nested', {1: 3})]},
      vals={'opt_msg': N('P2Nested_pf', {'a': b'1', 'child': N('P2Nested_pf', {
          'a': b'2', 's': b'x', 'child': N('P2Nested_pf', {'d': b'0.5'})}),
          'leaf': [N('P2Leaf_pf', {'x': b'1'}), N('P2Leaf_pf', {'b': True})]}),
          'rep_msg': [N('P2Nested_pf'), N('P2Nested_pf', {'a': b'3'})]},
      arr={'opt_msg': {'a': 1, 'child': {'a': 2, 's': b'x', 'child': {'d': 0.5}}, 'leaf': [{'x': 1}, {'b': True}]},
           'rep_msg': [{}, {'a': 3}]}),
    D('a message of a type without fields decodes to an object of that type', 'P2Nested_pf', hex_in='5200' '5a00',
      vals={'nothing': N('P2Empty_pf'), 'nothings': [N('P2Empty_pf')]}),
    B('a nested message of a type with nothing to encode is written as an empty message', 'P2Nested_sp',
      [['nothing', {'@msg': 'P2Empty_sp', 'recipe': []}], ['nothings', [{'@msg': 'P2Empty_sp', 'recipe': []}]]], 'raw',
      enc='5200' '5a00', back={10: nested('P2Empty', {}), 11: [nested('P2Empty', {})]}),
    B('at the top, such a message encodes to the empty string', 'P2Empty_pf', [], 'raw', enc=''),
    D('an empty nested message is an object, written back as key and zero length', 'P2Nested_pf',
      ref_={3: nested('P2Nested', {})}, ref_hex='1a00', vals={'child': N('P2Nested_pf')}),

    # -- unknown fields --------------------------------------------------------------------------
    D('narrow type keeps the fields it does not know', 'P2All_nw',
      ref_={3: -1, 5: 150, 6: U64, 9: b'str', 12: 1, 15: -1, 102: [F(1.5), 2.0], 201: [0.1], 111: [1, 2, 3]},
      vals={'opt_int32': b'150', '_unknown': U([
          (3, 0, [b'-1']), (6, 1, [[b'\xff' * 8, b'18446744073709551615', b'-NAN']]), (9, 2, [b'str']),
          (12, 0, [b'1']), (15, 0, [b'1']),
          (102, 5, [[b'\x00\x00\xc0\x3f', b'1069547520', b'1.5'], [b'\x00\x00\x00\x40', b'1073741824', b'2']]),
          (111, 0, [b'1', b'2', b'3']), (201, 2, [b'\x9a\x99\x99\x99\x99\x99\xb9\x3f'])])},
      arr={'opt_int32': 150}),
    D('unknown fields of nested messages are kept too', 'P2All_nw',
      ref_={17: nested('P2Nested', {1: 7, 3: nested('P2Nested', {1: 8}), 6: 2})},
      vals={'opt_msg': N('P2Nested_nw', {'a': b'7', '_unknown': U([(3, 2, [b'\x08\x08']), (6, 0, [b'2'])])})}),
    D('unknown fields in the single-property layout', 'P2Nested_ns',
      ref_={1: 5, 2: b'x', 4: [1, -1]},
      vals={'s': b'x', '_unknown': U([(1, 0, [b'5']), (4, 2, [b'\x02\x01'])])}),
    D('a type that does not keep unknown fields drops them', 'P2Nested_pf', hex_in='0801900305',
      vals={'a': b'1'}, back={1: 1}, note='unknown fields are dropped unless the type keeps them'),
    D('unknown double and float values: texts that read back', 'P2Nested_nw',
      hex_in='31' '343333333333d33f' '4d' '95bfd633',
      vals={'_unknown': U([(6, 1, [[bytes.fromhex('343333333333d33f'), b'4599075939470750516',
                                     b'0.30000000000000004']]),
                           (9, 5, [[bytes.fromhex('95bfd633'), b'869711765', b'1E-07']])])}),

    # -- groups ----------------------------------------------------------------------------------
    D('a group is skipped whole: its inner fields do not overwrite the message', 'P2All_pf',
      ref_={5: 3, 18: nested('P2All.Grp', {1: 2.5, 5: 7})}, ref_hex='2803930109000000000000044028079401',
      vals={'opt_int32': b'3'}, back={5: 3}, note='groups are skipped on decoding, also by types that keep unknown fields'),
    D('a group is skipped whole by a type that keeps unknown fields', 'P2All_nw',
      ref_={5: 3, 18: nested('P2All.Grp', {1: 2.5, 5: 7})}, vals={'opt_int32': b'3'}, back={5: 3}),
    D('nested groups are matched', 'P2Nested_pf', hex_in='0805' '8b01' '9301' '0801' '9401' '1001' '8c01' '1203616263',
      vals={'a': b'5', 's': b'abc'}, back={1: 5, 2: b'abc'}),

    # -- both encodings of repeated scalars ------------------------------------------------------
    D('a packed run for a field declared unpacked, and the reverse', 'P2All_pf',
      hex_in='ca06020102' 'c80603' 'e80c05' 'ea0c020607',
      vals={'rep_int32': [b'1', b'2', b'3'], 'pk_int32': [b'5', b'6', b'7']}),
    D('packed and unpacked enum elements in one field', 'P2All_pf', hex_in='8207020102' '800703',
      vals={'rep_enum': [1, 2, b'3']}, back={112: [1, 2, 3]}),
    D('a length-delimited payload for a singular scalar is skipped', 'P2Nested_pf', hex_in='08050a020102',
      vals={'a': b'5'}, back={1: 5},
      note='the reference keeps such a payload as an unknown field; korvel skips it'),
    D('an empty packed run adds nothing', 'P2All_pf', hex_in='ea0c00' '2807', vals={'opt_int32': b'7'}),

    # -- liberties of the format -----------------------------------------------------------------
    D('over-long varints: value, tag and length', 'P2Nested_pf', hex_in='0896818080800088808080000592808000838000616263',
      vals={'a': b'5', 's': b'abc'}, back={1: 5, 2: b'abc'}),
    D('the last occurrence of a singular field wins', 'P2Nested_pf', hex_in='0801080212016112016229000000000000e03f',
      vals={'a': b'2', 's': b'b', 'd': b'0.5'}),
    D('fields out of number order', 'P2Nested_pf', hex_in='290000000000000040' '1201' '78' '0807',
      vals={'d': b'2', 's': b'x', 'a': b'7'}),
    D('consecutive occurrences of a singular message merge', 'P2Nested_pf', hex_in='1a0208011a03120178',
      vals={'child': N('P2Nested_pf', {'a': b'1', 's': b'x'})}),
    D('occurrences with another field between merge too', 'P2Nested_pf',
      hex_in='1a02080108051a03120178',
      vals={'a': b'5', 'child': N('P2Nested_pf', {'a': b'1', 's': b'x'})}),
    D('occurrences merge at every level below, other fields between', 'P2Nested_pf',
      hex_in='1a06' '1a04' '1a020801' '0805' '1a06' '1a04' '1a02' '1a00',
      vals={'a': b'5', 'child': N('P2Nested_pf', {'child': N('P2Nested_pf', {
          'child': N('P2Nested_pf', {'a': b'1', 'child': N('P2Nested_pf')})})})}),

    # -- proto3 ----------------------------------------------------------------------------------
    D('proto3: zero values absent, explicit presence kept, open enums', 'P3All_pf',
      ref_={1: 0.0, 5: 0, 12: 12345, 32: -3, 25: 0, 45: [1, -1], 52: [1, 7], 72: [1], 90: -1},
      vals={'s_enum': b'12345', 'o_enum': b'-3', 'o_int32': b'0', 'r_int32': [b'1', b'-1'], 'r_enum': [1, 7],
            'u_enum': [b'1'], 'camelCase': b'-1'},
      arr={'s_enum': 12345, 'o_enum': -3, 'o_int32': 0, 'r_int32': [1, -1], 'r_enum': [1, 7], 'u_enum': [1],
           'camelCase': -1}),
    D('proto3 map entries are messages', 'P3All_pf', ref_={19: [(5, b'five')]},
      vals={'mp': [N('P3All_MpEntry_pf', {'key': b'5', 'value': b'five'})]}),
    D('proto3 oneof', 'P3All_pf', ref_={82: nested('P3Nested', {1: 4})}, vals={'c_msg': N('P3Nested_pf', {'a': b'4'})}),
    D('two members of one oneof: the one read last stays', 'P3All_sp', hex_in='8a05026162' '800505',
      vals={'c_str': None, 'c_int': b'5'}, enc='800505', back={80: 5}),
    D('a oneof message member, another member, the message member again: it starts afresh', 'P3All_pf',
      hex_in='92050208048a050161' '920503120178', vals={'c_msg': N('P3Nested_pf', {'s': b'x'})}),

    # -- extensions and layouts ------------------------------------------------------------------
    D('extensions of every kind', 'P2Ext_pf',
      ref_={1: 7, 100: -5, 102: b'ext', 106: nested('P2Leaf', {1: 9}), 107: [1, 2], 108: [-1], 109: 1,
            110: U64, 113: [nested('P2Leaf', {3: True})]},
      vals={'id': b'7', 'e_int32': b'-5', 'e_string': b'ext', 'e_msg': N('P2Leaf_pf', {'x': b'9'}),
            'e_rep_fixed32': [b'1', b'2'], 'e_pk_int64': [b'-1'], 'e_enum': b'1',
            'e_uint64': b'18446744073709551615', 'e_rep_msg': [N('P2Leaf_pf', {'b': True})]},
      arr={'id': 7, 'e_int32': -5, 'e_string': b'ext', 'e_msg': {'x': 9}, 'e_rep_fixed32': [1, 2],
           'e_pk_int64': [-1], 'e_enum': 1, 'e_uint64': b'18446744073709551615', 'e_rep_msg': [{'b': True}]}),
    D('extensions in the single-property layout', 'P2Ext_sp', ref_={1: 7, 100: -5, 108: [-1, 2]},
      vals={'id': b'7', 'e_int32': b'-5', 'e_pk_int64': [b'-1', b'2']}),
    D('extensions the narrow type does not register stay unknown', 'P2Ext_nw',
      ref_={1: 7, 100: -5, 101: -1, 103: b'\x00'},
      vals={'id': b'7', 'e_int32': b'-5', '_unknown': U([(101, 0, [b'1']), (103, 2, [b'\x00'])])}),
    D('single-property layout holds only the fields that came', 'P2Nested_sp', ref_={1: 1, 2: b'x', 4: [1]},
      vals={'a': b'1', 's': b'x', 'r': [b'1']}),
    D('mixed-case names keep their spelling in toArray', 'P2All_sp', ref_={19: 1, 20: b'u'},
      vals={'foobar': b'1', 'urlname': b'u'}, arr={'fooBar': 1, 'URLName': b'u'}),
    D('large field numbers', 'P2All_pf', ref_={16383: 1, 268435456: -1, 536870911: 5},
      ref_hex='f8ff0701' '80808080080' '1' 'fdffffff0f05000000',
      vals={'two_byte_key': b'1', 'five_byte_key': b'-1', 'max_num': b'5'}),

    # -- malformed input -------------------------------------------------------------------------
    D('empty input is an empty message', 'P2Nested_pf', hex_in='', enc=''),
    D('truncated varint', 'P2Nested_pf', hex_in='0896', fail=MALFORMED),
    D('truncated tag', 'P2All_pf', hex_in='f8ff', fail=MALFORMED),
    D('length beyond the input', 'P2Nested_pf', hex_in='120561', fail=MALFORMED),
    D('fixed64 value cut short', 'P2Nested_pf', hex_in='29000000', fail=MALFORMED),
    D('field number 0', 'P2Nested_pf', hex_in='0001', fail=MALFORMED),
    D('wire type 6', 'P2Nested_pf', hex_in='0e01', fail=MALFORMED),
    D('wire type 7', 'P2Nested_pf', hex_in='0f01', fail=MALFORMED),
    D('a value varint longer than ten bytes', 'P2Nested_pf', hex_in='08ffffffffffffffffffff01', fail=MALFORMED),
    D('an end-group tag without its start', 'P2Nested_pf', hex_in='08010c', fail=MALFORMED),
    D('an end-group tag with the number of another group', 'P2Nested_pf', hex_in='0b0801' '14', fail=MALFORMED),
    D('a tag longer than ten bytes throws its own exception', 'P2Nested_pf',
      hex_in='0801' 'ffffffffffffffffff8001', fail=TAG_OVERLONG,
      note='a tag of more than ten bytes has its own exception text, not the malformed-input one'),
    D('the same inside a group', 'P2Nested_pf', hex_in='0b' 'ffffffffffffffffff8001' '0c', fail=TAG_OVERLONG),
    D('a tag that the end of the input cuts short only fails the decode', 'P2Nested_pf', hex_in='0801' 'ffffffffff',
      fail=MALFORMED),
    D('a group still open at the end', 'P2Nested_pf', hex_in='0b0801', fail=MALFORMED),
    D('a nested message whose content is malformed', 'P2Nested_pf', hex_in='1a0208', fail=MALFORMED),
    D('a varint for a double field', 'P2Nested_pf', hex_in='2801', fail=MALFORMED,
      note='a value whose wire type the field does not take fails the decode; the reference keeps it as an unknown field'),
    D('a fixed32 value for an int32 field', 'P2Nested_pf', hex_in='0d01000000', fail=MALFORMED),
    D('a packed element cut short', 'P2All_pf', hex_in='ca0c0301000000', fail=MALFORMED),

    # -- nesting depth: 100 levels below the top-level message, as protobuf's parsers allow -------
    D('a hundred nested messages decode', 'P2Nested_pf', hex_in=_chain_hex(100), vals=_chain_vals(100)),
    D('a hundred and one nested messages do not', 'P2Nested_pf', hex_in=_chain_hex(101), fail=MALFORMED),
    D('a hundred nested groups are skipped', 'P2Nested_pf', hex_in=_groups_hex(100), enc='', back={}),
    D('a hundred and one nested groups fail the decode', 'P2Nested_pf', hex_in=_groups_hex(101), fail=MALFORMED),
    D('groups count towards the depth of the message that holds them', 'P2Nested_pf',
      hex_in=_chain_hex(99, _groups_hex(2)), fail=MALFORMED),
    D('one group in the hundredth nested message is skipped', 'P2Nested_pf', hex_in=_chain_hex(99, _groups_hex(1)),
      vals=_chain_vals(99), back=_chain_back(99)),
    B('a hundred nested messages encode', 'P2Nested_pf', _chain_recipe(100), 'raw', back=_chain_back(100)),
    B('a hundred and one nested messages do not', 'P2Nested_pf', _chain_recipe(101), 'raw', fail=DEPTH),

    # -- korvel encodes, the reference parses ----------------------------------------------------
    B('int32 -1 is written in ten bytes', 'P2Nested_sp', [['a', -1]], 'raw', enc='08ffffffffffffffffff01',
      back={1: -1}),
    B('enum -1 is written in ten bytes', 'P2Nested_sp', [['e', -1]], 'raw', enc='30ffffffffffffffffff01',
      back={6: -1}),
    D('int32 -1 in five bytes is read too, and written back in ten', 'P2Nested_pf', hex_in='08ffffffff0f',
      vals={'a': b'-1'}, enc='08ffffffffffffffffff01'),
    B('packed sint64 field 4', 'P2Nested_sp', [['a', 150], ['r', [1, -1, 2]]], 'raw',
      enc='089601220302010' '4', back={1: 150, 4: [1, -1, 2]}),
    B('an empty packed field is not written', 'P2Nested_sp', [['a', 150], ['r', []]], 'raw', enc='089601',
      back={1: 150}),
    B('a field the single-property array lacks is not written', 'P2Nested_sp', [['a', 150]], 'raw',
      enc='089601', back={1: 150}),
    B('an empty string and an empty bytes element are written', 'P2Nested_sp',
      [['s', b''], ['rb', [b'', b'x']]], 'raw', enc='1200' '3a00' '3a0178', back={2: b'', 7: [b'', b'x']}),
    B('an empty singular bytes value is written', 'P2Leaf_sp', [['y', b'']], 'raw', enc='2200', back={4: b''}),
    B('bool from integers: the integer is written', 'P2Leaf_sp', [['b', 5]], 'raw', enc='1805', back={3: True}),
    B('bool from the field write', 'P2Leaf_pf', [['b', 5]], 'set', enc='1801', back={3: True}),
    B('uint64 from texts with base prefixes', 'P2Leaf_sp', [['x', b'0x10']], 'raw', enc='0810', back={1: 16}),
    B('uint64 from an octal text', 'P2Leaf_sp', [['x', b'010']], 'raw', enc='0808', back={1: 8}),
    B('uint64 from -1', 'P2Leaf_sp', [['x', -1]], 'raw', enc='08ffffffffffffffffff01', back={1: U64}),
    B('uint64 from the text of 2^64-1', 'P2Leaf_sp', [['x', b'18446744073709551615']], 'raw',
      enc='08ffffffffffffffffff01', back={1: U64}),
    B('fixed64 from the text of 2^64: a warning and nothing written', 'P2Ext_sp',
      [['id', 1], ['e_fixed64', b'18446744073709551616']], 'raw', enc='0801', back={1: 1},
      warn='a fixed64 value "18446744073709551616" is beyond 18446744073709551615: it is not written'),
    B('fixed64 from a double of 2^63', 'P2Ext_sp', [['e_fixed64', 9223372036854775808.0]], 'raw',
      enc='81070000000000000080', back={112: 2 ** 63}),
    B('double from the texts INF, -inf and NAN', 'P2All_sp', [['rep_double', [b'INF', b'-inf', b'NAN']]], 'raw',
      back={101: [math.inf, -math.inf, math.nan]}),
    B('float: a double rounded to single precision', 'P2Leaf_sp', [['f', 0.1]], 'raw', enc='15cdcccc3d',
      back={2: F(0.1)}),
    B('float from a text', 'P2Leaf_sp', [['f', b'1e-7']], 'raw', back={2: F(1e-7)}),
    B('int64 from a decimal text beyond the host integer is read exactly', 'P2All_sp',
      [['opt_int64', b'-9223372036854775808'], ['opt_sint64', b'9223372036854775807']], 'raw',
      back={3: -2 ** 63, 16: 2 ** 63 - 1}),
    B('numbers from the field write: strings kept, floats truncated', 'P2All_pf',
      [['opt_int32', b'42'], ['opt_int64', 1.9], ['opt_double', 3], ['opt_uint32', b'4294967295'],
       ['opt_string', 12], ['opt_bool', b'0'], ['opt_sfixed32', -7]], 'set',
      back={5: 42, 3: 1, 1: 3.0, 11: U32, 9: b'12', 8: False, 13: -7}),
    B('an object with __toString in a string field', 'P2Nested_pf', [['s', {'@str': b'hi'}]], 'set', back={2: b'hi'}),
    B('a nested message from an array given to the field write', 'P2Nested_pf',
      [['child', {'@arr': [['a', 5], ['child', {'@arr': [['s', b'deep']]}]]}]], 'set',
      back={3: nested('P2Nested', {1: 5, 3: nested('P2Nested', {2: b'deep'})})}),
    B('repeated messages appended', 'P2Nested_pf',
      [['leaf', [{'@msg': 'P2Leaf_pf', 'recipe': [['x', 1]]}, {'@msg': 'P2Leaf_pf', 'recipe': [['b', True]]}]]], 'append',
      back={8: [nested('P2Leaf', {1: 1}), nested('P2Leaf', {3: True})]}),
    B('a control character is written', 'P2Nested_pf', [['s', b'a\x1fb']], 'set', back={2: b'a\x1fb'}),
    B('a DEL character is written', 'P2Nested_pf', [['s', b'\x7f']], 'set', back={2: b'\x7f'}),
    B('invalid UTF-8 is refused', 'P2Nested_pf', [['s', b'\xc3\x28']], 'set', fail=UTF8),
    B('with the check off, control characters are written', 'P2Nested_sp', [['s', b'a\x01']], 'raw',
      enc='12026101', back={2: b'a\x01'}, validate=False),
    B('proto3: zero values of fields with implicit presence are not written', 'P3Nested_sp',
      [['a', 0], ['s', b''], ['b', b''], ['e', 0], ['u', b'0'], ['f', 0.0], ['r', []]], 'raw', enc='', back={}),
    B('proto3: -0.0 in a field with implicit presence is written, as the C++ library writes it', 'P3Nested_sp',
      [['f', -0.0]], 'raw', enc='3500000080', back={6: -0.0}),
    B('proto3: a field with explicit presence writes its zero', 'P3All_sp', [['o_int32', 0], ['o_bytes', b'']],
      'raw', back={25: 0, 30: b''}),
    B('a required field without a value', 'P2Req_pf', [['name', b'n']], 'set',
      fail=('KorvelUninitializedMessageException', 'the class does not have required property `id`.')),
    B('required fields with values', 'P2Req_pf', [['id', 1], ['name', b'n']], 'set',
      back={1: 1, 2: b'n'}),
    B('sint32 and sfixed values', 'P2All_sp', [['opt_sint32', -1], ['opt_sfixed32', -1], ['opt_sfixed64', -1]],
      'raw', back={15: -1, 13: -1, 14: -1}),
    B('enum values are not checked against the enum', 'P3Nested_sp', [['e', 99]], 'raw', back={5: 99}),
]


# ----------------------------------------------------------------------------------------------

def _lit(v, classes, with_set):
    if isinstance(v, N):
        return _lit_obj(classes[v.cls], v.vals, classes, model.NESTED_UNKNOWN)
    if isinstance(v, U):
        return {'#': 'KorvelUnknownFieldSet', 'u': [[n, wt, list(vals)] for n, wt, vals in v.entries]}
    if isinstance(v, list):
        return [_lit(x, classes, with_set) for x in v]
    return v


def _lit_obj(kc, vals, classes, with_set):
    if kc.single:
        arr = {}
        if with_set and kc.unknown:
            arr['_unknown'] = _lit(U([]), classes, with_set)
        for k, v in vals.items():
            arr[k] = _lit(v, classes, with_set)
        return {'#': kc.name, 'f': {kc.prop: model.normalize_array(arr)}}
    f = {}
    for fld in kc.fields:
        f[fld.name] = [] if fld.repeated else None
    if kc.unknown:
        f['_unknown'] = _lit(U([]), classes, with_set) if with_set else None
    for e in kc.exts:
        f[e.name] = None                  # extension values start null, repeated ones too
    for k, v in vals.items():
        if k not in f:
            raise KeyError('fixture names no field %s of %s' % (k, kc.name))
        f[k] = _lit(v, classes, with_set)
    return {'#': kc.name, 'f': f}


def _arr_lit(v):
    if isinstance(v, dict):
        return {k: _arr_lit(x) for k, x in v.items()}
    if isinstance(v, list):
        return [_arr_lit(x) for x in v]
    return v


def _plain_str(v):
    return v


def run(ctx, impl):
    import campaign
    classes = ctx.classes
    for row in ROWS:
        kc = classes[row['cls']]
        name = 'fixture ' + row['title'].replace(' ', '_')
        problems = []
        if row['kind'] == 'decode':
            _decode_row(ctx, row, kc, impl, problems, campaign)
        else:
            _build_row(ctx, row, kc, problems, campaign)
        ctx.t.add(name, row['cls'], not problems, '; '.join(problems))


def _decode_row(ctx, row, kc, impl, problems, campaign):
    classes = ctx.classes
    if row['ref'] is not None:
        data = ref.build(kc.msg.name, row['ref']).SerializeToString()
        if row['ref_hex'] is not None and data.hex() != row['ref_hex']:
            problems.append('the reference wrote %s, the row says %s' % (data.hex(), row['ref_hex']))
    else:
        data = bytes.fromhex(row['hex_in'])
    # the model must agree with the literal expectations
    try:
        mobj = model.decode(kc, data, classes)
        mfail = None
    except model.Fail:
        mobj, mfail = None, MALFORMED
    except model.PhpException as e:
        mobj, mfail = None, (e.cls, e.msg)
    except model.PhpFatal as e:
        mobj, mfail = None, ('fatal error', str(e))
    if row['fail']:
        if mfail != row['fail']:
            ctx.t.add('model', 'fixtures', False, '%s: the model gives %s' % (row['title'], mfail or 'a message'))
    elif mobj is None:
        ctx.t.add('model', 'fixtures', False, '%s: the model fails the decode' % row['title'])
    else:
        want = model.normalize(_lit_obj(kc, row['vals'], classes, True))
        d = model.first_difference(want, model.normalize(model.dump(mobj)))
        ctx.t.add('model', 'fixtures', d is None, '%s: the model differs: %s' % (row['title'], d))
    try:
        resp = ctx.w.call({'op': 'decode', 'class': kc.name, 'bytes': data, 'validate': row['validate'],
                           'via': 'decode'})
    except campaign.WorkerDied as e:
        if not (row['fail'] and row['fail'][0] == 'fatal error' and 'Fatal error: ' + row['fail'][1] in str(e)):
            problems.append('input %s: %s' % (data.hex(), e))
        return
    got_fail = campaign._exc(resp, 'dex')
    if row['fail']:
        if got_fail != row['fail']:
            problems.append('input %s: expected %s "%s", got %s' % (data.hex(), row['fail'][0], row['fail'][1],
                                                                    got_fail or 'a message'))
        return
    if got_fail:
        problems.append('input %s: decode threw %s "%s"' % (data.hex(), got_fail[0], got_fail[1]))
        return
    want = model.normalize(_lit_obj(kc, row['vals'], classes, True))
    d = model.first_difference(want, resp.get('dump'))
    if d:
        problems.append('input %s: values: %s' % (data.hex(), d))
    errs = resp.get('errs') or []
    if errs:
        problems.append('accessors: %s' % '; '.join(e.decode('utf-8', 'replace') if isinstance(e, bytes) else str(e)
                                                    for e in errs[:3]))
    if row['arr'] is not None:
        got = resp.get('arr')
        if got is None:
            problems.append('toArray threw %s' % (campaign._exc(resp, 'aex'),))
        else:
            # literal arrays name only the keys that must be there; compare as unordered maps
            d = model.first_difference(model.unordered(model.normalize(_arr_lit(row['arr']))),
                                       model.unordered(got if isinstance(got, dict) or got else {}))
            if d and not (isinstance(got, list) and not got and not row['arr']):
                problems.append('toArray: %s' % d)
    eexc = campaign._exc(resp, 'eex')
    enc = resp.get('enc')
    if isinstance(row['enc'], tuple):
        if eexc != row['enc']:
            problems.append('encode: expected %s "%s", got %s' % (row['enc'][0], row['enc'][1], eexc or enc))
        return
    if eexc:
        problems.append('encode threw %s "%s"' % eexc)
        return
    if row['enc'] is not None and (enc.hex() if enc is not None else None) != row['enc']:
        problems.append('encode: expected %s, got %s' % (row['enc'], campaign._hex(enc)))
    if row['back'] is not None:
        want_c = ref.canon(ref.build(kc.msg.name, row['back']))
    else:
        want_c = ref.adjust(kc, ref.canon(ref.parse(kc.msg.name, data)), classes)
    try:
        c = ref.canon(ref.parse(kc.msg.name, enc or b''))
        d = model.first_difference(want_c, c)
    except Exception as e:
        d = 'the reference cannot parse it: %s' % e
    if d:
        problems.append('reference parse of the re-encoding %s: %s' % (campaign._hex(enc), d))
    if ctx.cpp:
        d = campaign.cpp_compare(ctx, kc.msg.name, enc or b'', want_c)
        if d:
            problems.append('C++ library parse of the re-encoding %s: %s' % (campaign._hex(enc), d))


def _build_row(ctx, row, kc, problems, campaign):
    classes = ctx.classes
    try:
        obj = model.build(kc, row['recipe'], row['mode'], classes)
        menc = model.encode(obj, row['validate'], classes)
        mfail = None
    except model.PhpException as e:
        menc, mfail = None, (e.cls, e.msg)
    want = row['enc']
    if row['fail']:
        ctx.t.add('model', 'fixtures', mfail == row['fail'], '%s: the model gives %s' % (row['title'], mfail or menc))
    elif row['enc'] is not None:
        ctx.t.add('model', 'fixtures', (menc.hex() if menc is not None else None) == want,
                  '%s: the model gives %s' % (row['title'], menc.hex() if menc is not None else menc))
    try:
        resp = ctx.w.call({'op': 'build', 'class': kc.name, 'recipe': row['recipe'], 'mode': row['mode'],
                           'validate': row['validate']})
    except campaign.WorkerDied as e:
        problems.append(str(e))
        return
    eexc = campaign._exc(resp, 'eex')
    enc = resp.get('enc')
    warns = [campaign._strip_warning(w) for w in campaign._warns(resp, 'ewarn')]
    if row['warn'] and row['warn'] not in warns:
        problems.append('expected the warning "%s", got %s' % (row['warn'], warns))
    if row['fail']:
        if eexc != row['fail']:
            problems.append('expected %s "%s", got %s' % (row['fail'][0], row['fail'][1], eexc or campaign._hex(enc)))
        return
    if eexc:
        problems.append('threw %s "%s"' % eexc)
        return
    if row['enc'] is not None and (enc.hex() if enc is not None else None) != want:
        problems.append('expected %s, got %s' % (want, campaign._hex(enc)))
    if row['back'] is not None:
        want_c = ref.canon(ref.build(kc.msg.name, row['back']))
        try:
            c = ref.canon(ref.parse(kc.msg.name, enc or b''))
            d = model.first_difference(want_c, c)
        except Exception as e:
            d = 'the reference cannot parse it: %s' % e
        if d:
            problems.append('reference parse of %s: %s' % (campaign._hex(enc), d))
        if ctx.cpp:
            d = campaign.cpp_compare(ctx, kc.msg.name, enc or b'', want_c)
            if d:
                problems.append('C++ library parse of %s: %s' % (campaign._hex(enc), d))


def notes():
    return [(r['title'], r['note']) for r in ROWS if r.get('note')]
