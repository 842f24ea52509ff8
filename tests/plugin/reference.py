#!/usr/bin/python3
"""Reference side of the plugin tests: reads and writes messages with python3-protobuf and the classes
that protoc --python_out generated, and prints them in the canonical form that inc/lib.php prints for
korvel objects, so that the two can be compared field by field.

Commands (PY_DIR holds the *_pb2.py modules):
  schema PY_DIR                     message types, fields, extensions and enums as JSON
  cases PY_DIR                      the round-trip cases as JSON lines: id, name, type, hex, dump
  verify PY_DIR CASES RESULTS       reads the bytes korvel wrote (RESULTS: lines "HEX kind case-id hex")
                                    and prints PASS/FAIL per check
  parse TYPE HEX_FILE               the canonical dump of the bytes (hex) as one type (for debugging)
  realworld SET_FILE                a FileDescriptorSet that protoc wrote, as one case line
"""
import glob
import importlib
import json
import os
import struct
import sys

from google.protobuf import descriptor as _descriptor
from google.protobuf import descriptor_pb2, symbol_database

FD = _descriptor.FieldDescriptor
INT_TYPES = {FD.TYPE_INT64, FD.TYPE_UINT64, FD.TYPE_INT32, FD.TYPE_FIXED64, FD.TYPE_FIXED32,
             FD.TYPE_UINT32, FD.TYPE_SFIXED32, FD.TYPE_SFIXED64, FD.TYPE_SINT32, FD.TYPE_SINT64,
             FD.TYPE_ENUM}
PACKABLE = INT_TYPES | {FD.TYPE_DOUBLE, FD.TYPE_FLOAT, FD.TYPE_BOOL}


def load_modules(py_dir):
    sys.path.insert(0, py_dir)
    mods = {}
    for path in sorted(glob.glob(os.path.join(py_dir, '*_pb2.py'))):
        name = os.path.basename(path)[:-3]
        mods[name] = importlib.import_module(name)
    return mods


def is_map(fd):
    return fd.message_type is not None and fd.message_type.GetOptions().map_entry


def has_presence(fd):
    if fd.label == FD.LABEL_REPEATED:
        return False
    if fd.message_type is not None or fd.containing_oneof is not None:
        return True
    return fd.file.syntax == 'proto2' or getattr(fd, 'is_extension', False)


def is_packed(fd):
    if fd.label != FD.LABEL_REPEATED or fd.type not in PACKABLE:
        return False
    opts = fd.GetOptions()
    if opts.HasField('packed'):
        return opts.packed
    return fd.file.syntax == 'proto3'


def canon_scalar(fd, v):
    t = fd.type
    if t in INT_TYPES:
        return str(int(v))
    if t == FD.TYPE_BOOL:
        return bool(v)
    if t == FD.TYPE_DOUBLE:
        return 'd:' + struct.pack('>d', v).hex()
    if t == FD.TYPE_FLOAT:
        return 'f:' + struct.pack('>f', v).hex()
    if t == FD.TYPE_STRING:
        return 'x:' + v.encode('utf-8').hex()
    if t == FD.TYPE_BYTES:
        return 'x:' + bytes(v).hex()
    raise ValueError('type %d' % t)


def zero_canon(fd):
    t = fd.type
    if t in INT_TYPES:
        return '0'
    if t == FD.TYPE_BOOL:
        return False
    if t == FD.TYPE_DOUBLE:
        return 'd:' + struct.pack('>d', 0.0).hex()
    if t == FD.TYPE_FLOAT:
        return 'f:' + struct.pack('>f', 0.0).hex()
    return 'x:'


def canon_value(fd, v):
    if fd.message_type is not None:
        return dump(v)
    return canon_scalar(fd, v)


