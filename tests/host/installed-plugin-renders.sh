#!/bin/sh
# Installs the build into a scratch prefix, checks that exactly what a user needs is there, and
# renders a shake with the installed ffgl-host and each installed module (FFGL 1.5 and FFGL 2),
# with SDL's disk audio driver catching what the module plays: the installed module found its
# bell sound when that is not silence. Arguments: cmake, the build folder.
set -eu
cmake=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')
expected="./bin/ffgl-host ./lib/FFGL/Frostmirth.so ./lib/FFGL/Frostmirth/jingle-bells.wav ./lib/FFGL/FrostmirthFFGL2.so "
if [ "$installed" != "$expected" ]; then
  echo "installed: $installed"; echo "expected:  $expected"; exit 1
fi

cd "$prefix"
for module in Frostmirth FrostmirthFFGL2; do
  rm -f heard.raw sheet.png
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$prefix/heard.raw" \
    ./bin/ffgl-host render lib/FFGL/$module.so --size 64x36 --duration 0.8 --realtime \
      --event shake@0.1 --sheet "$prefix/sheet.png"
  [ -s sheet.png ] || { echo "$module: no sheet was written"; exit 1; }
  [ -s heard.raw ] || { echo "$module: the installed plug-in played nothing: it did not find its sound"; exit 1; }
  loud=$(tr -d '\000' < heard.raw | wc -c)
  [ "$loud" -gt 0 ] || { echo "$module: the installed plug-in played only silence"; exit 1; }
  echo "installed $module rendered and played $(wc -c < heard.raw) bytes of sound"
done
