"""The schema family of the conformance checks, described once.

From this table come both sides: the .proto files that protoc compiles for the reference
implementation, and the korvel message classes (PHP) in several variants of one message:

  pf  per-field layout, every field, fields added in a shuffled order (korvel writes in that order)
  sp  single-property layout ("_properties"), every field, in number order
  nw  "narrow", per-field: knows only some of the fields and keeps the others as unknown fields
  ns  "narrow", single-property layout under a custom property name ("_data"), other field subset

Nested message fields of a variant point at the same variant of the nested type, so nested
messages are exercised in every layout.
"""

import random

SCALARS = ['double', 'float', 'int64', 'uint64', 'int32', 'fixed64', 'fixed32', 'bool',
           'string', 'bytes', 'uint32', 'enum', 'sfixed32', 'sfixed64', 'sint32', 'sint64']

# field type numbers of the wire format (and of Korvel::TYPE_*)
TYPE_NUM = {'double': 1, 'float': 2, 'int64': 3, 'uint64': 4, 'int32': 5, 'fixed64': 6,
            'fixed32': 7, 'bool': 8, 'string': 9, 'group': 10, 'message': 11, 'bytes': 12,
            'uint32': 13, 'enum': 14, 'sfixed32': 15, 'sfixed64': 16, 'sint32': 17, 'sint64': 18}
KORVEL_CONST = {t: 'Korvel::TYPE_' + t.upper() for t in TYPE_NUM}
WIRE_TYPE = {'double': 1, 'float': 5, 'int64': 0, 'uint64': 0, 'int32': 0, 'fixed64': 1,
             'fixed32': 5, 'bool': 0, 'string': 2, 'bytes': 2, 'uint32': 0, 'enum': 0,
             'sfixed32': 5, 'sfixed64': 1, 'sint32': 0, 'sint64': 0, 'message': 2}
PACKABLE = [t for t in SCALARS if t not in ('string', 'bytes')]

ENUMS = {
    'Color': ('proto2', [('COLOR_ZERO', 0), ('RED', 1), ('GREEN', 2), ('NEG', -1),
                         ('BIG', 2147483647), ('SMALL', -2147483648), ('LARGE', 300)]),
    'Shade': ('proto3', [('SHADE_ZERO', 0), ('LIGHT', 1), ('DARK', 2), ('MINUS', -3)]),
}


class Field:
    """One field. label: 'opt' (proto2 optional / proto3 explicit presence), 'imp' (proto3 implicit
    presence), 'req' (proto2 required), 'rep' (repeated). packed: True, False, or None (the syntax's
    default). Fields of type 'group' exist only on the reference side."""

    def __init__(self, num, name, type, label='opt', packed=None, msg=None, enum=None,
                 ext=False, oneof=None, mapkv=None):
        self.num, self.name, self.type, self.label = num, name, type, label
        self.packed, self.msg, self.enum, self.ext, self.oneof = packed, msg, enum, ext, oneof
        self.mapkv = mapkv            # (key type, value type) for a map field (msg = entry type)

    @property
    def repeated(self):
        return self.label == 'rep'

    def is_packed(self, syntax):
        """Whether the reference writes this field packed."""
        if not self.repeated or self.type not in PACKABLE:
            return False
        if self.packed is not None:
            return self.packed
        return syntax == 'proto3'


class Message:
    def __init__(self, name, syntax, fields, ext_ranges=(), nested_in=None):
        self.name, self.syntax, self.fields = name, syntax, fields
        self.ext_ranges = list(ext_ranges)
        self.by_num = {f.num: f for f in fields}


def _p2_all():
    f = []
    for i, t in enumerate(SCALARS, 1):
        kw = {'enum': 'Color'} if t == 'enum' else {}
        f.append(Field(i, 'opt_' + t, t, 'opt', **kw))
        f.append(Field(100 + i, 'rep_' + t, t, 'rep', packed=False, **kw))
        if t in PACKABLE:
            f.append(Field(200 + i, 'pk_' + t, t, 'rep', packed=True, **kw))
    f.append(Field(17, 'opt_msg', 'message', msg='P2Nested'))
    f.append(Field(117, 'rep_msg', 'message', 'rep', msg='P2Nested'))
    # a group whose inner field numbers collide with fields 1 and 5 of this message
    f.append(Field(18, 'grp', 'group', msg='P2All.Grp'))
    f.append(Field(19, 'fooBar', 'int32'))
    f.append(Field(20, 'URLName', 'string'))
    f.append(Field(16383, 'two_byte_key', 'uint32'))
    f.append(Field(268435456, 'five_byte_key', 'sint64'))
    f.append(Field(536870911, 'max_num', 'fixed32'))
    return Message('P2All', 'proto2', f)


