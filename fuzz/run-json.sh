#!/usr/bin/env bash
# Runs the JSON reader's fuzz driver (fuzz/json_driver.php) over `count` inputs: fuzz/run-ext.sh with
# FUZZ_TARGET=json, so FUZZ_MODE (plain, valgrind, asan), FUZZ_JOBS, FUZZ_SEED, FUZZ_FIRST and FUZZ_CHUNK
# work as there. Ends with "json fuzzer (MODE, ...): N inputs, ... P problems"; exits non-zero when P > 0.
#
# Usage: fuzz/run-json.sh [count]           (default 20000)
FUZZ_TARGET=json exec bash "$(dirname "$0")/run-ext.sh" "$@"
