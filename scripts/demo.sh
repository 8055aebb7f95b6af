#!/usr/bin/env bash
# The main job: installs what is missing, builds everything, and renders the demo: six seconds
# of Frostmirth over the built-in test pattern, shaken at 1 s, as an MP4 video and a contact
# sheet in out/demo/. Prints where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

mkdir -p out/demo
echo "Rendering the demo"
# -y: a second run replaces the first one's files.
build/tools/host/ffgl-host render build/Projects/FFGLPlugins/Frostmirth.so \
  --size 1280x720 --fps 30 --duration 6 --event shake@1 -y \
  --video out/demo/frostmirth-demo.mp4 --sheet out/demo/frostmirth-demo-sheet.png

echo
echo "The plug-in:         $PWD/build/Projects/FFGLPlugins/Frostmirth.so"
echo "The demo video:      $PWD/out/demo/frostmirth-demo.mp4"
echo "Its contact sheet:   $PWD/out/demo/frostmirth-demo-sheet.png"