def _p2_grp():
    return Message('P2All.Grp', 'proto2', [Field(1, 'ga', 'double'), Field(5, 'gb', 'int32')])


def _p2_nested():
    return Message('P2Nested', 'proto2', [
        Field(1, 'a', 'int32'), Field(2, 's', 'string'), Field(3, 'child', 'message', msg='P2Nested'),
        Field(4, 'r', 'sint64', 'rep', packed=True), Field(5, 'd', 'double'),
        Field(6, 'e', 'enum', enum='Color'), Field(7, 'rb', 'bytes', 'rep'),
        Field(8, 'leaf', 'message', 'rep', msg='P2Leaf'), Field(9, 'ru', 'uint32', 'rep'),
        Field(10, 'nothing', 'message', msg='P2Empty'), Field(11, 'nothings', 'message', 'rep', msg='P2Empty')])


def _p2_empty():
    return Message('P2Empty', 'proto2', [])


def _p2_leaf():
    return Message('P2Leaf', 'proto2', [Field(1, 'x', 'uint64'), Field(2, 'f', 'float'),
                                        Field(3, 'b', 'bool'), Field(4, 'y', 'bytes')])


def _p2_ext():
    return Message('P2Ext', 'proto2', [Field(1, 'id', 'int32'), Field(2, 'tag', 'string')],
                   ext_ranges=[(100, 199)])


EXTENSIONS = [   # extensions of P2Ext (proto2 file scope)
    Field(100, 'e_int32', 'int32', ext=True), Field(101, 'e_sint64', 'sint64', ext=True),
    Field(102, 'e_string', 'string', ext=True), Field(103, 'e_bytes', 'bytes', ext=True),
    Field(104, 'e_double', 'double', ext=True), Field(105, 'e_float', 'float', ext=True),
    Field(106, 'e_msg', 'message', msg='P2Leaf', ext=True),
    Field(107, 'e_rep_fixed32', 'fixed32', 'rep', packed=False, ext=True),
    Field(108, 'e_pk_int64', 'int64', 'rep', packed=True, ext=True),
    Field(109, 'e_enum', 'enum', enum='Color', ext=True), Field(110, 'e_uint64', 'uint64', ext=True),
    Field(111, 'e_bool', 'bool', ext=True), Field(112, 'e_fixed64', 'fixed64', ext=True),
    Field(113, 'e_rep_msg', 'message', 'rep', msg='P2Leaf', ext=True),
]


def _p2_req():
    return Message('P2Req', 'proto2', [Field(1, 'id', 'int32', 'req'), Field(2, 'name', 'string', 'req'),
                                       Field(3, 'sub', 'message', msg='P2Req'), Field(4, 'note', 'string')])


def _p3_all():
    f = []
    for i, t in enumerate(SCALARS, 1):
        kw = {'enum': 'Shade'} if t == 'enum' else {}
        f.append(Field(i, 's_' + t, t, 'imp', **kw))
        f.append(Field(20 + i, 'o_' + t, t, 'opt', **kw))
        f.append(Field(40 + i, 'r_' + t, t, 'rep', **kw))
        if t in PACKABLE:
            f.append(Field(60 + i, 'u_' + t, t, 'rep', packed=False, **kw))
    f.append(Field(17, 'msg', 'message', 'imp', msg='P3Nested'))
    f.append(Field(18, 'rmsg', 'message', 'rep', msg='P3Nested'))
    f.append(Field(19, 'mp', 'message', 'rep', msg='P3All.MpEntry', mapkv=('int32', 'string')))
    f.append(Field(80, 'c_int', 'int32', 'opt', oneof='choice'))
    f.append(Field(81, 'c_str', 'string', 'opt', oneof='choice'))
    f.append(Field(82, 'c_msg', 'message', 'opt', msg='P3Nested', oneof='choice'))
    f.append(Field(90, 'camelCase', 'sint32', 'imp'))
    f.append(Field(100000, 'far', 'double', 'imp'))
    return Message('P3All', 'proto3', f)


def _p3_map_entry():
    return Message('P3All.MpEntry', 'proto3', [Field(1, 'key', 'int32', 'imp'), Field(2, 'value', 'string', 'imp')])


