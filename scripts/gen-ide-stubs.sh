#!/usr/bin/env bash
# Regenerates stubs/korvel.php, the IDE stub file, from every *.stub.php of the source folders.
# Options: --check changes nothing; it fails when the file is out of date, is not valid PHP, or differs
# from the built module (checked by reflection).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
[ -d /usr/share/php/PhpParser ] || korvel_need php-parser
cd "$KORVEL_TOP"
mapfile -t dirs < <(korvel_source_dirs)
mapfile -t stubs < <(find "${dirs[@]}" -name '*.stub.php' | LC_ALL=C sort)
if [ "${1:-}" != "--check" ]; then
  "$PHP_BIN" "$KORVEL_TOP/scripts/gen-ide-stubs.php" stubs/korvel.php "${stubs[@]}"
  exit 0
fi
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
"$PHP_BIN" "$KORVEL_TOP/scripts/gen-ide-stubs.php" "$tmp" "${stubs[@]}"
if ! cmp -s "$tmp" stubs/korvel.php; then
  echo "stubs/korvel.php is out of date with the *.stub.php files (run scripts/gen-stubs.sh, which writes it too):"
  diff stubs/korvel.php "$tmp" | head -n 20
  exit 1
fi
"$PHP_BIN" -n -l stubs/korvel.php >/dev/null
[ -f "$KORVEL_SO" ] || korvel_build
"$PHP_BIN" -d "extension=$KORVEL_SO" "$KORVEL_TOP/scripts/gen-ide-stubs.php" --verify stubs/korvel.php
