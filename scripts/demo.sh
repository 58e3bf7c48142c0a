#!/usr/bin/env bash
# Plays Lumaris on a machine without a screen: starts Xvfb on a free display, runs the real
# program there and plays one fade with each method by clicking as a person would, saves a
# screenshot of the window after each step to BUILD_DIR/screenshots/, and prints the frame
# benchmark's table. The playing is tests/e2e/demo.py, on the end-to-end tests' own harness.
#
# Usage: scripts/demo.sh [BUILD_DIR]   (build/ unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ ! -x "$build/bin/lumaris" ]; then
  # Every option as scripts/test.sh sets it, so that a test build in the folder stays one; only
  # the program, its pictures and the benchmark are built.
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_TESTS=ON \
    -DLUMARIS_BENCH=ON -DLUMARIS_SANITIZE=OFF -DLUMARIS_FUZZ=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target lumaris lumaris-bench
fi
for tool in python3 Xvfb xdotool xwd djpeg; do
  command -v "$tool" >/dev/null || { echo "demo: $tool is missing (scripts/deps.sh test)" >&2; exit 1; }
done

unset QT_QPA_PLATFORM
LUMARIS_BIN=$(cd "$build/bin" && pwd) exec python3 tests/e2e/demo.py "$build/screenshots"
