#!/usr/bin/env bash
# Installs what the build needs, configures and builds into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
build=${TESSARY_BUILD_DIR:-$here/build}
# Let ccache share objects between checkouts in different folders.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
[ -f "$build/build.ninja" ] || cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs; all cores by default.
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
