#!/usr/bin/env bash
# The cold-request benchmark (never part of the tests): php-cgi -T with opcache runs requests that load the
# generated classes of an OpenTelemetry-like set of .proto files (bench/proto/otlp: 43 message types),
# build the descriptors of the 14 types an ExportTraceServiceRequest reaches and decode one 1,142-byte
# request (bench/cold/request.txtpb). Prints microseconds (php-cgi's elapsed time) and callgrind
# instructions per request for each step, the descriptor cost per field, and the target.
#   bash bench/cold.sh [--requests=N] [--reps=N]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
korvel_need php8.2-cgi protobuf-compiler valgrind
korvel_build
plugin=$(bash "$KORVEL_TOP/plugin/build.sh" | tail -n 1)
requests=2000 reps=5
for a in "$@"; do
  case $a in
    --requests=*) requests=${a#*=} ;;
    --reps=*) reps=${a#*=} ;;
    *) echo "cold.sh: unknown option $a" >&2; exit 2 ;;
  esac
done

out=$KORVEL_BUILD/bench/cold
rm -rf "$out" && mkdir -p "$out/gen"
protos=$KORVEL_TOP/bench/proto/otlp
(cd "$protos" && protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out="$out/gen" -I. $(find . -name '*.proto' | sort))
protoc -I"$protos" --encode=otelbench.collector.trace.v1.ExportTraceServiceRequest collector/trace_service.proto \
  < "$KORVEL_TOP/bench/cold/request.txtpb" > "$out/request.bin"
types=$(grep -l 'extends \\KorvelMessage' $(find "$out/gen" -name '*.php') | wc -l)
for step in empty load build decode check; do
  {
    echo "<?php"
    echo "const COLD_GEN = '$out/gen';"
    echo "const COLD_REQ = '$out/request.bin';"
    if [ "$step" = check ]; then echo "const COLD_STEP = 'decode'; const COLD_CHECK = 1;"; else echo "const COLD_STEP = '$step';"; fi
    echo "require '$KORVEL_TOP/bench/cold/request.php';"
  } > "$out/$step.php"
done

cgi="$PHP_CGI_BIN -n -d extension=$KORVEL_SO -d zend_extension=opcache.so -d opcache.enable=1 -d opcache.enable_cli=1 \
  -d opcache.validate_timestamps=0 -d opcache.jit=off -d memory_limit=256M"
# shellcheck disable=SC2086
check=$($cgi -q "$out/check.php")
echo "$check" | grep -q '"spans":5,"same":true' || { echo "cold.sh: the request did not decode as expected: $check" >&2; exit 1; }
fields=$(echo "$check" | sed -E 's/.*"fields":([0-9]+).*/\1/')

# Microseconds per request: the median of php-cgi's elapsed time over `reps` runs of `requests` requests.
usec() {
  local step=$1 i list=()
  for ((i = 0; i < reps; i++)); do
    # shellcheck disable=SC2086
    list+=("$($cgi -q -T "$requests" "$out/$step.php" 2>&1 | sed -nE 's/.*Elapsed time: ([0-9.]+) sec.*/\1/p')")
  done
  printf '%s\n' "${list[@]}" | sort -g | awk -v n="$requests" '{a[NR] = $1} END {printf "%.1f", a[int((NR + 1) / 2)] * 1e6 / n}'
}
# Instructions per request: callgrind of 220 requests less that of 20, over 200.
instr() {
  local step=$1 a b
  # shellcheck disable=SC2086
  a=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null $cgi -q -T 20 "$out/$step.php" 2>&1 >/dev/null | sed -nE 's/.*Collected : ([0-9]+).*/\1/p')
  # shellcheck disable=SC2086
  b=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null $cgi -q -T 220 "$out/$step.php" 2>&1 >/dev/null | sed -nE 's/.*Collected : ([0-9]+).*/\1/p')
  echo $(((b - a) / 200))
}
declare -A us ins
for step in empty load build decode; do
  us[$step]=$(usec "$step")
  ins[$step]=$(instr "$step")
done

num() { echo "$1" | sed -E ':a; s/^(-?[0-9]+)([0-9]{3})/\1,\2/; ta'; }
echo "Cold request: php-cgi -T $requests with opcache (median of $reps runs), callgrind for instructions;"
echo "$types message types generated, 14 reached by the request ($fields fields), request $(wc -c < "$out/request.bin") bytes."
echo
echo "| step | µs per request | instructions per request | added by the step |"
echo "|---|--:|--:|--:|"
prev=0
for step in empty load build decode; do
  echo "| $step | ${us[$step]} | $(num "${ins[$step]}") | $(num $((ins[$step] - prev))) |"
  prev=${ins[$step]}
done
korvel_us=$(awk -v a="${us[decode]}" -v b="${us[empty]}" 'BEGIN {printf "%.1f", a - b}')
korvel_in=$((ins[decode] - ins[empty]))
per_field=$(((ins[build] - ins[load]) / fields))
echo
echo "The request less an empty one: $korvel_us µs and $(num $korvel_in) instructions; descriptors $(num $((ins[build] - ins[load]))) instructions, $(num $per_field) per field; first decode $(num $((ins[decode] - ins[build])))."
echo
# protobuf's C extension for PHP is not packaged for Debian: its figures for the same request come from a
# measurement elsewhere (154 µs, 1,176k instructions); the target is 60 % of them.
echo "| target | korvel | required | met |"
echo "|---|--:|--:|:-:|"
yes_no() { if [ "$1" -le "$2" ]; then echo yes; else echo '**no**'; fi; }
echo "| request ≤ 60 % of the C extension's 1,176k instructions | $(num $korvel_in) | ≤ 705,600 | $(yes_no "$korvel_in" 705600) |"
echo "| request ≤ 60 % of the C extension's 154 µs (measured on another machine) | $korvel_us | ≤ 92.4 | $(awk -v a="$korvel_us" 'BEGIN {print (a <= 92.4 ? "yes" : "**no**")}') |"
echo "| descriptor building ≤ 1,000 instructions per field | $(num $per_field) | ≤ 1,000 | $(yes_no "$per_field" 1000) |"
