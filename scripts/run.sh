#!/usr/bin/env bash
# Builds the programs and starts the main one through its launcher, on its
# default data directory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
exec "${TESSARY_BUILD_DIR:-$here/build}/bin/tsl" "$@"
