#!/usr/bin/env bash
# Takes the desktop's pictures for the documentation (docs/) under a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
build=${KERV_BUILD_DIR:-$root/build}
export KERV_SCREENSHOT_DIR=${KERV_SCREENSHOT_DIR:-$root/docs}
unset QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1280x960x24" "$build/tests/test_host_desktop_screenshot"
xvfb-run -a -s "-screen 0 1280x960x24" "$build/tests/test_frontends_qt" \
  --gtest_filter='*ScreenshotsForTheDocumentation*'
