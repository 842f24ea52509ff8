#!/usr/bin/env bash
# Differential conformance checks of korvel against protobuf's reference implementations
# (python3-protobuf with its C++ backend and its pure-Python backend, classes from protoc).
#
#   tests/conformance/run.sh [--quick]          the fixture table and a quick random campaign
#   tests/conformance/run.sh --long N           the fixture table and N random messages
#   options: --seed S (default "korvel"), --jobs J (parallel shards, default: the cores, at most 8)
#
# Uses the module at $KORVEL_SO (default build/src/modules/korvel.so) and the PHP binary at
# $KORVEL_PHP (default /usr/bin/php8.2). Generated files go to build/conformance (or a temp dir).
# Prints one line per failure starting with FAIL, the campaign's figures, and ends with
# "N passed, M failed" (one test per fixture row and per check and message class).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
count=1500
seed=korvel
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
while [ $# -gt 0 ]; do
  case $1 in
    --quick) count=1500 ;;
    --long) count=${2:?--long needs a count}; shift ;;
    --seed) seed=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    *) echo "usage: $0 [--quick|--long N] [--seed S] [--jobs J]" >&2; exit 2 ;;
  esac
  shift
done

py=/usr/bin/python3
php=${KORVEL_PHP:-/usr/bin/php8.2}
so=${KORVEL_SO:-$top/build/src/modules/korvel.so}

fail_setup() { echo "FAIL conformance setup: $1"; echo "0 passed, 1 failed"; exit 1; }

# the reference implementations come from Debian
missing=()
for p in python3-protobuf protobuf-compiler; do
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
  work=$(mktemp -d "$top/build/conformance/run.XXXXXX")
else
  work=$(mktemp -d)
fi
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/gen"
"$py" "$here/schema.py" "$work/gen" || fail_setup "schema generation failed"
(cd "$work/gen" && protoc --python_out=. korvelconf2.proto korvelconf3.proto) || fail_setup "protoc failed"

# one shard per job; shards alternate between the reference's C++ and pure-Python backends, and
# the first shard of each backend also runs the fixture table
pids=()
for ((i = 0; i < jobs; i++)); do
  impl=cpp
  [ $((i % 2)) -eq 1 ] && impl=python
  fx=()
  [ "$i" -lt 2 ] && fx=(--fixtures)
  PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION=$impl "$py" "$here/campaign.py" --gen "$work/gen" --php "$php" --so "$so" \
    --seed "$seed" --count "$count" --shard "$i" --shards "$jobs" "${fx[@]}" --out "$work/shard$i.json" \
    2>"$work/shard$i.err" &
  pids+=($!)
done
for ((i = 0; i < jobs; i++)); do
  if ! wait "${pids[$i]}" || [ ! -s "$work/shard$i.json" ]; then
    echo "FAIL conformance shard $i did not finish: $(tail -c 1500 "$work/shard$i.err" | tr '\n' ' ')"
    echo '{"groups": {"shard crashed": [0, 1, []]}, "messages": 0, "notes": {}}' >"$work/shard$i.json"
  fi
done
"$py" "$here/campaign.py" --aggregate "$work"/shard*.json
