#!/usr/bin/env bash
# Builds Lumaris and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
# Every option is set, so a build/ configured before by scripts/test.sh (or by hand) is brought
# back to the program alone; scripts/test.sh sets them all again for itself.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_TESTS=OFF \
  -DLUMARIS_BENCH=OFF -DLUMARIS_SANITIZE=OFF -DLUMARIS_FUZZ=OFF >/dev/null
cmake --build build -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/bin/lumaris
fi
# No screen answers: play the program headless in Xvfb instead, which needs the picture tools of
# the test set (xdotool, xwd, djpeg).
echo "No display answers (DISPLAY=${DISPLAY:-unset}); playing the headless demo in Xvfb."
command -v xdotool >/dev/null && command -v xwd >/dev/null && command -v djpeg >/dev/null ||
  scripts/deps.sh test
exec scripts/demo.sh build
