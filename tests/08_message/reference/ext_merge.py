# Reference side of the extension and merge round trip, run with /usr/bin/python3 (python3-protobuf).
#   ext_merge.py OUT_DIR make            prints the hex of message A, message B and of A merged with B
#   ext_merge.py OUT_DIR check HEX       parses HEX and says whether it equals A merged with B
import os
import sys

sys.path.insert(0, sys.argv[1])
import ext_merge_pb2 as pb  # noqa: E402


def build():
    a = pb.Base(id=1, tags=['a'], sub=pb.Sub(name='first'), on=True)
    a.Extensions[pb.note] = 'héllo'
    a.Extensions[pb.marks].extend([-1, 2])
    b = pb.Base(tags=['b', 'c'], sub=pb.Sub(count=1 << 40), on=False)
    b.Extensions[pb.marks].append(-300)
    b.Extensions[pb.extra].name = 'x'
    merged = pb.Base()
    merged.CopyFrom(a)
    merged.MergeFrom(b)
    return a, b, merged


a, b, merged = build()
if sys.argv[2] == 'make':
    for m in (a, b, merged):
        print(m.SerializeToString().hex())
else:
    got = pb.Base()
    got.ParseFromString(bytes.fromhex(sys.argv[3]))
    print('equal' if got == merged else 'different:\n%s\nexpected:\n%s' % (got, merged))
