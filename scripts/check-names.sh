#!/usr/bin/env bash
# Checks the component library's naming rule (src/vcl/.clang-tidy) over src/vcl with clang-tidy,
# on the compile commands of a configured build (build/ unless BUILD names another).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-names: no $build/compile_commands.json; configure the build first" >&2
  exit 1
fi
mapfile -t sources < <(git ls-files 'src/vcl/*.cpp')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# clang-tidy fails only where it cannot read a file; what it finds are warnings, sorted out here.
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${sources[@]}" >"$out" 2>&1; then
  cat "$out" >&2
  echo "check-names: clang-tidy failed" >&2
  exit 1
fi
found=$(sed 's/\x1b\[[0-9;]*m//g' "$out" | grep -E '^[^ ]+:[0-9]+:[0-9]+: warning:' | sort -u || true)
if [ -n "$found" ]; then
  echo "$found"
  echo "check-names: $(wc -l <<<"$found") name(s) off the component library's rule" >&2
  exit 1
fi
echo "check-names: ${#sources[@]} files of src/vcl keep the naming rule"
