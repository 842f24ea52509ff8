#!/usr/bin/env bash
# Runs the drop-in program twice: on korvel with classes from protoc-gen-korvel, and on protobuf's pure-PHP
# runtime with classes from protoc --php_out; then compares the two outputs.
#   bash demo/dropin/run.sh [OUT_DIR]     (KORVEL_SO / PLUGIN: use these instead of building)
# Prints the korvel run, then "same output on both runtimes: true|false"; exits 1 when they differ.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/lib.sh"
korvel_need php-google-protobuf protobuf-compiler php8.2-bcmath
if [ -z "${KORVEL_SO_GIVEN:-}" ]; then korvel_build; fi
so=${KORVEL_SO_GIVEN:-$KORVEL_SO}
plugin=${PLUGIN:-$(bash "$here/../../plugin/build.sh")}
out=${1:-$(mktemp -d)}
mkdir -p "$out/korvel" "$out/protobuf"
protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out="$out/korvel" -I"$here" "$here/store.proto"
protoc --php_out="$out/protobuf" -I"$here" "$here/store.proto"
DROPIN_CLASSES=$out/korvel "$PHP_BIN" -n -d extension="$so" "$here/program.php" "$here/autoload-korvel.php" \
  "$out/korvel.bin" >"$out/korvel.txt" 2>&1 || true
DROPIN_CLASSES=$out/protobuf "$PHP_BIN" -n -d extension=bcmath.so -d extension=ctype.so "$here/program.php" "$here/autoload-protobuf.php" \
  "$out/protobuf.bin" >"$out/protobuf.txt" 2>&1 || true
cat "$out/korvel.txt"
echo
if cmp -s "$out/korvel.txt" "$out/protobuf.txt"; then
  echo "same output on both runtimes: true"
else
  echo "same output on both runtimes: false"
  diff "$out/protobuf.txt" "$out/korvel.txt" | head -n 40 || true
  exit 1
fi
