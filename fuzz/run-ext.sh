#!/usr/bin/env bash
# Runs the extension fuzz driver (fuzz/ext_driver.php) over `count` inputs, split into chunks that run in
# parallel, each chunk in as many PHP processes as it takes: a process that ends early (a crash, a
# sanitizer report, a fatal error) is followed by one that resumes after the input it stopped at.
#
# Usage: fuzz/run-ext.sh [count]            (default 20000)
# Environment:
#   FUZZ_MODE    plain (default), valgrind (USE_ZEND_ALLOC=0, definite leaks and memory errors count), or
#                asan (the module built with clang's AddressSanitizer and UndefinedBehaviorSanitizer into
#                build/asan, loaded into Debian's PHP with the sanitizer runtime preloaded)
#   FUZZ_JOBS    parallel processes, at most 3 (default 2)
#   FUZZ_SEED    campaign seed (default 1); input i of a seed is always the same input
#   FUZZ_FIRST   index of the first input (default 0), to continue a campaign
#   FUZZ_CHUNK   inputs per chunk (default 5000 plain, 1000 valgrind, 2000 asan)
#   FUZZ_TARGET  ext (default): fuzz/ext_driver.php, the binary codec and the message API; json:
#                fuzz/json_driver.php, mergeFromJsonString on mutated JSON texts (fuzz/run-json.sh)
# Ends with "ext fuzzer (MODE): N inputs, ... P problems"; exits non-zero when P > 0. Problems (with their
# inputs in hexadecimal) are collected in build/fuzz/ext-MODE/problems.log.
set -uo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

count=${1:-20000}
mode=${FUZZ_MODE:-plain}
jobs=${FUZZ_JOBS:-2}
[ "$jobs" -gt 3 ] && jobs=3
seed=${FUZZ_SEED:-1}
first=${FUZZ_FIRST:-0}
target=${FUZZ_TARGET:-ext}
case $target in
  ext|json) ;;
  *) echo "FUZZ_TARGET must be ext or json" >&2; exit 2 ;;
esac
case $mode in
  plain) chunk=${FUZZ_CHUNK:-5000} ;;
  valgrind) chunk=${FUZZ_CHUNK:-1000}; korvel_need valgrind ;;
  asan) chunk=${FUZZ_CHUNK:-2000}; korvel_need clang-14 libclang-rt-14-dev ;;
  *) echo "FUZZ_MODE must be plain, valgrind or asan" >&2; exit 2 ;;
esac

if [ "$mode" = asan ]; then
  # A build of its own; clang's runtime is a shared library that Debian's PHP gets preloaded.
  export KORVEL_BUILD_DIR=$KORVEL_TOP/build/asan
  KORVEL_BUILD=$KORVEL_BUILD_DIR
  KORVEL_SO=$KORVEL_BUILD/src/modules/korvel.so
  export CC=clang-14 CXX=clang++-14
  export KORVEL_CXXFLAGS="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
fi
korvel_build || { echo "$target fuzzer ($mode): 0 inputs, build failed, 1 problems"; exit 1; }

work=$KORVEL_TOP/build/fuzz/$target-$mode
mkdir -p "$work"
rm -f "$work"/chunk-*
# The campaign loads its own copy of the module: a rebuild meanwhile must not change it under the
# running processes.
cp "$KORVEL_SO" "$work/korvel.so"
KORVEL_SO=$work/korvel.so
driver=$KORVEL_TOP/fuzz/${target}_driver.php

export FZ_MODE=$mode FZ_WORK=$work FZ_DRIVER=$driver FZ_SO=$KORVEL_SO FZ_PHP=$PHP_BIN FZ_SEED=$seed
if [ "$mode" = asan ]; then
  # PHP opens extensions with RTLD_DEEPBIND, which the sanitizer runtime refuses: a preloaded dlopen
  # (fuzz/no_deepbind.c) drops the flag. It must come before the runtime, whose link-order check is off.
  clang-14 -shared -fPIC -O1 "$KORVEL_TOP/fuzz/no_deepbind.c" -o "$work/no_deepbind.so" -ldl
  export FZ_PRELOAD="$work/no_deepbind.so $(clang++-14 -print-file-name=libclang_rt.asan-x86_64.so)"
fi

