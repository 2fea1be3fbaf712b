#!/usr/bin/env bash
# Builds the program and starts it on its default data directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
exec "${TESSARY_BUILD_DIR:-$here/build}/src/app/tessary" "$@"
