#!/usr/bin/env bash
# Writes the file list of package.xml (the PECL package description): config.m4 and every file of the
# source folders that config.m4 adds to the build, as sources; the README, korvel.ini and the IDE stubs as
# documentation. The rest of package.xml is written by hand.
# Options: --check changes nothing and fails, naming the differences, when the list is out of date.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
cd "$KORVEL_TOP"
check=0
[ "${1:-}" = "--check" ] && check=1

# korvel_package_files: "role path" lines, in the order package.xml lists them.
korvel_package_files() {
  local dirs
  mapfile -t dirs < <(korvel_source_dirs)
  echo "src config.m4"
  # Files git tracks or would track (new files count before their first commit; ignored ones never).
  git ls-files --cached --others --exclude-standard -- "${dirs[@]}" | LC_ALL=C sort -u |
    while read -r f; do [ -f "$f" ] && echo "src $f"; done
  local d
  for d in README.md korvel.ini stubs/korvel.php; do echo "doc $d"; done
}

list=$(korvel_package_files | while read -r role f; do
  printf '   <file name="%s" role="%s"/>\n' "$f" "$role"
done)
new=$(awk -v list="$list" '
  /^ *<dir name="\/">/ { print; print list; skip = 1; next }
  skip && /^ *<\/dir>/ { skip = 0 }
  !skip { print }
' package.xml)

if [ $check -eq 1 ]; then
  if [ "$new" != "$(cat package.xml)" ]; then
    echo "package.xml lists other files than the package holds (run scripts/gen-package-xml.sh):"
    diff <(cat package.xml) <(printf '%s\n' "$new") | grep -E '^[<>]' | sed 's/^</  listed, gone:/; s/^>/  missing:/'
    exit 1
  fi
  exit 0
fi
printf '%s\n' "$new" >package.xml
