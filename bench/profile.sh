#!/usr/bin/env bash
# Profiles one korvel operation under callgrind and prints its top functions (self cost) per operation.
#   bash bench/profile.sh 'W2 book' decode-get [N]     (run bench/run.sh once first: it builds the peers)
# OP is one of instr.php's: encode, decode-get, decode-call, decode-toarray, json-encode, json-decode.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
korvel_build
workload=$1 op=$2 n=${3:-10}
export BENCH_GEN=${BENCH_GEN:-$KORVEL_BUILD/bench/gen}
php="$PHP_BIN -n -d extension=$KORVEL_SO -d extension=igbinary.so -d extension=msgpack.so -d extension=ctype.so -d memory_limit=2G"
out=$KORVEL_BUILD/bench/callgrind.$(echo "$workload-$op" | tr ' ' '_')
# shellcheck disable=SC2086
valgrind --tool=callgrind --callgrind-out-file="$out.0" $php "$KORVEL_TOP/bench/instr.php" "$workload" "$op" 0 2>/dev/null
# shellcheck disable=SC2086
valgrind --tool=callgrind --callgrind-out-file="$out.n" $php "$KORVEL_TOP/bench/instr.php" "$workload" "$op" "$n" 2>/dev/null
# "count<TAB>function" from callgrind_annotate's listing, one line per function: callgrind splits a
# function's cost by the source file of inlined code (or "???"), so the parts are added up by name.
strip() {
  sed -nE 's/^ *([0-9,]+) +\([^)]*\) +(.*)$/\1\t\2/p' | tr -d ',' |
    sed -E 's/ \[[^]]*\]$//; s/\t[^:]*:/\t/; s/\(([^()]|\([^()]*\))*\)//g' |
    awk -F'\t' '{sum[$2] += $1} END {for (f in sum) print sum[f] "\t" f}'
}
# The run with no operation is subtracted function by function, so that start-up does not show.
callgrind_annotate --auto=no --inclusive=no --threshold=100 "$out.0" 2>/dev/null | strip > "$out.base"
callgrind_annotate --auto=no --inclusive=no --threshold=100 "$out.n" 2>/dev/null | strip |
  awk -F'\t' -v n="$n" 'NR==FNR {base[$2]=$1; next} {d=$1-base[$2]; if (d > 0) printf "%12.0f  %s\n", d/n, $2}' "$out.base" - |
  sort -rn | head -n "${TOP:-30}"
