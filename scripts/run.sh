#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it (on the sample project once there is one).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exec "${VX_BUILD_DIR:-$top/build}/src/app/verbarix" "$@"
