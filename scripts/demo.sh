#!/usr/bin/env bash
# Builds korvel and runs the demo: message types described in PHP, encoded, decoded and exported.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
korvel_build
exec "$PHP_BIN" -n -d "extension=$KORVEL_SO" "$KORVEL_TOP/demo/demo.php"