def dump(msg):
    """The canonical form: fields by number; absent fields left out; proto2 fields with an explicit
    default always present (a fresh korvel message holds the default); proto3 fields without presence
    left out when they hold the zero value."""
    out = {}
    for fd in sorted(msg.DESCRIPTOR.fields, key=lambda f: f.number):
        value = getattr(msg, fd.name)
        if is_map(fd):
            kfd = fd.message_type.fields_by_name['key']
            vfd = fd.message_type.fields_by_name['value']
            entries = [{'key': canon_scalar(kfd, k), 'value': canon_value(vfd, value[k])} for k in value]
            entries.sort(key=lambda e: json.dumps(e['key']))
            if entries:
                out[fd.name] = entries
        elif fd.label == FD.LABEL_REPEATED:
            if len(value):
                out[fd.name] = [canon_value(fd, v) for v in value]
        elif fd.message_type is not None:
            if msg.HasField(fd.name):
                out[fd.name] = dump(value)
        elif has_presence(fd):
            if msg.HasField(fd.name) or fd.has_default_value:
                out[fd.name] = canon_scalar(fd, value)
        else:
            c = canon_scalar(fd, value)
            if c != zero_canon(fd):
                out[fd.name] = c
    for fd, value in msg.ListFields():
        if not fd.is_extension:
            continue
        key = '[' + fd.full_name + ']'
        if fd.label == FD.LABEL_REPEATED:
            if len(value):
                out[key] = [canon_value(fd, v) for v in value]
        else:
            out[key] = canon_value(fd, value)
    return out


def field_schema(fd):
    d = {
        'name': fd.name,
        'number': fd.number,
        'type': fd.type,
        'repeated': fd.label == FD.LABEL_REPEATED,
        'required': fd.label == FD.LABEL_REQUIRED,
        'map': is_map(fd),
        'packed': is_packed(fd),
        'presence': has_presence(fd),
        'explicit_default': bool(fd.has_default_value) and fd.label != FD.LABEL_REPEATED,
    }
    d['json_name'] = fd.json_name
    d['map_entry_field'] = fd.containing_type is not None and fd.containing_type.GetOptions().map_entry
    if fd.message_type is not None:
        d['message'] = fd.message_type.full_name
    o = fd.containing_oneof
    # a proto3 `optional` field sits alone in a synthetic oneof named after it: no oneof to korvel
    if o is not None and not (len(o.fields) == 1 and o.name == '_' + fd.name and fd.file.syntax == 'proto3'):
        d['oneof'] = o.name
    if fd.enum_type is not None:
        d['enum'] = fd.enum_type.full_name
    if d['explicit_default']:
        d['default'] = canon_scalar(fd, fd.default_value)
    if fd.is_extension:
        d['full_name'] = fd.full_name
        d['extendee'] = fd.containing_type.full_name
    return d


def schema_of_files(files):
    messages, enums, extensions = {}, {}, []

    def walk_message(md):
        messages[md.full_name] = {
            'fields': [field_schema(f) for f in md.fields],
            'ranges': [[r[0], r[1]] for r in md.extension_ranges],
            'map_entry': md.GetOptions().map_entry,
            'syntax': md.file.syntax,
        }
        for e in md.enum_types:
            walk_enum(e)
        for n in md.nested_types:
            walk_message(n)
        for x in md.extensions:
            extensions.append(field_schema(x))

    def walk_enum(ed):
        enums[ed.full_name] = [[v.name, v.number] for v in ed.values]

    for fdesc in files:
        for md in fdesc.message_types_by_name.values():
            walk_message(md)
        for ed in fdesc.enum_types_by_name.values():
            walk_enum(ed)
        for x in fdesc.extensions_by_name.values():
            extensions.append(field_schema(x))
    for x in extensions:
        messages[x['extendee']].setdefault('extensions', []).append(x)
    return {'messages': messages, 'enums': enums}


def message_class(full_name):
    return symbol_database.Default().GetSymbol(full_name)


def cmd_schema(py_dir):
    mods = load_modules(py_dir)
    files = [m.DESCRIPTOR for m in mods.values()] + [descriptor_pb2.DESCRIPTOR]
    print(json.dumps(schema_of_files(files), indent=1, sort_keys=True))


def cmd_cases(py_dir):
    mods = load_modules(py_dir)
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import cases
    for i, (name, msg) in enumerate(cases.build(mods)):
        print(json.dumps({'id': 'c%02d' % i, 'name': name, 'type': msg.DESCRIPTOR.full_name,
                          'hex': msg.SerializeToString().hex(), 'dump': dump(msg)}, sort_keys=True))


