#!/usr/bin/env bash
# Builds the libFuzzer target of the engine-free wire code (fuzz/wire_fuzzer.cpp) with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer, replays the saved regression inputs, then fuzzes.
#
# Usage: fuzz/run-wire.sh [seconds]        (default 60)
# Environment: FUZZ_JOBS     parallel fuzzing processes (libFuzzer -fork), default 1
#              FUZZ_CORPUS   corpus folder, kept between runs (default build/fuzz/wire-corpus)
# Ends with "wire fuzzer: N executions in S s, C crashes" and exits non-zero on a crash; a crashing input
# is left in build/fuzz/wire-artifacts/ (copy it to fuzz/regressions/wire/ once it is fixed).
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
korvel_need clang-14 libclang-rt-14-dev

seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
work=$KORVEL_BUILD/fuzz
corpus=${FUZZ_CORPUS:-$work/wire-corpus}
artifacts=$work/wire-artifacts
bin=$work/wire_fuzzer
mkdir -p "$work" "$corpus" "$artifacts"

# Rebuilt when the target or any engine-free header it includes changed.
src=$KORVEL_TOP/fuzz/wire_fuzzer.cpp
if [ ! -x "$bin" ] || [ -n "$(find "$src" "$KORVEL_TOP"/codec/*.h -newer "$bin" 2>/dev/null)" ]; then
  clang++-14 -std=c++17 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -I"$KORVEL_TOP" "$src" -o "$bin"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# 1. Inputs that once failed must keep passing.
regressions=("$KORVEL_TOP"/fuzz/regressions/wire/*)
if [ -e "${regressions[0]}" ]; then
  if ! "$bin" "${regressions[@]}" >"$work/wire-regressions.log" 2>&1; then
    grep -vE '^(INFO|Running|Executed)' "$work/wire-regressions.log" | head -n 40
    echo "wire fuzzer: 0 executions in 0 s, 1 crashes (a saved regression input fails)"
    exit 1
  fi
fi

# 2. The seeds, written into the corpus under fixed names.
n=0
while read -r line; do
  n=$((n + 1))
  perl -e 'print pack("H*", $ARGV[0])' "$(echo "$line" | tr -d ' ')" >"$corpus/seed-$n"
done < <(grep -vE '^\s*(#|$)' "$KORVEL_TOP/fuzz/seeds/wire.txt")

# 3. The campaign.
log=$work/wire-fuzz.log
start=$(date +%s)
status=0
if [ "$jobs" -gt 1 ]; then
  "$bin" -fork="$jobs" -max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1 || status=$?
  execs=$(grep -aoE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
else
  "$bin" -max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$corpus" >"$log" 2>&1 || status=$?
  execs=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1)
fi
elapsed=$(( $(date +%s) - start ))
execs=${execs:-0}
crashes=0
if [ $status -ne 0 ]; then
  crashes=1
  grep -aE 'check failed|ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -n 20
fi
echo "wire fuzzer: $execs executions in $elapsed s, $crashes crashes (log: $log)"
[ $crashes -eq 0 ]
