#!/usr/bin/env bash
# Times korvel's UTF-8 check (codec/utf8.h) against simdjson's validator on the benchmark's text shapes
# (never part of the tests). Prints a Markdown table of nanoseconds per text.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
korvel_need libsimdjson-dev g++
mkdir -p "$KORVEL_BUILD/bench"
g++ -O2 -std=c++17 -I"$KORVEL_TOP" -o "$KORVEL_BUILD/bench/utf8_bench" "$KORVEL_TOP/bench/cpp/utf8_bench.cc" -lsimdjson
exec "$KORVEL_BUILD/bench/utf8_bench"
