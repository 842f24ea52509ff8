#!/usr/bin/env bash
# Differential test of korvel against protobuf's reference implementations, driven by the .proto files in
# protos/: protoc writes the reference's Python classes and protoc-gen-korvel korvel's from the same
# files; random and edge-case messages are then decoded, built and merged on both sides, and korvel's
# bytes must be the reference's. Shards alternate between the Python package's backends: "cpp" (the C++
# library) and "python" (pure Python).
#
#   tests/differential/run.sh [--quick]      4,000 random cases and the fixed ones (a few seconds)
#   tests/differential/run.sh --long [N]     N random cases (default 100,000)
#   options: --seed S, --jobs J (shards, default 2), --count N, --keep (keep the work folder)
#
# Uses the module at $KORVEL_SO (default build/src/modules/korvel.so), the PHP binary at $KORVEL_PHP
# (default /usr/bin/php8.2) and the plugin at $KORVEL_BUILD_DIR/protoc-gen-korvel (built when missing).
# Prints one line per failing check group starting with FAIL, the run's figures, and ends with
# "N passed, M failed" (one test per check and message type).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
count=4000
seed=korvel
jobs=2
keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --quick) count=4000 ;;
    --long)
      count=100000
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
build=${KORVEL_BUILD_DIR:-$top/build}

fail_setup() { echo "FAIL differential setup: $1"; echo "0 passed, 1 failed"; exit 1; }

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
plugin=$build/protoc-gen-korvel
if [ ! -x "$plugin" ]; then
  KORVEL_BUILD_DIR=$build bash "$top/plugin/build.sh" >/dev/null 2>&1 || fail_setup "protoc-gen-korvel did not build"
fi

mkdir -p "$build" 2>/dev/null
work=$(mktemp -d "$build/differential.XXXXXX" 2>/dev/null || mktemp -d)
[ $keep -eq 1 ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/py" "$work/php"
protos=(korvdiff2.proto korvdiff3.proto)
(cd "$here/protos" && protoc --python_out="$work/py" "${protos[@]}") || fail_setup "protoc --python_out failed"
# Narrow types keep what they do not know; proto2 defaults would be written back by korvel when a
# decoded message lacked the field, so they are left out (the reference writes only what was set).
(cd "$here/protos" && protoc --plugin=protoc-gen-korvel="$plugin" \
   --korvel_out=no_defaults,unknown_fields=korvdiff2.Narrow+korvdiff3.Narrow:"$work/php" "${protos[@]}") ||
  fail_setup "protoc-gen-korvel failed"

pids=()
for ((i = 0; i < jobs; i++)); do
  impl=cpp
  [ $((i % 2)) -eq 1 ] && impl=python
  PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION=$impl "$py" "$here/runner.py" --gen "$work/py" --classes "$work/php" \
    --php "$php" --so "$so" --seed "$seed" --count "$count" --shard "$i" --shards "$jobs" \
    --out "$work/shard$i.json" 2>"$work/shard$i.err" &
  pids+=($!)
done
for ((i = 0; i < jobs; i++)); do
  if ! wait "${pids[$i]}" || [ ! -s "$work/shard$i.json" ]; then
    echo "FAIL differential shard $i did not finish: $(tail -c 1500 "$work/shard$i.err" | tr '\n' ' ')"
    echo '{"groups": {"shard crashed": [0, 1, []]}, "cases": 0, "notes": {}, "impl": "none"}' >"$work/shard$i.json"
  fi
done
[ $keep -eq 1 ] && echo "work folder: $work"
"$py" "$here/runner.py" --aggregate "$work"/shard*.json
