"""Differential conformance campaign: korvel against protobuf's reference implementation.

Run through run.sh. One process runs one shard of the message indices against its own korvel
worker (worker.php) and writes its tallies as JSON; `--aggregate` adds shards up and prints the
closing line.
"""

import argparse
import json
import os
import random
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# run as a script, this module is also the 'campaign' that fixtures.py imports (one WorkerDied class)
sys.modules.setdefault('campaign', sys.modules[__name__])

import gen      # noqa: E402
import model    # noqa: E402
import ref      # noqa: E402
import schema   # noqa: E402
import wire     # noqa: E402

CHECKS = {
    'decode': 'bytes from the reference decode to the exact PHP values',
    'toArray': 'toArray() of the decoded message',
    'jsonSerialize': 'jsonSerialize() of the decoded message',
    'accessors': 'accessors and back-references agree with the storage',
    'encode': 're-encoding of the decoded message, byte for byte',
    'reference': 'the reference parses the re-encoding into the original message',
    'reference-c++': 'the C++ library parses the re-encoding into the original message',
    'build-bytes': 'a message built from native PHP values encodes byte for byte',
    'build-reference': 'the reference parses it into the intended values',
    'build-reference-c++': 'the C++ library parses it into the intended values',
    'build-toArray': 'toArray() of the message built from native PHP values',
    'model': 'harness self-check: the model against the reference',
    'mutation': 'harness self-check: edge inputs keep their meaning for the reference',
    'mutation-c++': 'harness self-check: edge inputs keep their meaning for the C++ library',
    'harness': 'harness self-check: no fault of the harness itself',
}
MAX_REPORTED = 8


class WorkerDied(Exception):
    pass


class Worker:
    def __init__(self, php, so, worker_php, classes_php):
        self.cmd = [php, '-n', '-d', 'extension=' + so, '-d', 'display_errors=stderr', '-d', 'log_errors=0',
                    '-d', 'error_reporting=-1', '-d', 'memory_limit=512M', worker_php, classes_php]
        self.p = None
        self.start()

    def start(self):
        self.err = tempfile.TemporaryFile()
        self.p = subprocess.Popen(self.cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err)

    def stop(self):
        if self.p and self.p.poll() is None:
            try:
                self.p.stdin.close()
                self.p.wait(timeout=5)
            except Exception:
                os.kill(self.p.pid, signal.SIGKILL)
                self.p.wait()

    def _died(self, why):
        if self.p.poll() is None:
            os.kill(self.p.pid, signal.SIGKILL)
        self.p.wait()
        self.err.seek(0)
        tail = self.err.read()[-600:].decode('utf-8', 'replace').strip().replace('\n', ' | ')
        rc = self.p.returncode
        self.start()
        raise WorkerDied('%s (exit %s): %s' % (why, rc, tail))

    def _read(self, n, deadline):
        buf = b''
        fd = self.p.stdout.fileno()
        while len(buf) < n:
            left = deadline - time.time()
            if left <= 0:
                self._died('no answer within the time limit')
            r, _, _ = select.select([fd], [], [], left)
            if not r:
                continue
            chunk = os.read(fd, n - len(buf))
            if not chunk:
                self._died('the korvel process ended')
            buf += chunk
        return buf

    def call(self, req, timeout=30):
        data = wire.php_ser(req)
        try:
            self.p.stdin.write(struct.pack('>I', len(data)) + data)
            self.p.stdin.flush()
        except (BrokenPipeError, OSError):
            self._died('the korvel process ended')
        deadline = time.time() + timeout
        n = struct.unpack('>I', self._read(4, deadline))[0]
        return model.normalize(wire.php_unser(self._read(n, deadline)))


class Tally:
    def __init__(self):
        self.groups = {}          # "check class" -> [passed, failed, [reports]]
        self.messages = 0
        self.notes = {}

    def add(self, check, cls, ok, report=None):
        g = self.groups.setdefault('%s %s' % (check, cls), [0, 0, []])
        if ok:
            g[0] += 1
        else:
            g[1] += 1
            if len(g[2]) < MAX_REPORTED:
                g[2].append(report)

    def to_json(self):
        return {'groups': self.groups, 'messages': self.messages, 'notes': self.notes}


HEX_SHOWN = int(os.environ.get('KORVEL_CONFORMANCE_HEX', '240'))


def _hex(b, n=None):
    n = HEX_SHOWN if n is None else n
    if b is None:
        return 'null'
    h = b.hex()
    return h if len(h) <= n else h[:n] + '...(%d bytes)' % len(b)


