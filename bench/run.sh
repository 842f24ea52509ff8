#!/usr/bin/env bash
# Benchmarks korvel against its peers (never part of the tests): installs the peers from Debian when
# missing, builds korvel, generates the protoc classes (PHP and C++), builds the C++ peer, then runs
# bench/bench.php, which checks the peers against each other and prints the tables in Markdown.
#   bash bench/run.sh [--seconds=S] [--reps=N] [--no-memory] [--no-callgrind] [--markdown=FILE]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

korvel_need php-google-protobuf php8.2-igbinary php8.2-msgpack libprotobuf-dev protobuf-compiler valgrind \
  pkg-config g++
korvel_build

out=$KORVEL_BUILD/bench
gen=$out/gen
mkdir -p "$out/run" "$gen"
proto=$KORVEL_TOP/bench/proto/bench.proto
peer=$out/peer
if [ ! -x "$peer" ] || [ "$proto" -nt "$peer" ] || [ "$KORVEL_TOP/bench/cpp/peer.cc" -nt "$peer" ]; then
  rm -rf "$gen" && mkdir -p "$gen"
  protoc -I"$KORVEL_TOP/bench/proto" --php_out="$gen" --cpp_out="$gen" "$proto"
  # shellcheck disable=SC2046
  g++ -O2 -std=c++17 -I"$gen" -o "$peer" "$KORVEL_TOP/bench/cpp/peer.cc" "$gen/bench.pb.cc" \
    $(pkg-config --cflags --libs protobuf)
fi

# korvel's protobuf-style classes of the same messages (api=protobuf), in the namespace KorvelGen\BenchPb.
kgen=$out/korvel-gen
plugin=$(bash "$KORVEL_TOP/plugin/build.sh")
rm -rf "$kgen" && mkdir -p "$kgen"
protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out=namespace_prefix=KorvelGen:"$kgen" \
  -I"$KORVEL_TOP/bench/proto" "$proto"

export BENCH_GEN=$gen BENCH_KGEN=$kgen BENCH_OUT=$out/run BENCH_CPP_PEER=$peer
export BENCH_PHP="$PHP_BIN -n -d extension=$KORVEL_SO -d extension=igbinary.so -d extension=msgpack.so -d extension=ctype.so -d memory_limit=2G"
# shellcheck disable=SC2086
exec $BENCH_PHP "$KORVEL_TOP/bench/bench.php" "$@"
