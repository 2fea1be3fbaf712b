#!/usr/bin/env bash
# Builds everything and runs every test under ctest: the offscreen pass, then
# the tests that need a real X server on a virtual one (xvfb-run).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${TESSARY_BUILD_DIR:-$here/build}
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 -LE x11
TESSARY_TEST_X11=1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --timeout 300 -L x11 --no-tests=error
