#!/usr/bin/env bash
# The JSON benchmark (never part of the tests): protobuf's JSON mapping of W1-W4 through korvel, through
# json_encode/json_decode of the same data as arrays, and through protobuf's PHP runtime (bench/json.php).
#   bash bench/json.sh [--seconds=S] [--reps=N] [--markdown=FILE]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

korvel_need php-google-protobuf php8.2-bcmath php8.2-igbinary php8.2-msgpack protobuf-compiler
korvel_build

out=$KORVEL_BUILD/bench
gen=$out/json-gen
kgen=$out/json-korvel-gen
proto=$KORVEL_TOP/bench/proto/bench.proto
rm -rf "$gen" "$kgen" && mkdir -p "$gen" "$kgen"
protoc -I"$KORVEL_TOP/bench/proto" --php_out="$gen" "$proto"
plugin=$(bash "$KORVEL_TOP/plugin/build.sh")
protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out=namespace_prefix=KorvelGen:"$kgen" \
  -I"$KORVEL_TOP/bench/proto" "$proto"

export BENCH_GEN=$gen BENCH_KGEN=$kgen
# protobuf's PHP runtime reads 64-bit JSON numbers through bcmath.
exec "$PHP_BIN" -n -d extension="$KORVEL_SO" -d extension=igbinary.so -d extension=msgpack.so -d extension=ctype.so -d extension=bcmath.so -d memory_limit=2G "$KORVEL_TOP/bench/json.php" "$@"
