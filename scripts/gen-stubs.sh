#!/usr/bin/env bash
# Regenerates every *_arginfo.h from its *.stub.php with the engine's gen_stub.php.
# gen_stub.php looks for PHP-Parser next to itself; a private copy of the script finds Debian's php-parser.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
gen=$(php-config --extension-dir >/dev/null 2>&1 && dirname "$(php-config --php-binary)" >/dev/null; ls /usr/lib/php/*/build/gen_stub.php 2>/dev/null | head -n 1)
[ -n "$gen" ] || { echo "gen_stub.php not found: install php8.2-dev" >&2; exit 1; }
[ -d /usr/share/php/PhpParser ] || { echo "PHP-Parser not found: install php-parser" >&2; exit 1; }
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
  php -d memory_limit=512M "$work/gen_stub.php" -f "$stub" | { grep -v "^Saved" || true; }
done
if [ $check -eq 1 ]; then
  changed=0
  mkdir -p "$snap/old" && tar xf "$snap/a.tar" -C "$snap/old"
  while read -r f; do
    cmp -s "$f" "$snap/old/$f" || { echo "out of date: $f"; changed=1; cp "$snap/old/$f" "$f"; }
  done < <(find . -path ./build -prune -o -name '*_arginfo.h' -print)
  exit $changed
fi