def _p3_nested():
    return Message('P3Nested', 'proto3', [
        Field(1, 'a', 'int32', 'imp'), Field(2, 's', 'string', 'imp'),
        Field(3, 'child', 'message', 'imp', msg='P3Nested'), Field(4, 'r', 'sint32', 'rep'),
        Field(5, 'e', 'enum', 'imp', enum='Shade'), Field(6, 'f', 'float', 'imp'),
        Field(7, 'b', 'bytes', 'imp'), Field(8, 'u', 'uint64', 'imp'),
        Field(9, 're', 'enum', 'rep', enum='Shade'), Field(10, 'rf', 'float', 'rep')])


MESSAGES = {m.name: m for m in [_p2_all(), _p2_grp(), _p2_nested(), _p2_leaf(), _p2_empty(), _p2_ext(), _p2_req(),
                                _p3_all(), _p3_map_entry(), _p3_nested()]}
REF_ONLY = {'P2All.Grp'}              # types that exist only on the reference side (groups)
TOP_TYPES = ['P2All', 'P2Nested', 'P2Ext', 'P2Req', 'P3All', 'P3Nested']
VARIANTS = ['pf', 'sp', 'nw', 'ns']


def php_class(msg_name, variant):
    return msg_name.replace('.', '_') + '_' + variant


def _keeps(variant, field):
    """Which fields a variant knows."""
    if field.type == 'group':
        return False
    if variant in ('pf', 'sp'):
        return True
    if variant == 'nw':
        return field.num % 3 != 0
    return field.num % 3 != 1


def ext_known(variant, ext):
    if variant in ('pf', 'sp'):
        return True
    return ext.num % 2 == (0 if variant == 'nw' else 1)


class KClass:
    """One korvel message class: a variant of a message type."""

    def __init__(self, msg, variant):
        self.msg, self.variant = msg, variant
        self.name = php_class(msg.name, variant)
        self.single = variant in ('sp', 'ns')
        self.prop = '_data' if variant == 'ns' else '_properties'
        self.unknown = variant in ('nw', 'ns')
        fields = [f for f in msg.fields if _keeps(variant, f)]
        if variant == 'pf':
            random.Random('order:' + msg.name).shuffle(fields)
        self.fields = fields                      # container order (addField order)
        self.exts = []
        if msg.name == 'P2Ext':
            self.exts = [e for e in EXTENSIONS if ext_known(variant, e)]

    def schemes(self):
        """The container's scheme order: addField order, or, once extensions are registered, sorted
        by number (the registry sorts the schemes when it appends one)."""
        if self.exts:
            return sorted(self.fields + self.exts, key=lambda f: f.num)
        return list(self.fields)

    def field_class(self, f):
        return php_class(f.msg, self.variant) if f.type == 'message' else None


def all_classes():
    out = {}
    for m in MESSAGES.values():
        if m.name in REF_ONLY:
            continue
        for v in VARIANTS:
            k = KClass(m, v)
            out[k.name] = k
    return out


# ----------------------------------------------------------------------------------------------
# .proto emission

def _proto_type(f):
    if f.type == 'message':
        return f.msg.split('.')[-1] if '.' in f.msg else f.msg
    if f.type == 'enum':
        return f.enum
    return f.type


def _field_line(f, syntax, indent='  '):
    if f.mapkv:
        return '%smap<%s, %s> %s = %d;' % (indent, f.mapkv[0], f.mapkv[1], f.name, f.num)
    opts = ''
    if f.repeated and f.packed is not None and f.type in PACKABLE:
        opts = ' [packed = %s]' % ('true' if f.packed else 'false')
    label = {'opt': 'optional ', 'req': 'required ', 'rep': 'repeated ', 'imp': ''}[f.label]
    if f.oneof:
        label = ''
    return '%s%s%s %s = %d%s;' % (indent, label, _proto_type(f), f.name, f.num, opts)


def emit_proto(syntax):
    out = ['syntax = "%s";' % syntax, 'package korvelconf;', '']
    for en, (sx, vals) in ENUMS.items():
        if sx != syntax:
            continue
        out.append('enum %s {' % en)
        out += ['  %s = %d;' % (n, v) for n, v in vals]
        out += ['}', '']
    for m in MESSAGES.values():
        if m.syntax != syntax or '.' in m.name:
            continue
        out.append('message %s {' % m.name)
        oneofs = {}
        for f in m.fields:
            if f.oneof:
                oneofs.setdefault(f.oneof, []).append(f)
                continue
            if f.type == 'group':
                g = MESSAGES[f.msg]
                out.append('  optional group %s = %d {' % (f.msg.split('.')[-1], f.num))
                out += [_field_line(gf, syntax, '    ') for gf in g.fields]
                out.append('  }')
                continue
            out.append(_field_line(f, syntax))
        for name, fs in oneofs.items():
            out.append('  oneof %s {' % name)
            out += [_field_line(of, syntax, '    ') for of in fs]
            out.append('  }')
        for lo, hi in m.ext_ranges:
            out.append('  extensions %d to %d;' % (lo, hi))
        out += ['}', '']
    if syntax == 'proto2':
        out.append('extend P2Ext {')
        out += [_field_line(e, syntax) for e in EXTENSIONS]
        out += ['}', '']
    return '\n'.join(out)