def _exc(resp, key):
    e = resp.get(key)
    if e is None:
        return None
    return (e['class'].decode() if isinstance(e['class'], bytes) else e['class'],
            e['msg'].decode('utf-8', 'replace') if isinstance(e['msg'], bytes) else e['msg'])


def _warns(resp, key):
    return [w.decode('utf-8', 'replace') if isinstance(w, bytes) else w for w in resp.get(key) or []]


class Ctx:
    def __init__(self, worker, classes, tally, cpp=None):
        self.w, self.classes, self.t, self.cpp = worker, classes, tally, cpp
        self.precision = 14


def cpp_compare(ctx, name, data, want):
    """The first difference between what the C++ library reads from `data` and `want`, or None."""
    try:
        return model.first_difference(want, ctx.cpp.canon(name, data))
    except ValueError as e:
        return 'the C++ library cannot parse it: %s' % e


def _strip_warning(w):
    # the engine prefixes warnings raised through its documented-error reporter with the function
    return w.split(': ', 1)[1] if w.startswith(('KorvelMessage::', 'Korvel::')) and ': ' in w else w


def check_decoded(ctx, kc, data, orig_canon, label, validate, via):
    """Checks decode, toArray, jsonSerialize, accessors, encode and reference for one input."""
    t, classes = ctx.t, ctx.classes
    where = '%s input %s' % (label, _hex(data))
    try:
        exp = model.decode(kc, data, classes)
        exp_fail = None
    except model.Fail as e:
        exp, exp_fail = None, ('KorvelInvalidProtocolBufferException',
                               'passed variable contains malformed byte sequence. or it contains unsupported tag', str(e))
    except model.PhpException as e:
        exp, exp_fail = None, (e.cls, e.msg, '')
    except model.PhpFatal as e:
        exp, exp_fail = None, ('fatal error', str(e), '')
    try:
        resp = ctx.w.call({'op': 'decode', 'class': kc.name, 'bytes': data, 'validate': validate, 'via': via,
                           'precision': ctx.precision})
    except WorkerDied as e:
        if exp_fail and exp_fail[0] == 'fatal error':
            # the request ends, as it must; the worker has been started again
            ok = ('Fatal error: ' + exp_fail[1]) in str(e)
            t.add('decode', kc.name, ok, '%s: expected the fatal error "%s", got %s' % (where, exp_fail[1], e))
            why = 'input refused (fatal error: %s)' % exp_fail[1]
            t.notes[why] = t.notes.get(why, 0) + 1
            return
        t.add('decode', kc.name, False, '%s: %s' % (where, e))
        return
    errs = [x.decode('utf-8', 'replace') if isinstance(x, bytes) else str(x) for x in resp.get('errs') or []]
    got_fail = _exc(resp, 'dex')
    if exp_fail:
        why = 'input refused (%s)' % (exp_fail[2] or exp_fail[1])
        t.notes[why] = t.notes.get(why, 0) + 1
        ok = got_fail is not None and got_fail[0] == exp_fail[0] and got_fail[1] == exp_fail[1]
        t.add('decode', kc.name, ok, '%s: expected %s "%s" (%s), got %s' % (
            where, exp_fail[0], exp_fail[1], exp_fail[2], got_fail or 'a message'))
        return
    if got_fail:
        t.add('decode', kc.name, False, '%s: decode threw %s "%s"' % (where, got_fail[0], got_fail[1]))
        return
    want = model.normalize(model.dump(exp))
    got = resp.get('dump')
    diff = model.first_difference(want, got)
    t.add('decode', kc.name, diff is None, '%s: %s' % (where, diff))
    t.add('accessors', kc.name, not errs, '%s: %s' % (where, '; '.join(errs[:3])))

    # toArray and jsonSerialize
    try:
        arr, warns = model.to_array(exp, validate, classes)
        aexp = None
    except model.PhpException as e:
        arr, warns, aexp = None, [], (e.cls, e.msg)
    got_aex = _exc(resp, 'aex')
    got_w = [_strip_warning(w) for w in _warns(resp, 'awarn')]
    if aexp:
        ok = got_aex == aexp
        t.add('toArray', kc.name, ok, '%s: expected %s "%s", got %s' % (where, aexp[0], aexp[1], got_aex or 'an array'))
    else:
        want_a = model.normalize(arr)
        got_a = resp.get('arr')
        diff = ('threw %s "%s"' % got_aex) if got_aex else model.first_difference(want_a, got_a)
        if diff is None and sorted(set(got_w)) != sorted(set(warns)):
            diff = 'warnings %s, expected %s' % (got_w, warns)
        t.add('toArray', kc.name, diff is None, '%s: %s' % (where, diff))
    jarr, jwarns = model.to_array_nothrow(exp, validate, classes)
    got_j = resp.get('json')
    got_jex = _exc(resp, 'jex')
    diff = ('threw %s "%s"' % got_jex) if got_jex else model.first_difference(model.normalize(jarr), got_j)
    got_jw = [_strip_warning(w) for w in _warns(resp, 'jwarn')]
    if diff is None and sorted(set(got_jw)) != sorted(set(jwarns)):
        diff = 'warnings %s, expected %s' % (got_jw, jwarns)
    t.add('jsonSerialize', kc.name, diff is None, '%s: %s' % (where, diff))

    # re-encoding
    try:
        exp_enc = model.encode(exp, validate, classes)
        eexp = None
    except model.PhpException as e:
        exp_enc, eexp = None, (e.cls, e.msg)
    got_eex = _exc(resp, 'eex')
    got_enc = resp.get('enc')
    if eexp:
        ok = got_eex == eexp
        t.add('encode', kc.name, ok, '%s: expected %s "%s", got %s' % (where, eexp[0], eexp[1], got_eex or _hex(got_enc)))
        return
    if got_eex:
        t.add('encode', kc.name, False, '%s: encode threw %s "%s"' % (where, got_eex[0], got_eex[1]))
        return
    ok = got_enc == exp_enc
    t.add('encode', kc.name, ok, '%s: expected %s, got %s' % (where, _hex(exp_enc), _hex(got_enc)))
    if orig_canon is None:
        # damaged input: only the model can say what korvel must make of it
        return
    want_c = ref.adjust(kc, orig_canon, classes)
    for name, enc in (('reference', got_enc), ('model', exp_enc)):
        if name == 'model' and enc == got_enc and ok:
            t.add('model', kc.name, True)
            # the same bytes were parsed already
            continue
        try:
            c = ref.canon(ref.parse(kc.msg.name, enc or b''))
            diff = model.first_difference(want_c, c)
        except Exception as e:
            diff = 'the reference cannot parse it: %s' % e
        t.add(name, kc.name, diff is None, '%s: re-encoded %s: %s' % (where, _hex(enc), diff))
    if ctx.cpp:
        diff = cpp_compare(ctx, kc.msg.name, got_enc or b'', want_c)
        t.add('reference-c++', kc.name, diff is None, '%s: re-encoded %s: %s' % (where, _hex(got_enc), diff))


