#!/usr/bin/env bash
# Builds the korvel module into build/src/modules/korvel.so (KORVEL_BUILD_DIR overrides the folder).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
korvel_build
echo "$KORVEL_SO"