# ----------------------------------------------------------------------------------------------
# PHP emission

def _php_str(s):
    return "'" + s.replace('\\', '\\\\').replace("'", "\\'") + "'"


def _fd_array(f, kc):
    parts = ["'type' => %s" % KORVEL_CONST[f.type], "'name' => %s" % _php_str(f.name),
             "'required' => %s" % ('true' if f.label == 'req' else 'false'),
             "'optional' => %s" % ('true' if f.label in ('opt', 'imp') else 'false'),
             "'repeated' => %s" % ('true' if f.repeated else 'false'),
             "'packable' => %s" % ('true' if f.is_packed(kc.msg.syntax) else 'false'),
             "'default' => null"]
    if f.type == 'message':
        parts.append("'message' => %s" % _php_str(kc.field_class(f)))
    if f.ext:
        parts.append("'extension' => true")
    if f.label == 'imp' and f.type != 'message' and not f.oneof:
        parts.append("'implicit_presence' => true")
    if f.oneof:
        parts.append("'oneof' => %s" % _php_str(f.oneof))
    return 'new KorvelFieldDescriptor([' + ', '.join(parts) + '])'


def emit_php():
    out = ['<?php', '// Generated by schema.py: korvel message classes of the conformance schema family.', '']
    classes = all_classes()
    for kc in classes.values():
        out.append('class %s extends KorvelMessage' % kc.name)
        out.append('{')
        if kc.single:
            out.append('    protected $%s = [];' % kc.prop)
        else:
            for f in kc.fields:
                out.append('    protected $%s%s;' % (f.name, ' = []' if f.repeated else ''))
            if kc.unknown:
                out.append('    protected $_unknown;')
        out.append('')
        out.append('    public static function getDescriptor()')
        out.append('    {')
        out.append('        static $d;')
        out.append('        if (!$d) {')
        out.append('            $b = new KorvelDescriptorBuilder();')
        out.append('            $b->setName(%s);' % _php_str(kc.msg.name.replace('.', '_')))
        for f in kc.fields:
            out.append('            $b->addField(%d, %s);' % (f.num, _fd_array(f, kc)))
        for lo, hi in kc.msg.ext_ranges:
            out.append('            $b->addExtensionRange(%d, %d);' % (lo, hi))
        if kc.single or kc.unknown:
            out.append('            $o = $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION);')
            if kc.single:
                out.append('            $o->setUseSingleProperty(true);')
                if kc.prop != '_properties':
                    out.append('            $o->setSinglePropertyName(%s);' % _php_str(kc.prop))
            if kc.unknown:
                out.append('            $o->setProcessUnknownFields(true);')
        out.append('            $d = $b->build();')
        out.append('        }')
        out.append('        return $d;')
        out.append('    }')
        out.append('}')
        out.append('')
    out.append('function conformance_register_extensions()')
    out.append('{')
    out.append('    $r = KorvelExtensionRegistry::getInstance();')
    for kc in classes.values():
        for e in kc.exts:
            out.append('    $r->add(%s, %d, %s);' % (_php_str(kc.name), e.num, _fd_array(e, kc)))
    out.append('}')
    out.append('')
    # per class: field name => [type, repeated, class or null, extension]
    out.append('const CONFORMANCE_SCHEMA = [')
    for kc in classes.values():
        items = []
        for f in kc.schemes():
            items.append('%s => [%d, %s, %s, %s]' % (
                _php_str(f.name), TYPE_NUM[f.type], 'true' if f.repeated else 'false',
                _php_str(kc.field_class(f)) if f.type == 'message' else 'null', 'true' if f.ext else 'false'))
        out.append('    %s => [%s, %s, [%s]],' % (_php_str(kc.name), 'true' if kc.single else 'false',
                                                  _php_str(kc.prop), ', '.join(items)))
    out.append('];')
    return '\n'.join(out) + '\n'


if __name__ == '__main__':
    import sys
    dest = sys.argv[1]
    with open(dest + '/korvelconf2.proto', 'w') as fh:
        fh.write(emit_proto('proto2'))
    with open(dest + '/korvelconf3.proto', 'w') as fh:
        fh.write(emit_proto('proto3'))
    with open(dest + '/classes.php', 'w') as fh:
        fh.write(emit_php())
