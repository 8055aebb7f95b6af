#!/usr/bin/env bash
# The main job: installs what is missing, builds everything, and says where the plug-in is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
echo "The plug-in will be at build/Projects/FFGLPlugins/Frostmirth.so"