def check_build(ctx, g, kc, mode, validate, label):
    t, classes = ctx.t, ctx.classes
    recipe, plain = gen.build_recipe(g, kc, classes, mode)
    where = '%s mode %s' % (label, mode)
    obj = model.build(kc, recipe, mode, classes)
    try:
        exp_enc = model.encode(obj, validate, classes)
        eexp = None
    except model.PhpException as e:
        exp_enc, eexp = None, (e.cls, e.msg)
    exp_warn = list(model.ENC_WARNINGS)
    try:
        resp = ctx.w.call({'op': 'build', 'class': kc.name, 'recipe': recipe, 'mode': mode, 'validate': validate,
                           'precision': ctx.precision})
    except WorkerDied as e:
        t.add('build-bytes', kc.name, False, '%s: %s' % (where, e))
        return
    got_eex = _exc(resp, 'eex')
    got_enc = resp.get('enc')
    # toArray of the same message
    try:
        arr, warns = model.to_array(obj, validate, classes)
        aexp = None
    except model.PhpException as e:
        arr, warns, aexp = None, [], (e.cls, e.msg)
    got_aex = _exc(resp, 'aex')
    got_w = [_strip_warning(w) for w in _warns(resp, 'awarn')]
    if aexp:
        diff = None if got_aex == aexp else 'expected %s "%s", got %s' % (aexp[0], aexp[1], got_aex or 'an array')
    else:
        diff = ('threw %s "%s"' % got_aex) if got_aex else model.first_difference(model.normalize(arr), resp.get('arr'))
        if diff is None and sorted(set(got_w)) != sorted(set(warns)):
            diff = 'warnings %s, expected %s' % (got_w, warns)
    t.add('build-toArray', kc.name, diff is None, '%s: %s; recipe %s' % (where, diff, model._short(recipe, 400)))
    if eexp:
        ok = got_eex == eexp
        t.add('build-bytes', kc.name, ok, '%s: expected %s "%s", got %s' % (where, eexp[0], eexp[1], got_eex or _hex(got_enc)))
        return
    if got_eex:
        t.add('build-bytes', kc.name, False, '%s: threw %s "%s"; recipe %s' % (where, got_eex[0], got_eex[1], model._short(recipe, 400)))
        return
    got_ew = [_strip_warning(w) for w in _warns(resp, 'ewarn')]
    ok = got_enc == exp_enc and sorted(got_ew) == sorted(exp_warn)
    t.add('build-bytes', kc.name, ok, '%s: expected %s, got %s (warnings %s, expected %s); recipe %s' % (
        where, _hex(exp_enc), _hex(got_enc), got_ew, exp_warn, model._short(recipe, 400)))
    want = ref.canon(ref.build(kc.msg.name, plain))
    try:
        c = ref.canon(ref.parse(kc.msg.name, got_enc or b''))
        diff = model.first_difference(want, c)
    except Exception as e:
        diff = 'the reference cannot parse it: %s' % e
    t.add('build-reference', kc.name, diff is None, '%s: encoded %s: %s; recipe %s' % (
        where, _hex(got_enc), diff, model._short(recipe, 400)))
    if ctx.cpp:
        diff = cpp_compare(ctx, kc.msg.name, got_enc or b'', want)
        t.add('build-reference-c++', kc.name, diff is None, '%s: encoded %s: %s; recipe %s' % (
            where, _hex(got_enc), diff, model._short(recipe, 400)))


