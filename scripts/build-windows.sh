#!/usr/bin/env bash
# Builds Frostmirth for 64-bit Windows hosts and packs it for users:
#   bash scripts/build-windows.sh   ->  out/windows/Frostmirth-win64.zip
# Installs what is missing, builds the build-time tools natively (build/), cross-builds both
# modules with mingw-w64 (build-windows/) and zips each, with its Frostmirth/jingle-bells.wav
# beside it, in a folder named for the hosts that take it, and READ-ME.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh

jobs=$(nproc)
native=build
cross=build-windows
# Each module's target and the zip's folder for it.
modules=(
  "Frostmirth:FFGL 1.5 hosts"
  "FrostmirthFFGL2:FFGL 2 hosts"
)
cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$jobs" --target frostmirth_painter frostmirth_bellgen shaderheader
cmake -S . -B "$cross" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DFROSTMIRTH_NATIVE_TOOLS="$PWD/$native" >/dev/null
cmake --build "$cross" -j "$jobs" --target "${modules[@]%%:*}"

out=out/windows
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out"
built="$cross/Projects/FFGLPlugins"
for module in "${modules[@]}"; do
  name=${module%%:*} folder="$stage/${module#*:}"
  mkdir -p "$folder/Frostmirth"
  x86_64-w64-mingw32-strip --strip-debug -o "$folder/$name.dll" "$built/$name.dll"
  cp "$built/Frostmirth/jingle-bells.wav" "$folder/Frostmirth/"
done
sed 's/$/\r/' docs/windows/READ-ME.txt > "$stage/READ-ME.txt"
rm -f "$out/Frostmirth-win64.zip"
(cd "$stage" && zip -q -X -r "$OLDPWD/$out/Frostmirth-win64.zip" READ-ME.txt "${modules[@]#*:}")
echo "Built $out/Frostmirth-win64.zip"
