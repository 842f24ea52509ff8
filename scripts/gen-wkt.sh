#!/usr/bin/env bash
# Regenerates php/Google/Protobuf/: the well-known types of google/protobuf/*.proto (as libprotobuf-dev
# installs them) through protoc-gen-korvel, each class that has helpers given its trait of
# php/Korvel/WellKnown. Options: --check changes nothing and fails when the committed classes differ.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
korvel_need protobuf-compiler libprotobuf-dev
plugin=$(bash "$KORVEL_TOP/plugin/build.sh")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
protos=(any duration empty field_mask struct timestamp wrappers)
(cd /usr/include && protoc --plugin=protoc-gen-korvel="$plugin" --korvel_out="$out" \
  $(printf "google/protobuf/%s.proto " "${protos[@]}"))
for cls in Timestamp Duration FieldMask Any Struct Value ListValue; do
  f=$out/Google/Protobuf/$cls.php
  # The helper trait goes first in the class body.
  awk -v cls="$cls" '
    { print }
    $0 ~ "^class " cls " extends" { want = 1; next }
    want && $0 == "{" { print "    use \\Korvel\\WellKnown\\" cls "Methods;"; print ""; want = 0 }
  ' "$f" >"$f.new" && mv "$f.new" "$f"
done
dest=$KORVEL_TOP/php/Google/Protobuf
if [ "${1:-}" = "--check" ]; then
  diff -r "$out/Google/Protobuf" "$dest" >/dev/null || { echo "php/Google/Protobuf is out of date (run scripts/gen-wkt.sh)"; exit 1; }
  exit 0
fi
rm -rf "$dest"
mkdir -p "$(dirname "$dest")"
cp -r "$out/Google/Protobuf" "$dest"
