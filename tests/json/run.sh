#!/usr/bin/env bash
# The JSON differential test: random messages of tests/json/protos/jsondiff.proto (every field kind, maps,
# a oneof, the well-known types) printed and parsed by korvel and by protobuf's Python package, compared
# both ways (diff.py). Ends with "N passed, M failed".
# Options: COUNT (default 300) and SEED (default 1) as arguments; KORVEL_SO selects the module.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
count=${1:-300}
seed=${2:-1}
PHP=${PHP_BIN:-/usr/bin/php8.2}
SO=${KORVEL_SO:-$top/build/src/modules/korvel.so}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plugin=$(KORVEL_BUILD_DIR=${KORVEL_BUILD_DIR:-$top/build} bash "$top/plugin/build.sh" 2>"$work/plugin.log") ||
  { cat "$work/plugin.log"; echo "0 passed, 1 failed"; exit 1; }
mkdir -p "$work/php" "$work/py"
if ! protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out="$work/php" --python_out="$work/py" \
     -I "$here/protos" -I /usr/include "$here/protos/jsondiff.proto" 2>"$work/protoc.log"; then
  cat "$work/protoc.log"; echo "0 passed, 1 failed"; exit 1
fi
PYTHONPATH=$work/py /usr/bin/python3 "$here/diff.py" gen "$count" "$seed" "$work/cases.jsonl" || { echo "0 passed, 1 failed"; exit 1; }
if ! "$PHP" -n -d extension="$SO" "$here/worker.php" "$work/php" "$work/cases.jsonl" "$work/korvel.jsonl" \
     >"$work/worker.log" 2>&1 || ! grep -q '^DONE' "$work/worker.log"; then
  tail -n 20 "$work/worker.log"; echo "0 passed, 1 failed"; exit 1
fi
# protobuf's message comparison logs INFO lines about Any contents on stderr: they are not findings.
PYTHONPATH=$work/py /usr/bin/python3 "$here/diff.py" check "$work/cases.jsonl" "$work/korvel.jsonl" 2> >(grep -v "libprotobuf INFO" >&2)