def run_one(ctx, seed, idx, impl):
    classes = ctx.classes
    r = random.Random('%s:%d' % (seed, idx))
    g = gen.Gen(r, ctrl_rate=0.015, big_rate=0.01)
    validate = r.random() < 0.9
    # mostly the default precision; now and then another one (negative counts as 6, 0 as 1)
    ctx.precision = model.PRECISION = 14 if r.random() < 0.8 else r.choice([17, 15, 10, 6, 1, 0, -1, 20, 40, 400, 2000])
    label = '[%s:%d]' % (seed, idx)
    if ctx.precision != 14:
        label += ' precision %d' % ctx.precision
    if r.random() < 0.25:
        top = r.choice(schema.TOP_TYPES)
        kc = classes[schema.php_class(top, r.choice(schema.VARIANTS))]
        modes = ['raw'] if kc.single else ['set', 'call', 'ctor', 'append', 'raw']
        check_build(ctx, g, kc, r.choice(modes), validate, label)
        return
    top = r.choice(schema.TOP_TYPES)
    plain = g.message(top)
    data = ref.build(top, plain).SerializePartialToString()
    kc = classes[schema.php_class(top, r.choice(schema.VARIANTS))]
    via = r.choice(['decode', 'parse'])
    orig = ref.canon(ref.parse(top, data))
    if ctx.cpp and r.random() < 0.5:
        # the bytes as the C++ library's own serializer writes the message
        data = ctx.cpp.reserialize(top, data)
        label += ' C++ bytes'
    if r.random() < 0.04 and data:
        # damaged bytes: korvel must fail the decode cleanly or give what the model gives
        data = gen.damage(r, data)
        ctx.t.notes['damaged input'] = ctx.t.notes.get('damaged input', 0) + 1
        check_decoded(ctx, kc, data, None, label + ' damaged input', validate, via)
        return
    if r.random() < 0.35 and data:
        mut = gen.Mutator(r, pad_tags=(impl == 'cpp'), gen=g, oneof_pairs=not kc.unknown)
        data2 = mut.mutate(top, data)
        for n in mut.notes:
            ctx.t.notes[n] = ctx.t.notes.get(n, 0) + 1
        label += ' edge input (%s)' % ', '.join(sorted(mut.notes))
        c2 = ref.canon(ref.parse(top, data2))
        diff = model.first_difference(orig, c2)
        ctx.t.add('mutation', top, diff is None, '%s: %s; input %s' % (label, diff, _hex(data2)))
        if ctx.cpp:
            diff = cpp_compare(ctx, top, data2, orig)
            ctx.t.add('mutation-c++', top, diff is None, '%s: %s; input %s' % (label, diff, _hex(data2)))
        data = data2
    check_decoded(ctx, kc, data, orig, label, validate, via)


