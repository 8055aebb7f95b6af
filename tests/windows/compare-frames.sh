#!/bin/sh
# Renders the same frames with the Linux module and with the Windows one (under Wine) and
# compares them pixel for pixel: prints the largest difference of any channel and fails when it
# exceeds TOLERANCE.
#   sh compare-frames.sh LINUX_PROGRAM LINUX_MODULE WINDOWS_PROGRAM WINDOWS_MODULE SCRATCH TOLERANCE
set -eu
[ $# -eq 6 ] || { echo "usage: $0 LINUX_PROGRAM LINUX_MODULE WINDOWS_PROGRAM WINDOWS_MODULE SCRATCH TOLERANCE" >&2; exit 2; }
linux_program=$1 linux_module=$2 windows_program=$3 windows_module=$4 scratch=$5 tolerance=$6
rm -rf "$scratch"
mkdir -p "$scratch/linux" "$scratch/windows"
SDL_AUDIODRIVER=dummy "$linux_program" "$linux_module" "$scratch/linux"
SDL_AUDIODRIVER=dummy wine "$windows_program" "$windows_module" "$scratch/windows"

status=0
for frame in "$scratch"/linux/*.rgba; do
  name=$(basename "$frame" .rgba)
  other="$scratch/windows/$name.rgba"
  if [ ! -s "$other" ] || [ "$(wc -c <"$frame")" -ne "$(wc -c <"$other")" ]; then
    echo "FAILED: $name: the Windows frame is missing or of another size"
    status=1
    continue
  fi
  # cmp -l lists every differing byte (offset, then both values in octal).
  result=$(cmp -l "$frame" "$other" | awk -v bytes="$(wc -c <"$frame")" '
    function octal(s,  v, i) { v = 0; for (i = 1; i <= length(s); i++) v = v * 8 + substr(s, i, 1); return v }
    { d = octal($2) - octal($3); if (d < 0) d = -d; if (d > largest) largest = d; n++ }
    END { printf "%d %d %d", largest, n, bytes / 4 }') || true
  set -- $result
  echo "$name: largest difference $1 in $2 differing channels of $3 pixels"
  [ "$1" -le "$tolerance" ] || { echo "FAILED: $name differs by more than $tolerance"; status=1; }
done
[ $status -eq 0 ] && echo "PASSED: the Linux and Windows frames agree within $tolerance"
exit $status
