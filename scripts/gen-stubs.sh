#!/usr/bin/env bash
# Regenerates every *_arginfo.h from its *.stub.php with the engine's gen_stub.php.
# gen_stub.php looks for PHP-Parser next to itself; a private copy of the script finds Debian's php-parser.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
top=$KORVEL_TOP
gen=$(korvel_php_build_dir)/gen_stub.php
[ -f "$gen" ] || korvel_die "gen_stub.php not found beside $PHPIZE (looked for $gen)"
[ -d /usr/share/php/PhpParser ] || korvel_need php-parser
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$gen" "$work/gen_stub.php"
mkdir -p "$work/PHP-Parser-4.15.1/lib"
ln -s /usr/share/php/PhpParser "$work/PHP-Parser-4.15.1/lib/PhpParser"
cd "$top"
check=0
[ "${1:-}" = "--check" ] && check=1
if [ $check -eq 1 ]; then
  snap=$(mktemp -d); trap 'rm -rf "$work" "$snap"' EXIT
  find . -path ./build -prune -o -name '*_arginfo.h' -print | tar cf "$snap/a.tar" -T -
fi
find . -path ./build -prune -o -name '*.stub.php' -print | sort | while read -r stub; do
  "$PHP_BIN" -d memory_limit=512M "$work/gen_stub.php" -f "$stub" | { grep -v "^Saved" || true; }
done
if [ $check -eq 1 ]; then
  changed=0
  mkdir -p "$snap/old" && tar xf "$snap/a.tar" -C "$snap/old"
  while read -r f; do
    cmp -s "$f" "$snap/old/$f" || { echo "out of date: $f"; changed=1; cp "$snap/old/$f" "$f"; }
  done < <(find . -path ./build -prune -o -name '*_arginfo.h' -print)
  exit $changed
fi
# The IDE stub file is made from the same stubs.
bash "$top/scripts/gen-ide-stubs.sh"
