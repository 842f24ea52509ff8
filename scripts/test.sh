#!/usr/bin/env bash
# Builds korvel and runs the whole test suite: the .phpt tests (run-tests.php, against the fresh module,
# with -n), the C++ unit tests of the engine-free wire code and quick fuzz campaigns. Ends with
# "N passed, M failed".
# Options: --valgrind runs the .phpt suite under valgrind (USE_ZEND_ALLOC=0) as well.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
valgrind=0
[ "${1:-}" = "--valgrind" ] && valgrind=1

korvel_need "${KORVEL_BUILD_PACKAGES[@]}" "${KORVEL_TEST_PACKAGES[@]}"
korvel_need_cgi
[ $valgrind -eq 1 ] && korvel_need valgrind
echo "build: PHP $PHP_VERSION ($PHP_CONFIG) -> $KORVEL_SO"
korvel_build || { echo "0 passed, 1 failed"; exit 1; }

passed=0
failed=0
out=$KORVEL_BUILD/test-output
mkdir -p "$out"

# 1. Generated arginfo must match the stubs.
if bash "$KORVEL_TOP/scripts/gen-stubs.sh" --check >"$out/stubs.log" 2>&1; then
  passed=$((passed + 1))
else
  echo "FAIL: arginfo headers are out of date with the stubs (run scripts/gen-stubs.sh)"; cat "$out/stubs.log"
  failed=$((failed + 1))
fi

