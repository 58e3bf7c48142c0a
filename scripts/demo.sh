#!/usr/bin/env bash
# Plays Lumaris on a machine without a screen: starts Xvfb on a free display, runs the real
# program there and plays one fade with each method by clicking as a person would, saves a
# screenshot of the window after each step to build/screenshots/, and prints the frame
# benchmark's table. Every process it starts is stopped on the way out.
#
# The end of a fade is found by polling screenshots: the picture area must equal picture 1 or
# picture 2 exactly as djpeg decodes them (the program decodes with the same library and
# settings, and a 24-bit display shows the bytes unchanged).
#
# Usage: scripts/demo.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bin=$build/bin
shots=$build/screenshots
timeout_s=${DEMO_TIMEOUT:-60}

if [ ! -x "$bin/lumaris" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARIS_TESTS=OFF \
    -DLUMARIS_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
for tool in Xvfb xdotool xwd convert compare djpeg; do
  command -v "$tool" >/dev/null || { echo "demo: $tool is missing (scripts/deps.sh test)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
stop_all() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# Polls a command until it succeeds; names what it waited for when the time runs out.
wait_until() {
  local what=$1 deadline=$((SECONDS + timeout_s))
  shift
  until "$@"; do
    if [ $SECONDS -ge $deadline ]; then
      echo "demo: timed out waiting for $what" >&2
      [ -f "$work/app.log" ] && sed 's/^/  lumaris: /' "$work/app.log" >&2
      exit 1
    fi
    sleep 0.05
  done
}

# --- the X server: -displayfd lets it pick a free display number and say when it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
wait_until "Xvfb to start" grep -q . "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
echo "== Xvfb on $DISPLAY (1024x768, depth 24)"

# --- the expected pictures, decoded as the program decodes them.
djpeg -ppm "$bin/Velkora1.jpg" >"$work/pic1.ppm"
djpeg -ppm "$bin/k&t.jpg" >"$work/pic2.ppm"
geometry=$(identify -format '%wx%h' "$work/pic1.ppm")

# --- the program.
"$bin/lumaris" >"$work/app.log" 2>&1 &
app_pid=$!
find_window() {
  kill -0 "$app_pid" 2>/dev/null || { echo "demo: lumaris ended" >&2; cat "$work/app.log" >&2; exit 1; }
  window=$(xdotool search --onlyvisible --name '^Lumaris2' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
window=
wait_until "the Lumaris window" find_window
echo "== Lumaris window $window"

# Under bare Xvfb there is no window manager: the X window is the client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
screenshot() { xwd -silent -id "$window" | convert xwd:- "png:$shots/$1.png"; }
# The picture area of the window (client position (0, 100)) equals the given picture.
shows() {
  xwd -silent -id "$window" | convert xwd:- -crop "$geometry+0+100" +repage "ppm:$work/area.ppm"
  [ "$(compare -metric AE "$work/area.ppm" "$1" null: 2>&1)" = 0 ]
}

# Client positions from the form description: the method list at (136, 8) 177x33 in three
# columns of 59 pixels, the buttons at (16, 16) and (16, 56) 75x25, the scroll bar at (128, 64)
# 177x16 with its arrow buttons at both ends.
select_method() {
  local column
  case $1 in Pixel) column=0 ;; DIBits) column=1 ;; DDraw) column=2 ;; esac
  click $((136 + 59 * column + 20)) 28
}
pic1_to_pic2() { click 53 28; }
pic2_to_pic1() { click 53 68; }
track_left() { click 150 72; }

mkdir -p "$shots"
rm -f "$shots"/*.png
wait_until "picture 1 at start" shows "$work/pic1.ppm"
screenshot 0-start
echo "   start: picture 1 shown, \"DIBits\" selected"

pic1_to_pic2
wait_until "the end of the DIBits fade up" shows "$work/pic2.ppm"
screenshot 1-dibits-fade-up
echo "   DIBits: fade up with bPic1ToPic2 reached picture 2"

# "Pixel" disables both buttons; five clicks into the track left of the thumb page the level
# down from 128 by 26 each (102, 76, 50, 24, 0), one slow frame per click.
select_method Pixel
for _ in 1 2 3 4 5; do track_left; done
wait_until "the end of the Pixel fade down" shows "$work/pic1.ppm"
screenshot 2-pixel-fade-down
echo "   Pixel: five page steps down the scroll bar reached picture 1"

select_method DDraw
pic1_to_pic2
wait_until "the end of the DDraw fade up" shows "$work/pic2.ppm"
screenshot 3-ddraw-fade-up
echo "   DDraw: fade up with bPic1ToPic2 reached picture 2"

pic2_to_pic1
wait_until "the end of the DDraw fade down" shows "$work/pic1.ppm"
screenshot 4-ddraw-fade-down
echo "   DDraw: fade down with bPic2ToPic1 reached picture 1"

# A blend in the middle: two page steps up (level 52) with "DIBits", whose last result is the
# "Pixel" frame at level 0 (both write the same bitmap); the picture then matches
# neither picture, and two screenshots in a row agree once the frame is drawn.
select_method DIBits
wait_until "\"DIBits\" to show its last result" shows "$work/pic1.ppm"
click 290 72
click 290 72
settled() {
  shows "$work/pic1.ppm" && return 1
  shows "$work/pic2.ppm" && return 1
  cp "$work/area.ppm" "$work/previous.ppm"
  shows "$work/previous.ppm"
}
wait_until "the DIBits frame at level 52" settled
screenshot 5-dibits-level-52
echo "   DIBits: two page steps up show the blend at level 52"

# Bare Xvfb has no window manager to deliver a close request, so the program is ended by its id.
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
echo "== screenshots in $shots:"
ls "$shots"

if [ -x "$bin/lumaris-bench" ]; then
  echo "== frame benchmark (offscreen, 32-bit display, one fade up per method)"
  "$bin/lumaris-bench"
fi