def diff(a, b, path=''):
    """First difference of two canonical dumps, as text."""
    if isinstance(a, dict) and isinstance(b, dict):
        for k in sorted(set(a) | set(b)):
            if k not in a:
                return '%s/%s: only korvel\'s side has %s' % (path, k, json.dumps(b[k])[:120])
            if k not in b:
                return '%s/%s: missing on korvel\'s side (expected %s)' % (path, k, json.dumps(a[k])[:120])
            d = diff(a[k], b[k], path + '/' + k)
            if d:
                return d
        return None
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return '%s: %d elements expected, %d found' % (path, len(a), len(b))
        for i, (x, y) in enumerate(zip(a, b)):
            d = diff(x, y, '%s[%d]' % (path, i))
            if d:
                return d
        return None
    if a != b:
        return '%s: expected %s, found %s' % (path, json.dumps(a), json.dumps(b))
    return None


def cmd_verify(py_dir, cases_file, results_file):
    load_modules(py_dir)
    cases = [json.loads(l) for l in open(cases_file) if l.strip()]
    results = {}
    for line in open(results_file):
        parts = line.split()
        if len(parts) >= 3 and parts[0] == 'HEX':
            results[(parts[1], parts[2])] = parts[3] if len(parts) > 3 else ''
    kinds = [('reencoded', 'reference reads what korvel re-encoded'),
             ('built', 'reference reads a message korvel built with setters')]
    for case in cases:
        cls = message_class(case['type'])
        for kind, title in kinds:
            label = 'round trip %s: %s' % (case['name'], title)
            if (kind, case['id']) not in results:
                print('FAIL: %s: korvel gave no bytes (see its failure above)' % label)
                continue
            try:
                msg = cls.FromString(bytes.fromhex(results[(kind, case['id'])]))
            except Exception as e:  # the reference refuses the bytes
                print('FAIL: %s: reference cannot parse them: %s' % (label, e))
                continue
            d = diff(case['dump'], dump(msg))
            if d:
                print('FAIL: %s: %s' % (label, d))
            else:
                print('PASS: %s' % label)
        # Wide decoded by variants.php as Keeper (unknown fields kept) and as Dropper (not kept).
        for kind, title, want in [
                ('kept_unknown', 'decoded as a type with fewer fields that keeps unknown fields, re-encoded, '
                 'the reference reads every field', case['dump']),
                ('dropped_unknown', 'decoded as a type with fewer fields that drops unknown fields, re-encoded, '
                 'only the known field is left', {'id': case['dump'].get('id')})]:
            if case['type'] != 'korvel_test.variants.Wide':
                continue
            label = 'unknown fields: %s' % title
            if (kind, case['id']) not in results:
                print('FAIL: %s: korvel gave no bytes (see its failure above)' % label)
                continue
            d = diff(want, dump(cls.FromString(bytes.fromhex(results[(kind, case['id'])]))))
            print(('FAIL: %s: %s' % (label, d)) if d else ('PASS: %s' % label))


def cmd_parse(type_name, hex_file, py_dir=None):
    if py_dir:
        load_modules(py_dir)
    cls = message_class(type_name)
    msg = cls.FromString(bytes.fromhex(open(hex_file).read().strip()))
    print(json.dumps(dump(msg), indent=1, sort_keys=True))


def cmd_realworld(set_file):
    data = open(set_file, 'rb').read()
    msg = descriptor_pb2.FileDescriptorSet.FromString(data)
    names = ', '.join(f.name for f in msg.file)
    print(json.dumps({'id': 'descriptor_set', 'name': 'FileDescriptorSet of %d files (%s)' % (len(msg.file), names),
                      'type': msg.DESCRIPTOR.full_name, 'hex': data.hex(), 'dump': dump(msg)}, sort_keys=True))


def main(argv):
    if len(argv) >= 2 and argv[0] == 'schema':
        cmd_schema(argv[1])
    elif len(argv) >= 2 and argv[0] == 'cases':
        cmd_cases(argv[1])
    elif len(argv) >= 4 and argv[0] == 'verify':
        cmd_verify(argv[1], argv[2], argv[3])
    elif len(argv) >= 3 and argv[0] == 'parse':
        cmd_parse(argv[1], argv[2], argv[3] if len(argv) > 3 else None)
    elif len(argv) >= 2 and argv[0] == 'realworld':
        cmd_realworld(argv[1])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
