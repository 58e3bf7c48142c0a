#!/usr/bin/env bash
# Builds and runs every test: the normal build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and a bounded run of each fuzzer. Fails on any failure or report.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

echo "== format"
# Every C++ file of the tree keeps .clang-format; this takes a few seconds, so it runs first.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
log=$(mktemp)
trap 'rm -f "$log"' EXIT
passed=0
skipped=0

# Runs ctest, and adds the tests it ran to the totals (ctest fails the script on any failure, and
# on a run that finds no test at all; it counts a skipped test as passed). A test skipped because
# its X server would not start fails the run: Xvfb is installed here, so the skip hides a fault.
run_ctest() {
  ctest --no-tests=error "$@" | tee "$log"
  local count skips dir=build
  [ "$1" = --test-dir ] && dir=$2
  count=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log")
  skips=$(grep -c '\*\*\*Skipped' "$log" || true)
  if grep -q 'Xvfb does not start here' "$dir/Testing/Temporary/LastTest.log"; then
    echo "tests were skipped because Xvfb did not start" >&2
    exit 1
  fi
  passed=$((passed + ${count:-0} - skips))
  skipped=$((skipped + skips))
}

echo "== build and test"
# Every option is set: build/ may have been configured by scripts/run.sh with the tests off.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_TESTS=ON \
  -DLUMARIS_BENCH=ON -DLUMARIS_SANITIZE=OFF -DLUMARIS_FUZZ=OFF >/dev/null
cmake --build build -j "$jobs"
echo "== names in the component library"
scripts/check-names.sh
run_ctest --test-dir build --output-on-failure -j "$jobs"
echo "== end-to-end tests again, on X servers without shared memory"
# The program's other X path: its pixels go in plain image requests there. The tests on Wayland
# desktops have no X path.
LUMARIS_E2E_WITHOUT=MIT-SHM run_ctest --test-dir build --output-on-failure -j "$jobs" -L e2e \
  -LE desktops

echo "== the picture checks again on each path to the screen forced"
# The normal choice takes the program's own paths (X shared memory, Wayland buffers); these are
# the others, where a fault would otherwise show on no test's screen.
for path in x11-put-image backing-store; do
  LUMARIS_SCREEN_PATH=$path run_ctest --test-dir build --output-on-failure -j "$jobs" -L pictures
done

echo "== sanitizer build and test"
# The sanitizers' options and suppressions come with each test, as ctest properties.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARIS_TESTS=ON \
  -DLUMARIS_BENCH=OFF -DLUMARIS_SANITIZE=ON -DLUMARIS_FUZZ=OFF >/dev/null
cmake --build build-asan -j "$jobs"
run_ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE e2e
# How the program ends when its window or its X connection goes, with the sanitizer build's program.
run_ctest --test-dir build-asan --output-on-failure -R '^e2e_test_(x_connection_lost|window_destroyed)$'

echo "== fuzzers"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLUMARIS_TESTS=OFF -DLUMARIS_BENCH=OFF -DLUMARIS_SANITIZE=OFF -DLUMARIS_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzzers -j "$jobs"
scripts/fuzz.sh build-fuzz "${FUZZ_SECONDS:-60}"
fuzzers=$(find build-fuzz/bin -maxdepth 1 -name 'fuzz-*' -type f | wc -l)

echo "== every test and fuzzer"
echo "total: $((passed + fuzzers)) passed, 0 failed, $skipped skipped"
