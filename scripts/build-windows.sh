#!/usr/bin/env bash
# Builds Frostmirth for 64-bit Windows hosts and packs it for users:
#   bash scripts/build-windows.sh   ->  out/windows/Frostmirth-win64.zip
# Installs what is missing, builds the build-time tools natively (build/), cross-builds the
# module with mingw-w64 (build-windows/) and zips Frostmirth.dll, Frostmirth/jingle-bells.wav
# and READ-ME.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh

jobs=$(nproc)
native=build
cross=build-windows
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs" --target frostmirth_painter frostmirth_bellgen shaderheader
cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DFROSTMIRTH_NATIVE_TOOLS="$PWD/$native" >/dev/null
cmake --build "$cross" -j "$jobs" --target Frostmirth

out=out/windows
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Frostmirth" "$out"
built="$cross/Projects/FFGLPlugins"
x86_64-w64-mingw32-strip --strip-debug -o "$stage/Frostmirth.dll" "$built/Frostmirth.dll"
cp "$built/Frostmirth/jingle-bells.wav" "$stage/Frostmirth/"
sed 's/$/\r/' docs/windows/READ-ME.txt > "$stage/READ-ME.txt"
rm -f "$out/Frostmirth-win64.zip"
(cd "$stage" && zip -q -X -r "$OLDPWD/$out/Frostmirth-win64.zip" Frostmirth.dll Frostmirth READ-ME.txt)
echo "Built $out/Frostmirth-win64.zip"
