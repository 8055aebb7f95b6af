#!/usr/bin/env bash
# The live host's pace on this machine: ffgl-host play with Frostmirth over the test pattern on
# an Xvfb display of its own (software GL through the X server), 60 s at 1280x720 and 20 s at
# 1920x1080 against the display's 60 Hz, and the frames from an OSC message (liblo's oscsend)
# or a key (xdotool) to the first frame shown with it. Writes OUTPUT_FOLDER/play.md.
# Usage: bash scripts/bench-play.sh BUILD_FOLDER [OUTPUT_FOLDER]   (default docs/bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?the build folder}
out=${2:-docs/bench}
tool="$build/tools/host/ffgl-host"
plugin="$build/Projects/FFGLPlugins/Frostmirth.so"
export SDL_AUDIODRIVER=dummy
mkdir -p "$out"
work=$(mktemp -d)

# Xvfb picks a free display number and says it on the descriptor given.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

played() { grep '^ffgl-host: played' "$1" | sed 's/^ffgl-host: played //'; }

"$tool" play "$plugin" --size 1280x720 --seconds 60 --event shake@5 2> "$work/720.log"
# The same frames without a window as fast as the machine draws them: what its load leaves.
"$tool" render "$plugin" --size 1280x720 --frames 600 --fps 60 --event shake@5 2> "$work/render.log"
"$tool" play "$plugin" --size 1920x1080 --seconds 20 --event shake@5 2> "$work/1080.log"

port=$(( 20000 + RANDOM % 20000 ))
"$tool" play "$plugin" --size 1280x720 --seconds 14 --osc-port "$port" 2> "$work/osc.log" &
player=$!
window=$(xdotool search --sync --onlyvisible --name '^ffgl-host play' | head -1)
sleep 1
for _ in $(seq 20); do oscsend localhost "$port" /frostmirth/shake; sleep 0.53; done
wait $player

"$tool" play "$plugin" --size 1280x720 --seconds 12 2> "$work/keys.log" &
player=$!
window=$(xdotool search --sync --onlyvisible --name '^ffgl-host play' | head -1)
sleep 1
for _ in $(seq 15); do xdotool windowfocus --sync "$window" key 1; sleep 0.61; done
wait $player

{
  echo "| ffgl-host play, Frostmirth over the test pattern, Xvfb at 60 Hz | |"
  echo "|---|---|"
  echo "| 1280x720, 60 s, a shake at 5 s | $(played "$work/720.log") |"
  echo "| 1920x1080, 20 s, a shake at 5 s | $(played "$work/1080.log") |"
  echo "| without a window: render, 1280x720, 600 frames as fast as they draw | $(grep -o 'rendered .*' "$work/render.log") |"
  echo "| 1280x720, 20 OSC messages | $(played "$work/osc.log" | sed 's/.*control to frame: //') |"
  echo "| 1280x720, 15 keys | $(played "$work/keys.log" | sed 's/.*control to frame: //') |"
} | tee "$out/play.md"
