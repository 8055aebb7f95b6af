#!/bin/sh
# Checks the zip users get: READ-ME.txt with Windows line endings and, for each module, a folder
# named for the hosts that take it holding the module and its Frostmirth/jingle-bells.wav (the
# built sound, byte for byte), and nothing else.
#   sh tests/windows/zip-contents.sh ZIP SOUND SCRATCH "FOLDER/MODULE.dll"...
set -eu
[ $# -ge 4 ] || { echo "usage: $0 ZIP SOUND SCRATCH FOLDER/MODULE.dll..." >&2; exit 2; }
zip=$1 sound=$2 scratch=$3; shift 3
[ -f "$zip" ] || { echo "FAILED: $zip is missing (bash scripts/build-windows.sh makes it)"; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch"
python3 -m zipfile -e "$zip" "$scratch"
status=0

expected=$( { echo READ-ME.txt; for module in "$@"; do
  echo "$module"; echo "$(dirname "$module")/Frostmirth/jingle-bells.wav"; done; } | LC_ALL=C sort)
files=$(cd "$scratch" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" = "$expected" ] || { printf 'FAILED: the zip holds\n%s\nwhere it should hold\n%s\n' "$files" "$expected"; status=1; }

# Every line of the read-me ends in CR LF.
cr=$(printf '\r')
if [ -f "$scratch/READ-ME.txt" ] && grep -qv "$cr\$" "$scratch/READ-ME.txt"; then
  echo "FAILED: READ-ME.txt has lines without Windows line endings"; status=1
fi
for module in "$@"; do
  wav="$scratch/$(dirname "$module")/Frostmirth/jingle-bells.wav"
  [ ! -f "$wav" ] || cmp -s "$wav" "$sound" || { echo "FAILED: $wav is not the built sound"; status=1; }
done
[ $status -eq 0 ] && echo "PASSED: the zip holds READ-ME.txt and $(for m in "$@"; do printf '"%s" ' "$m"; done)with their sound"
exit $status
