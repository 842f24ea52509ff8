#!/usr/bin/env bash
# Differential conformance checks of korvel against protobuf's reference implementations: the Python
# library (python3-protobuf, shards alternating between its C++ backend and its pure-Python one, with
# classes from protoc --python_out) and the C++ library itself (libprotobuf, classes from protoc
# --cpp_out, in the helper refcpp.cc that this script builds).
#
#   tests/conformance/run.sh [--quick]          the fixture table and a quick random campaign (4000)
#   tests/conformance/run.sh --long [N]         the fixture table and N random messages (300000)
#   options: --seed S (default "korvel"), --jobs J (parallel shards, default: the cores, at most 4),
#            --count N (random messages, overrides the size), --keep (keep the work folder)
#
# Uses the module at $KORVEL_SO (default build/src/modules/korvel.so) and the PHP binary at
# $KORVEL_PHP (default /usr/bin/php8.2). Generated files go to build/conformance (or a temp dir); the
# C++ helper is cached there by the hash of its sources.
# Prints one line per failure starting with FAIL, the campaign's figures, and ends with
# "N passed, M failed" (one test per fixture row and per check and message class).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
count=4000
seed=korvel
jobs=$(nproc)
keep=0
[ "$jobs" -gt 4 ] && jobs=4
while [ $# -gt 0 ]; do
  case $1 in
    --quick) count=4000 ;;
    --long)
      count=300000
      if [[ ${2:-} =~ ^[0-9]+$ ]]; then count=$2; shift; fi ;;
    --count) count=${2:?--count needs a number}; shift ;;
    --seed) seed=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    --keep) keep=1 ;;
    *) echo "usage: $0 [--quick|--long [N]] [--count N] [--seed S] [--jobs J] [--keep]" >&2; exit 2 ;;
  esac
  shift
done
[ "$jobs" -lt 1 ] && jobs=1

py=/usr/bin/python3
php=${KORVEL_PHP:-/usr/bin/php8.2}
so=${KORVEL_SO:-$top/build/src/modules/korvel.so}

fail_setup() { echo "FAIL conformance setup: $1"; echo "0 passed, 1 failed"; exit 1; }

# the reference implementations come from Debian
missing=()
for p in python3-protobuf protobuf-compiler libprotobuf-dev g++; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1 ||
      { apt-get update -qq >/dev/null 2>&1; DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1; } ||
      fail_setup "cannot install ${missing[*]}"
  else
    fail_setup "missing packages: ${missing[*]} (apt-get install ${missing[*]})"
  fi
fi
[ -f "$so" ] || fail_setup "no korvel module at $so (build it with scripts/build.sh, or set KORVEL_SO)"
[ -x "$php" ] || fail_setup "no PHP binary at $php (set KORVEL_PHP)"

if mkdir -p "$top/build/conformance" 2>/dev/null && [ -w "$top/build/conformance" ]; then
  base=$top/build/conformance
else
  base=$(mktemp -d)
fi
work=$(mktemp -d "$base/run.XXXXXX")
[ $keep -eq 1 ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/gen"
"$py" "$here/schema.py" "$work/gen" || fail_setup "schema generation failed"
(cd "$work/gen" && protoc --python_out=. korvelconf2.proto korvelconf3.proto) || fail_setup "protoc --python_out failed"

# the C++ helper, rebuilt when the schema or its source changes
hash=$(cat "$work/gen/korvelconf2.proto" "$work/gen/korvelconf3.proto" "$here/refcpp.cc" |
       cat - <(protoc --version) | sha1sum | cut -c1-16)
cppdir=$base/refcpp-$hash
if [ ! -x "$cppdir/refcpp" ]; then
  tmp=$(mktemp -d "$base/refbuild.XXXXXX")
  cp "$work/gen"/korvelconf[23].proto "$tmp/"
  (cd "$tmp" && protoc --cpp_out=. korvelconf2.proto korvelconf3.proto) || fail_setup "protoc --cpp_out failed"
  ok=1
  pids=()
  for src in "$tmp/korvelconf2.pb.cc" "$tmp/korvelconf3.pb.cc" "$here/refcpp.cc"; do
    g++ -std=c++17 -O1 -I"$tmp" -c "$src" -o "$tmp/$(basename "$src" .cc).o" 2>>"$tmp/build.log" &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || ok=0; done
  if [ $ok -eq 1 ] && g++ "$tmp"/*.o -lprotobuf -pthread -o "$tmp/refcpp" 2>>"$tmp/build.log"; then
    rm -rf "$cppdir"
    mv "$tmp" "$cppdir" 2>/dev/null || { rm -rf "$tmp"; [ -x "$cppdir/refcpp" ]; } ||
      fail_setup "cannot keep the C++ helper in $cppdir"
  else
    fail_setup "the C++ helper did not build: $(head -c 1500 "$tmp/build.log" | tr '\n' ' ')"
  fi
  # helpers of earlier schemas are not needed any more
  for old in "$base"/refcpp-????????????????; do
    [ "$old" != "$cppdir" ] && [ -d "$old" ] && rm -rf "$old"
  done
fi

# one shard per job; shards alternate between the Python library's C++ and pure-Python backends, all
# of them also ask the C++ library, and the first shard of each backend runs the fixture table
pids=()
for ((i = 0; i < jobs; i++)); do
  impl=cpp
  [ $((i % 2)) -eq 1 ] && impl=python
  fx=()
  [ "$i" -lt 2 ] && fx=(--fixtures)
  PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION=$impl "$py" "$here/campaign.py" --gen "$work/gen" --php "$php" --so "$so" \
    --cpp "$cppdir/refcpp" --seed "$seed" --count "$count" --shard "$i" --shards "$jobs" "${fx[@]}" \
    --out "$work/shard$i.json" 2>"$work/shard$i.err" &
  pids+=($!)
done
for ((i = 0; i < jobs; i++)); do
  if ! wait "${pids[$i]}" || [ ! -s "$work/shard$i.json" ]; then
    echo "FAIL conformance shard $i did not finish: $(tail -c 1500 "$work/shard$i.err" | tr '\n' ' ')"
    echo '{"groups": {"shard crashed": [0, 1, []]}, "messages": 0, "notes": {}}' >"$work/shard$i.json"
  fi
done
[ $keep -eq 1 ] && echo "work folder: $work"
"$py" "$here/campaign.py" --aggregate "$work"/shard*.json
