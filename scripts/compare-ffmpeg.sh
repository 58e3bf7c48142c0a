#!/usr/bin/env bash
# Compares Lumaris' crossfade throughput with ffmpeg's xfade filter on the same two 640x480
# pictures, both single-threaded.
#
# The program's two pictures are scaled to 640x480 JPEG files with ffmpeg. ffmpeg then reads
# them as raw frames (decoded beforehand, so decoding is not counted), repeats each frame with the
# loop filter and crossfades them with xfade (transition=fade) over 128 frames into the null
# muxer, once on planar RGB (gbrp in and out, xfade's native format) and once on packed 24-bit
# (bgr24 in and out, so ffmpeg converts to planar and back around the filter). The time is the
# process's user CPU time from -benchmark, which on one thread equals its working time and is less
# disturbed by other load than the wall clock. A pass-through run (same inputs and loops, no fade)
# is measured too and subtracted, so what remains is the fade with its conversions; it is tiny.
# Every figure is the best of RUNS runs.
#
# Then lumaris-bench renders the fade up (levels 1..128) on the same two JPEG files on a 32-bit
# display, and the "DDraw" and "DIBits" throughput is printed as a ratio to ffmpeg's figures.
#
# ffmpeg is installed first when it is missing (scripts/deps.sh ffmpeg).
#
# Usage: scripts/compare-ffmpeg.sh [BUILD_DIR]    (RUNS=5 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-5}
frames=128

command -v ffmpeg >/dev/null || scripts/deps.sh ffmpeg

if [ ! -x "$build/bin/lumaris-bench" ] || [ ! -f "$build/bin/Velkora1.jpg" ]; then
  echo "== building lumaris-bench in $build"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_BENCH=ON >/dev/null
  cmake --build "$build" --target lumaris-bench -j "$(nproc)" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ff() { ffmpeg -hide_banner -nostdin -loglevel error -y "$@"; }

echo "== making two 640x480 pictures from the program's own"
ff -i "$build/bin/Velkora1.jpg" -vf scale=640:480 -q:v 2 "$work/pic1.jpg"
ff -i "$build/bin/k&t.jpg" -vf scale=640:480 -q:v 2 "$work/pic2.jpg"
for n in 1 2; do
  for fmt in gbrp bgr24; do
    ff -i "$work/pic$n.jpg" -pix_fmt "$fmt" -f rawvideo "$work/pic$n.$fmt"
  done
done

# User CPU seconds of one ffmpeg run over the two raw frames of format $1 with filter $2 (which
# reads [a] and [b] and writes [out]).
ffmpeg_seconds() {
  local fmt=$1 graph=$2 raw=(-f rawvideo -pix_fmt "$1" -s 640x480 -framerate "$frames")
  local loop="loop=loop=$((frames - 1)):size=1,setpts=N/$frames/TB"
  ffmpeg -hide_banner -nostdin -nostats -benchmark -threads 1 -filter_threads 1 \
    -filter_complex_threads 1 "${raw[@]}" -i "$work/pic1.$fmt" "${raw[@]}" -i "$work/pic2.$fmt" \
    -filter_complex "[0:v]$loop[a];[1:v]$loop[b];$graph" -map "[out]" -pix_fmt "$fmt" \
    -f null - 2>&1 | sed -n 's/^bench: utime=\([0-9.]*\)s.*/\1/p'
}

best_seconds() {
  local best=""
  for _ in $(seq "$runs"); do
    local s
    s=$(ffmpeg_seconds "$1" "$2")
    [ -n "$s" ] || { echo "ffmpeg run failed" >&2; exit 1; }
    if [ -z "$best" ] || awk -v a="$s" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$s; fi
  done
  echo "$best"
}

fade="[a][b]xfade=transition=fade:duration=1:offset=0[out]"
pass="[b]nullsink;[a]null[out]"
echo "== ffmpeg xfade, $frames frames at 640x480, one thread, best of $runs"
declare -A ffps
for fmt in gbrp bgr24; do
  f=$(best_seconds "$fmt" "$fade")
  p=$(best_seconds "$fmt" "$pass")
  ffps[$fmt]=$(awk -v f="$f" -v p="$p" -v n="$frames" 'BEGIN { printf "%.0f", n / (f - p) }')
  printf '  %-6s fade %.3f s, pass-through %.3f s: %s frames per second\n' "$fmt" "$f" "$p" \
    "${ffps[$fmt]}"
done

echo "== lumaris-bench on the same two pictures, 32-bit display, best of $runs fades"
"$build/bin/lumaris-bench" --pic1 "$work/pic1.jpg" --pic2 "$work/pic2.jpg" \
  --depth 32 --repeat "$runs" --method DDraw --method DIBits --json "$work/bench.json"

# The summary's best_fps is the throughput of the method's fastest fade. Files of every version
# are read: the methods of each size, or of older files at the top.
best_fps_of() {
  python3 -c 'import json, sys
d = json.load(open(sys.argv[1]))
for m in [m for s in d.get("sizes", [d]) for m in s["methods"]]:
    if m["method"] == sys.argv[2] and m["available"]:
        print(m["summary"]["best_fps"])' "$work/bench.json" "$1"
}
echo "== ratios to ffmpeg (higher is faster)"
for method in DDraw DIBits; do
  fps=$(best_fps_of "$method")
  [ -n "$fps" ] || { echo "  $method: no figure in the bench output" >&2; continue; }
  awk -v m="$method" -v l="$fps" -v p="${ffps[gbrp]}" -v r="${ffps[bgr24]}" 'BEGIN {
    printf "  %-6s %8.0f fps: %.2fx ffmpeg planar (%d fps), %.2fx ffmpeg 24-bit (%d fps)\n",
           m, l, l / p, p, l / r, r }'
done