def shard_main(args):
    ref.load(args.gen)
    classes = schema.all_classes()
    tally = Tally()
    w = Worker(args.php, args.so, os.path.join(HERE, 'worker.php'), os.path.join(args.gen, 'classes.php'))
    cpp = ref.CppRef(args.cpp) if args.cpp else None
    ctx = Ctx(w, classes, tally, cpp)
    impl = ref.implementation()
    try:
        if args.fixtures:
            import fixtures
            fixtures.run(ctx, impl)
        indices = args.only if args.only else range(args.shard, args.count, args.shards)
        for idx in indices:
            try:
                run_one(ctx, args.seed, idx, impl)
            except Exception:
                # a fault of the harness itself: counted, reported, and the campaign goes on
                tally.add('harness', 'exception', False, '[%s:%d] %s' % (
                    args.seed, idx, traceback.format_exc(limit=6).replace('\n', ' | ')))
            tally.messages += 1
    finally:
        w.stop()
        if cpp:
            cpp.stop()
    with open(args.out, 'w') as fh:
        json.dump(tally.to_json(), fh)


def aggregate(files, label_long):
    groups = {}
    messages = 0
    notes = {}
    for fn in files:
        with open(fn) as fh:
            d = json.load(fh)
        messages += d['messages']
        for k, (p, f, reps) in d['groups'].items():
            g = groups.setdefault(k, [0, 0, []])
            g[0] += p
            g[1] += f
            g[2] += reps
        for k, v in d['notes'].items():
            notes[k] = notes.get(k, 0) + v
    passed = failed = 0
    checked = disagreements = 0
    for k in sorted(groups):
        p, f, reps = groups[k]
        checked += p + f
        if f:
            failed += 1
            disagreements += f
            for rep in reps[:MAX_REPORTED]:
                print('FAIL %s %s' % (k, rep))
            if f > len(reps[:MAX_REPORTED]):
                print('FAIL %s: %d more' % (k, f - len(reps[:MAX_REPORTED])))
        else:
            passed += 1
    fixtures_n = sum(1 for k in groups if k.startswith('fixture '))
    per_check = {}
    for k, (p, f, _) in groups.items():
        c = 'fixture' if k.startswith('fixture ') else k.split(' ')[0]
        pc = per_check.setdefault(c, [0, 0])
        pc[0] += p
        pc[1] += f
    print('checks: ' + ', '.join('%s %d%s' % (c, p + f, ' (%d failed)' % f if f else '')
                                 for c, (p, f) in sorted(per_check.items())))
    edge = {k: v for k, v in notes.items() if not k.startswith(('input refused', 'damaged'))}
    refused = {}
    for k, v in notes.items():
        if k.startswith('input refused'):
            k = k[len('input refused ('):-1]
            if re.match(r'(varint|fixed32|fixed64|length-delimited) for a \w+ field$', k):
                k = 'a wire type that the field does not take'
            refused[k] = refused.get(k, 0) + v
    print('campaign: %d random messages: %d edge inputs (%s), %d damaged inputs, %d inputs refused as '
          'the model expects (%s); %d fixture rows; %d checks made, %d disagreements, in %d of %d check groups'
          % (messages, _edges(groups), _notes(edge), notes.get('damaged input', 0), sum(refused.values()),
             _notes(refused), fixtures_n, checked, disagreements, failed, len(groups)))
    return passed, failed


def _edges(groups):
    return sum(p + f for k, (p, f, _) in groups.items() if k.startswith('mutation '))


def _notes(notes):
    return ', '.join('%s %d' % (k, v) for k, v in sorted(notes.items()))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--gen')
    ap.add_argument('--php')
    ap.add_argument('--so')
    ap.add_argument('--seed', default='korvel')
    ap.add_argument('--count', type=int, default=0)
    ap.add_argument('--shard', type=int, default=0)
    ap.add_argument('--shards', type=int, default=1)
    ap.add_argument('--fixtures', action='store_true')
    ap.add_argument('--cpp', help='the refcpp binary (the C++ library side of the reference)')
    ap.add_argument('--out')
    ap.add_argument('--aggregate', nargs='*')
    ap.add_argument('--only', type=int, nargs='*', help='run only these message indices')
    args = ap.parse_args()
    if args.aggregate is not None:
        p, f = aggregate(args.aggregate, False)
        print('%d passed, %d failed' % (p, f))
        sys.exit(1 if f else 0)
    shard_main(args)


if __name__ == '__main__':
    main()
