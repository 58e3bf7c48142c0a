#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumaris need, when missing.
# Usage: scripts/deps.sh [run|test|ffmpeg]
#   run     building and running the program
#   test    that and everything scripts/test.sh needs (the default)
#   ffmpeg  that and ffmpeg, for scripts/compare-ffmpeg.sh only; not part of the test set
set -euo pipefail

set_name=${1:-test}
# The build takes its hardening flags from dpkg-buildflags (dpkg-dev), and the package's build
# needs dpkg-buildpackage (dpkg-dev) and file. The client area's own way to a
# Wayland compositor needs libwayland-client and the header of Qt's platform native interface,
# which hands out Qt's Wayland connection and surface.
want=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libjpeg62-turbo-dev
      libpng-dev libx11-dev libxcb1-dev libxcb-shm0-dev libwayland-dev fonts-dejavu-core
      fonts-dejavu-extra xvfb xdotool x11-utils x11-apps dpkg-dev file)
case "$set_name" in
  run) ;;
  # The packaging test needs debhelper and build-essential, which dpkg-buildpackage asks for, git
  # (to copy the source as a clone holds it), lintian, hardening-check (devscripts) and the two
  # validators; the manual page's test, groff; the Wayland test, a headless Weston and Qt's
  # Wayland platform; the test of a screen that changes its size, Xephyr and xrandr; the tests on
  # the desktops users run, those compositors, grim for sway's and cage's screenshots, a session
  # bus and the system Python's D-Bus for KWin's, and Mesa's software OpenGL for KWin.
  test) want+=(libgtest-dev libbenchmark-dev libjpeg-turbo-progs imagemagick clang
               libclang-rt-14-dev libsimde-dev libpixman-1-dev python3 debhelper build-essential
               git lintian devscripts desktop-file-utils appstream groff-base weston qt6-wayland
               clang-format clang-tidy xserver-xephyr x11-xserver-utils sway grim kwin-wayland
               mutter cage swaybg dbus-daemon python3-dbus libgl1-mesa-dri) ;;
  ffmpeg) want+=(ffmpeg) ;;
  *) echo "usage: scripts/deps.sh [run|test|ffmpeg]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
