#!/usr/bin/env bash
# The Windows half of the suite: builds out/windows/Frostmirth-win64.zip (scripts/build-windows.sh),
# cross-builds the Windows tests and runs them through ctest under Wine, on an Xvfb display and
# in a Wine prefix of their own (tests/windows/wine-session.sh). Exits non-zero on any failure.
# Runs on its own as well as from scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh

jobs=$(nproc)
# The Linux modules and frame program whose frames the Windows ones are compared with.
cmake --build build -j "$jobs" --target Frostmirth FrostmirthFFGL2 frostmirth_frame_dump
cmake --build build-windows -j "$jobs"
bash tests/windows/wine-session.sh build-windows \
  ctest --test-dir build-windows --output-on-failure -j "$jobs" --timeout 900
