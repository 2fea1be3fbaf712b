#!/bin/sh
# Runs a test program on the xcb platform, for the tests that need a real X
# server. Only when asked (TESSARY_TEST_X11) and a display is there: never on
# the user's own desktop by accident. 77: skipped.
[ -n "${TESSARY_TEST_X11:-}" ] && [ -n "${DISPLAY:-}" ] || exit 77
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM
exec "$@"
