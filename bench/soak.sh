#!/usr/bin/env bash
# Load check of korvel in long-running PHP workers (never part of the tests; about 2 minutes): php-fpm on a
# unix socket in a temporary folder, fed by a few parallel FastCGI clients (cgi-fcgi), and php-cgi -T
# processes that repeat one request. Every request (bench/soak_request.php) decodes, encodes, merges,
# exports, registers extensions, builds descriptors or fails on bad input; every 25th ends in the
# memory-limit fatal error. The script prints, per worker, the memory in use at the start of its first,
# 10th and last request and its resident size then, and fails when either grew after the warm-up.
#   bash bench/soak.sh [--requests=N] [--clients=C] [--cgi-requests=N]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"

requests=50000      # through php-fpm, split over the clients
clients=4
cgi_requests=10000  # per php-cgi process (two of them)
for arg in "$@"; do
  case $arg in
    --requests=*) requests=${arg#*=} ;;
    --clients=*) clients=${arg#*=} ;;
    --cgi-requests=*) cgi_requests=${arg#*=} ;;
    *) korvel_die "unknown option $arg" ;;
  esac
done
# Resident size may grow this much (kB) after the warm-up: the allocator keeps what a request's peak took.
rss_slack=${SOAK_RSS_SLACK_KB:-2048}

korvel_need php8.2-fpm php8.2-cgi libfcgi-bin
korvel_build
fpm_bin=$(command -v php-fpm8.2 || echo /usr/sbin/php-fpm8.2)
cgi_bin=$(command -v php-cgi8.2 || command -v php-cgi)
script=$KORVEL_TOP/bench/soak_request.php

work=$(mktemp -d /tmp/korvel-soak.XXXXXX)
fpm_pid=
cleanup() {
  if [ -n "$fpm_pid" ] && kill -0 "$fpm_pid" 2>/dev/null; then
    kill -QUIT "$fpm_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$fpm_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$fpm_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The same settings for both servers: korvel and opcache, as a production server would have them.
php_settings=(-d "extension=$KORVEL_SO" -d zend_extension=opcache -d opcache.enable=1 -d opcache.enable_cli=1
  -d memory_limit=128M -d display_errors=1 -d log_errors=0 -d error_reporting=-1)

cat >"$work/fpm.conf" <<EOF
[global]
pid = $work/fpm.pid
error_log = $work/fpm.log
daemonize = no
[soak]
user = $(id -un)
group = $(id -gn)
listen = $work/fpm.sock
pm = static
pm.max_children = $clients
; workers are never replaced: what a request leaves behind adds up over all of a worker's requests
pm.max_requests = 0
catch_workers_output = yes
clear_env = no
EOF
# As root the workers keep the user that runs the script (-R), so that they can write into the folder.
as_root=(); [ "$(id -u)" -eq 0 ] && as_root=(-R)
SOAK_COUNTER=$work/counter "$fpm_bin" -n -y "$work/fpm.conf" "${as_root[@]}" "${php_settings[@]}" -F &
fpm_pid=$!
for _ in $(seq 100); do [ -S "$work/fpm.sock" ] && break; sleep 0.1; done
[ -S "$work/fpm.sock" ] || { cat "$work/fpm.log" >&2; korvel_die "php-fpm did not start"; }

echo "php-fpm: $requests requests from $clients clients over $work/fpm.sock"
started=$(date +%s)
per_client=$(( (requests + clients - 1) / clients ))
for c in $(seq 0 $((clients - 1))); do
  (
    from=$((c * per_client))
    to=$((from + per_client)); [ $to -gt "$requests" ] && to=$requests
    for ((i = from; i < to; i++)); do
      SCRIPT_FILENAME=$script REQUEST_METHOD=GET QUERY_STRING="i=$i" \
        cgi-fcgi -bind -connect "$work/fpm.sock" 2>&1 || echo "CLIENT_FAILED $i"
    done >"$work/client$c.out"
  ) &
done
wait $(jobs -p | grep -v "^$fpm_pid$")
echo "  done in $(( $(date +%s) - started )) s"

echo "php-cgi -T: 2 processes of $cgi_requests requests"
for p in 1 2; do
  SOAK_COUNTER=$work/counter "$cgi_bin" -n "${php_settings[@]}" -T "$cgi_requests" "$script" \
    >"$work/cgi$p.out" 2>&1 &
done
wait $(jobs -p | grep -v "^$fpm_pid$") || true

# Per worker (process id), by the worker's own request count: the memory and resident size at the start.
status=0
report() {
  local label=$1; shift
  awk -v label="$label" -v slack="$rss_slack" '
    /^START / { if ($2 > n[$5]) n[$5] = $2; mem[$5, $2] = $3; rss[$5, $2] = $4; next }
    /^OK / { ok++; next }
    /^FATAL_EXPECTED/ { fatal_expected++; next }
    /Allowed memory size of/ { fatal++; next }
    /^WRONG / { wrong++; print "  wrong result: " $0; next }
    /^CLIENT_FAILED/ { failed++; next }
    /Fatal error|Warning|Notice|Deprecated|Uncaught/ { other++; if (other <= 5) print "  unexpected: " $0; next }
    END {
      bad = 0
      printf "  %s: %d requests (%d complete, %d memory-limit fatal errors of %d expected), %d wrong, %d failed, %d other reports\n", label, ok + fatal, ok, fatal, fatal_expected, wrong, failed, other
      if (wrong || failed || other || fatal != fatal_expected) bad = 1
      printf "  %-8s %8s %10s %10s %10s %10s %10s %10s\n", "worker", "requests", "mem 1st", "mem 10th", "mem last", "rss 1st", "rss 10th", "rss last"
      for (key in n) {
        k = n[key]
        if (k < 20) continue
        printf "  %-8s %8d %10d %10d %10d %9dk %9dk %9dk\n", key, k, mem[key, 1], mem[key, 10], mem[key, k], rss[key, 1], rss[key, 10], rss[key, k]
        if (mem[key, k] > mem[key, 10]) { print "  FAIL: memory at request start grew after the warm-up in worker " key; bad = 1 }
        if (rss[key, k] > rss[key, 10] + slack) { print "  FAIL: resident size grew after the warm-up in worker " key; bad = 1 }
      }
      exit bad
    }' "$@"
}
report "php-fpm" "$work"/client*.out || status=1
report "php-cgi -T" "$work"/cgi*.out || status=1
if grep -q "NOTICE: child .* exited" "$work/fpm.log" 2>/dev/null; then
  echo "  FAIL: a php-fpm worker ended:"; grep "exited" "$work/fpm.log" | head -n 5
  status=1
fi
echo "soak: $([ $status -eq 0 ] && echo passed || echo FAILED) in $(( $(date +%s) - started )) s"
exit $status