# 2. C++ unit tests of the engine-free code.
if ls "$KORVEL_TOP"/tests/unit/*.cpp >/dev/null 2>&1; then
  if g++ -std=c++17 -O1 -g -Wall -Wextra -I"$KORVEL_TOP" "$KORVEL_TOP"/tests/unit/*.cpp \
       -o "$KORVEL_BUILD/unit-tests" -lgtest -lgtest_main -pthread 2>"$out/unit-build.log"; then
    "$KORVEL_BUILD/unit-tests" --gtest_brief=1 >"$out/unit.log" 2>&1
    u_pass=$(grep -oE '\[  PASSED  \] [0-9]+' "$out/unit.log" | grep -oE '[0-9]+$' || echo 0)
    u_fail=$(grep -oE '\[  FAILED  \] [0-9]+ test' "$out/unit.log" | grep -oE '[0-9]+' | head -n 1 || true)
    u_fail=${u_fail:-0}
    [ "$u_pass" -eq 0 ] && [ "$u_fail" -eq 0 ] && u_fail=1
    grep -E '^\[  FAILED  \]|Failure' "$out/unit.log" | head -n 40
    echo "unit tests: $u_pass passed, $u_fail failed"
    passed=$((passed + u_pass)); failed=$((failed + u_fail))
  else
    echo "FAIL: unit tests did not build"; head -n 40 "$out/unit-build.log"
    failed=$((failed + 1))
  fi
fi

# 3. The .phpt suite.
run_phpt() {
  local log=$1; shift
  local runtests
  runtests=$(korvel_run_tests_php)
  NO_INTERACTION=1 TEST_PHP_EXECUTABLE=$PHP_BIN TEST_PHP_CGI_EXECUTABLE=$PHP_CGI_BIN \
  KORVEL_SO=$KORVEL_SO KORVEL_PHP=$PHP_BIN KORVEL_CGI=$PHP_CGI_BIN KORVEL_TOP=$KORVEL_TOP \
    "$PHP_BIN" -n "$runtests" -n -d "extension=$KORVEL_SO" -j"$jobs" -q --show-diff "$@" \
    "$KORVEL_TOP/tests" >"$log" 2>&1
  local p f
  p=$(grep -E '^Tests passed' "$log" | grep -oE '[0-9]+' | head -n 1)
  f=$(grep -E '^Tests failed' "$log" | grep -oE '[0-9]+' | head -n 1)
  local lk; lk=$(grep -E '^Tests leaked' "$log" | grep -oE '[0-9]+' | head -n 1)
  p=${p:-0}; f=${f:-0}; lk=${lk:-0}
  f=$((f + lk))
  [ "$p" -eq 0 ] && [ "$f" -eq 0 ] && f=1
  sed -n '/^\(FAILED\|LEAKED\|BORKED\|WARNED\) TEST SUMMARY/,/^=====/p' "$log" | grep -v '^[=-]*$' | head -n 60
  echo "$p $f"
}
jobs=$(korvel_jobs)
run_phpt "$out/phpt.log" >"$out/phpt.summary"
grep -v '^[0-9]* [0-9]*$' "$out/phpt.summary"
res=$(tail -n 1 "$out/phpt.summary")
echo "phpt tests: ${res% *} passed, ${res#* } failed"
[ "${res#* }" -eq 0 ] || echo "  (run-tests output: $out/phpt.log)"
passed=$((passed + ${res% *})); failed=$((failed + ${res#* }))

if [ $valgrind -eq 1 ]; then
  # PCRE's JIT code reads past its buffers in ways valgrind reports; the interpreter is checked instead.
  # Half the usual processes: each valgrind run is many times heavier than a plain one, and the machine
  # may be small or shared (KORVEL_MAX_JOBS caps every parallel step).
  jobs=$(( ($(korvel_jobs) + 1) / 2 ))
  USE_ZEND_ALLOC=0 run_phpt "$out/phpt-valgrind.log" -m -d pcre.jit=0 >"$out/phpt-valgrind.summary"
  grep -v '^[0-9]* [0-9]*$' "$out/phpt-valgrind.summary"
  res=$(tail -n 1 "$out/phpt-valgrind.summary")
  echo "phpt under valgrind: ${res% *} passed, ${res#* } failed"
  passed=$((passed + ${res% *})); failed=$((failed + ${res#* }))
fi

# 4. Byte-exactness against the reference implementation, when its checks exist.
if [ -x "$KORVEL_TOP/tests/conformance/run.sh" ]; then
  res=$(bash "$KORVEL_TOP/tests/conformance/run.sh" --quick 2>&1 | tee "$out/conformance.log" | tail -n 1)
  cp=$(echo "$res" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  cf=$(echo "$res" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' || echo 1)
  grep -E '^FAIL' "$out/conformance.log" | head -n 40
  echo "conformance: $cp passed, $cf failed"
  passed=$((passed + cp)); failed=$((failed + cf))
fi

# 4b. The .proto-driven differential test: classes from protoc-gen-korvel against protobuf's Python package
# (its C++ and pure-Python backends) on random and edge-case messages, byte for byte.
if [ -x "$KORVEL_TOP/tests/differential/run.sh" ]; then
  res=$(KORVEL_SO=$KORVEL_SO KORVEL_BUILD_DIR=$KORVEL_BUILD timeout 600 bash "$KORVEL_TOP/tests/differential/run.sh" --quick 2>&1 |
        tee "$out/differential.log" | tail -n 1)
  dp=$(echo "$res" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  df=$(echo "$res" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' || echo 1)
  [ "$dp" -eq 0 ] && [ "$df" -eq 0 ] && df=1
  grep -E '^FAIL' "$out/differential.log" | head -n 40
  echo "differential: $dp passed, $df failed"
  passed=$((passed + dp)); failed=$((failed + df))
fi

# 5. protoc-gen-korvel: classes generated from .proto files, checked against the reference, with this
# build of the module.
if [ -f "$KORVEL_TOP/tests/plugin/run.sh" ]; then
  res=$(KORVEL_SO=$KORVEL_SO KORVEL_BUILD_DIR=$KORVEL_BUILD timeout 600 bash "$KORVEL_TOP/tests/plugin/run.sh" 2>&1 |
        tee "$out/plugin.log" | tail -n 1)
  pp=$(echo "$res" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  pf=$(echo "$res" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' || echo 1)
  [ "$pp" -eq 0 ] && [ "$pf" -eq 0 ] && pf=1
  grep -E '^FAIL' "$out/plugin.log" | head -n 40
  echo "plugin: $pp passed, $pf failed"
  passed=$((passed + pp)); failed=$((failed + pf))
fi

# 5b. The JSON mapping against protobuf's Python package: random messages printed and parsed both ways
#     (tests/json/run.sh), and the shipped well-known types up to date with the generator.
if [ -f "$KORVEL_TOP/tests/json/run.sh" ]; then
  res=$(KORVEL_SO=$KORVEL_SO KORVEL_BUILD_DIR=$KORVEL_BUILD timeout 600 bash "$KORVEL_TOP/tests/json/run.sh" 300 1 2>&1 |
        tee "$out/json.log" | tail -n 1)
  jp=$(echo "$res" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
  jf=$(echo "$res" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' || echo 1)
  [ "$jp" -eq 0 ] && [ "$jf" -eq 0 ] && jf=1
  grep -A3 -E '^FAIL' "$out/json.log" | head -n 40
  if KORVEL_BUILD_DIR=$KORVEL_BUILD bash "$KORVEL_TOP/scripts/gen-wkt.sh" --check >"$out/wkt.log" 2>&1; then
    jp=$((jp + 1))
  else
    jf=$((jf + 1)); cat "$out/wkt.log"
  fi
  echo "json: $jp passed, $jf failed"
  passed=$((passed + jp)); failed=$((failed + jf))
fi

# 6. Packaging: package.xml, the PECL archive installed with pecl and with phpize into folders of their
#    own and loaded from there through korvel.ini, composer.json for PIE, the IDE stubs.
res=$(bash "$KORVEL_TOP/tests/packaging/run.sh" 2>&1 | tee "$out/packaging.log" | tail -n 1)
kp=$(echo "$res" | grep -oE '^[0-9]+ passed' | grep -oE '[0-9]+' || echo 0)
kf=$(echo "$res" | grep -oE '[0-9]+ failed' | grep -oE '[0-9]+' || echo 1)
[ "$kp" -eq 0 ] && [ "$kf" -eq 0 ] && kf=1
grep -vE '^[0-9]+ passed' "$out/packaging.log" | head -n 40
echo "packaging: $kp passed, $kf failed"
passed=$((passed + kp)); failed=$((failed + kf))

# 7. Quick fuzz campaigns, about a minute and a half in all (KORVEL_NO_FUZZ=1 skips them): the wire fuzzer
#    under ASan+UBSan for KORVEL_FUZZ_SECONDS (45), the extension driver over a fixed slice of inputs,
#    plain and under valgrind, and the JSON reader's driver (about 20 s). Each campaign counts as one test.
#    The long campaigns: fuzz/README.md.
if [ "${KORVEL_NO_FUZZ:-0}" != 1 ]; then
  fz_pass=0
  fz_fail=0
  fuzz_step() {
    local name=$1; shift
    if "$@" >"$out/fuzz-$name.log" 2>&1; then
      fz_pass=$((fz_pass + 1))
    else
      fz_fail=$((fz_fail + 1))
      grep -avE '^(ext fuzzer|wire fuzzer|json fuzzer)' "$out/fuzz-$name.log" | tail -n 20
    fi
    grep -aE '^(ext fuzzer|wire fuzzer|json fuzzer)' "$out/fuzz-$name.log" | tail -n 1
  }
  fuzz_step wire bash "$KORVEL_TOP/fuzz/run-wire.sh" "${KORVEL_FUZZ_SECONDS:-45}"
  fuzz_step ext env FUZZ_JOBS=2 FUZZ_SEED=1 bash "$KORVEL_TOP/fuzz/run-ext.sh" 30000
  fuzz_step ext-valgrind env FUZZ_MODE=valgrind FUZZ_JOBS=2 FUZZ_SEED=1 FUZZ_FIRST=30000 \
    bash "$KORVEL_TOP/fuzz/run-ext.sh" 3000
  fuzz_step json env FUZZ_JOBS=2 FUZZ_SEED=1 bash "$KORVEL_TOP/fuzz/run-json.sh" 100000
  echo "fuzz: $fz_pass passed, $fz_fail failed"
  passed=$((passed + fz_pass)); failed=$((failed + fz_fail))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
