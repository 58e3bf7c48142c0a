#!/usr/bin/env bash
# Builds Lumaris and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_TESTS=OFF \
  -DLUMARIS_BENCH=OFF >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/lumaris
