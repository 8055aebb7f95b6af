#!/usr/bin/env bash
# Installs what building, testing and running Frostmirth needs on Debian, and changes nothing
# when it is all there. Runs apt-get as root, or through sudo otherwise.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libgl-dev libglu1-mesa-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libjpeg-dev
  liblzf-dev libtinyxml-dev libstb-dev libpng-dev
  libsdl2-dev libcairo2-dev libfreetype-dev fonts-dancingscript fonts-dejavu-core
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
  # ffgl-host play: its OSC and MIDI, and its tests' X server, OSC sender and keyboard.
  liblo-dev libasound2-dev libx11-dev liblo-tools xdotool
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev debian-archive-keyring valgrind gnuplot-nox python3 python3-numpy
  # The Windows cross build (scripts/build-windows.sh) and its tests under Wine on Xvfb.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 xvfb zip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
