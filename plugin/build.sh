#!/usr/bin/env bash
# Builds the protoc plugin into build/protoc-gen-korvel (KORVEL_BUILD_DIR overrides the folder) and prints
# its path. Installs the protobuf compiler library from Debian when it is missing and we are root.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVEL_BUILD_DIR:-$top/build}
need=()
for p in libprotoc-dev libprotobuf-dev protobuf-compiler g++ make pkg-config; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "protoc-gen-korvel: installing ${need[*]}" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null 2>&1 || {
      apt-get update -qq >/dev/null 2>&1 || true
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" >/dev/null
    }
  else
    echo "protoc-gen-korvel: missing packages: ${need[*]} (sudo apt-get install ${need[*]})" >&2
    exit 1
  fi
fi
mkdir -p "$build"
make -s -f "$top/plugin/Makefile" BUILD="$build" -j"$(nproc)" >&2
echo "$build/protoc-gen-korvel"
