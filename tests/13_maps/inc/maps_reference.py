#!/usr/bin/python3
# Prints the reference encodings of the map tests' messages, as python3-protobuf writes them
# (deterministic: entries sorted by key). Run: protoc --python_out=DIR maps.proto; PYTHONPATH=DIR maps_reference.py
import maps_pb2

def cases():
    m = maps_pb2.Maps()
    m.i32[-1] = 'minus'
    m.i32[0] = ''
    m.i32[7] = 'seven'
    m.i64[-9223372036854775808] = 9223372036854775807
    m.i64[5] = -5
    m.u64[18446744073709551615] = -0.0
    m.u64[9223372036854775808] = 0.5
    m.u64[1] = float('inf')
    m.flags[False] = True
    m.flags[True] = False
    m.items['a'].a = 1
    m.items['b'].b = 'bee'
    m.items['empty'].SetInParent()
    m.s32[-2147483648] = 1.5
    m.s32[3] = -0.25
    m.f64[18446744073709551615] = b'\x00\xff'
    m.f64[0] = b''
    m.sf32[-7] = 4294967295
    m.names['12'] = 12
    m.names['x y'] = -1
    m.f32[4294967295] = -9223372036854775808
    m.u32[4294967295] = -1
    m.s64[-9223372036854775808] = 4294967295
    m.sf64[-1] = 'neg'
    m.kinds[1] = maps_pb2.KIND_NEG
    m.kinds[2] = maps_pb2.KIND_ONE
    yield 'all', m
    for field in [f.name for f in maps_pb2.Maps.DESCRIPTOR.fields]:
        one = maps_pb2.Maps()
        getattr(one, field).MergeFrom(getattr(m, field))
        yield field, one

for name, msg in cases():
    print(name, msg.SerializeToString(deterministic=True).hex())
