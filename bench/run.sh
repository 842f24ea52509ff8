#!/usr/bin/env bash
# Builds korvel (optimised) and runs the benchmarks. Never part of the tests.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
korvel_build
"$PHP_BIN" -n -d "extension=$KORVEL_SO" -d memory_limit=1G "$KORVEL_TOP/bench/korvel.php"