# Runs inputs [from, to) and writes "inputs decoded rejected refused utf8 fatal problems" to its .sum file.
run_chunk() {
  local from=$1 to=$2
  local tag=chunk-$from
  local state=$FZ_WORK/$tag.state out=$FZ_WORK/$tag.out err=$FZ_WORK/$tag.err
  local problems=$FZ_WORK/$tag.problems
  local inputs=0 decoded=0 rejected=0 refused=0 utf8=0 fatal=0 bad=0
  local at=$from rc
  : >"$problems"
  while [ "$at" -lt "$to" ]; do
    : >"$state"
    local cmd=("$FZ_PHP" -n -d "extension=$FZ_SO" -d memory_limit=512M "$FZ_DRIVER" --seed="$FZ_SEED"
      --from="$at" --to="$to" --state="$state")
    case $FZ_MODE in
      plain) timeout 600 "${cmd[@]}" >"$out" 2>"$err"; rc=$? ;;
      valgrind)
        USE_ZEND_ALLOC=0 timeout 3600 valgrind -q --error-exitcode=99 --leak-check=full \
          --show-leak-kinds=definite --errors-for-leak-kinds=definite --log-fd=2 \
          "${cmd[@]}" --trace >"$out" 2>"$err"; rc=$? ;;
      asan)
        USE_ZEND_ALLOC=0 LD_PRELOAD=$FZ_PRELOAD ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:exitcode=98:verify_asan_link_order=0 \
          UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 timeout 1200 "${cmd[@]}" --trace >"$out" 2>"$err"
        rc=$? ;;
    esac
    local stats; stats=$(grep -a '^STATS' "$out" | tail -n 1)
    get() { echo "$stats" | grep -oE " $1=-?[0-9]+" | grep -oE -- '-?[0-9]+$' || echo 0; }
    inputs=$((inputs + $(get inputs))); decoded=$((decoded + $(get decoded)))
    rejected=$((rejected + $(get rejected))); refused=$((refused + $(get refused_by_type)))
    utf8=$((utf8 + $(get invalid_utf8))); bad=$((bad + $(get problems)))
    grep -a '^PROBLEM' "$out" >>"$problems"
    # Reports of valgrind or the sanitizers (the driver's own INPUT lines aside) are problems. A fatal
    # error ends the request by a long jump past the frames that hold the current objects, so after the
    # expected one the memory they hold is reported lost: then only reports other than leaks count.
    local expected_fatal=0
    [ -n "$FATAL_EXPECTED" ] && grep -aq "$FATAL_EXPECTED" "$out" && expected_fatal=1
    local reports
    if [ $expected_fatal -eq 1 ]; then
      reports=$(grep -aE '^==[0-9]+== [A-Z]' "$err" | grep -avE "$LEAK_OR_DETAIL" | head -n 1)
      reports+=$(grep -aE 'runtime error|AddressSanitizer' "$err" | head -n 1)
    else
      reports=$(grep -avE '^INPUT [0-9]+$' "$err" | grep -aE '==[0-9]+==|runtime error|AddressSanitizer|Sanitizer' | head -n 1)
    fi
    if [ -n "$reports" ] || { [ "$rc" -eq 98 ] || { [ "$rc" -eq 99 ] && [ $expected_fatal -eq 0 ]; }; }; then
      bad=$((bad + 1))
      local last_input; last_input=$(grep -aB1000000 -m1 -E '==[0-9]+==|runtime error|Sanitizer' "$err" | grep -aE '^INPUT' | tail -n 1)
      { echo "REPORT $FZ_MODE after ${last_input:-no input} (log $err.$at)"; cat "$state"; } >>"$problems"
      cp "$err" "$err.$at"
    fi
    if [ "$(get done)" = 1 ] && [ "$rc" -eq 0 -o "$rc" -eq 99 ]; then
      break
    fi
    # The process stopped early: find the input it stopped at and go on after it.
    local stopped; stopped=$(cut -d' ' -f1 "$state")
    if [ -z "$stopped" ]; then
      bad=$((bad + 1)); echo "STOP before any input at $at (rc $rc)" >>"$problems"; at=$((at + 1)); continue
    fi
    if [ $expected_fatal -eq 1 ]; then
      fatal=$((fatal + 1))
    else
      bad=$((bad + 1))
      { echo "STOP rc=$rc: $(grep -aE '^FATAL_MESSAGE' "$out" | head -c 300)"; cat "$state"; } >>"$problems"
      # Counted by the driver only when its shutdown function ran.
      [ -z "$stats" ] && inputs=$((inputs + stopped - at + 1))
    fi
    at=$((stopped + 1))
  done
  echo "$inputs $decoded $rejected $refused $utf8 $fatal $bad" >"$FZ_WORK/$tag.sum"
}
export -f run_chunk
# Fatal errors that inputs may raise by design (FATAL_MESSAGE lines matching it count as expected, not as
# problems): none, since a tag longer than ten bytes throws; and the valgrind lines that are leak records
# or the details of a report.
export FATAL_EXPECTED=''
export LEAK_OR_DETAIL='are (definitely|indirectly|possibly) lost|== (Address|Block|Uninitialised value was|HEAP|LEAK|ERROR|For |Rerun|All |in use)'


start=$(date +%s)
for ((from = first; from < first + count; from += chunk)); do
  to=$((from + chunk)); [ $to -gt $((first + count)) ] && to=$((first + count))
  echo "$from $to"
done | xargs -P "$jobs" -L 1 bash -c 'run_chunk "$0" "$1"'

read -r inputs decoded rejected refused utf8 fatal bad < <(cat "$work"/chunk-*.sum 2>/dev/null |
  awk '{for (i = 1; i <= 7; i++) s[i] += $i} END {printf "%d %d %d %d %d %d %d\n", s[1], s[2], s[3], s[4], s[5], s[6], s[7]}')
cat "$work"/chunk-*.problems > "$work/problems.log" 2>/dev/null
head -c 4000 "$work/problems.log"
elapsed=$(( $(date +%s) - start ))
if [ "$target" = json ]; then
  echo "json fuzzer ($mode, seed $seed, inputs $first-$((first + count - 1))): $inputs inputs in $elapsed s," \
    "$decoded mapped, $rejected refused, $refused refused by typed properties, $utf8 not printable (UTF-8)," \
    "$fatal expected fatal errors, $bad problems"
else
  echo "ext fuzzer ($mode, seed $seed, inputs $first-$((first + count - 1))): $inputs inputs in $elapsed s," \
    "$decoded decoded, $rejected rejected ($refused by typed properties), $utf8 not re-encodable (UTF-8)," \
    "$fatal expected fatal errors, $bad problems"
fi
[ "$bad" -eq 0 ]
