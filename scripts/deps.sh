#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Lumaris need, when missing.
# Usage: scripts/deps.sh [run|test]
set -euo pipefail

want=(cmake ninja-build g++ pkg-config qt6-base-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-dejavu-extra
      xvfb xdotool x11-utils x11-apps)
if [ "${1:-test}" = test ]; then
  want+=(libgtest-dev libbenchmark-dev libjpeg-turbo-progs imagemagick clang libclang-rt-14-dev
         python3)
fi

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
