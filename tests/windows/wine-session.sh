#!/usr/bin/env bash
# Runs a command in a Wine session of its own: an Xvfb server on a display number of its own
# (chosen by the server, stopped again by its process id) and a Wine prefix in the build folder.
#   bash tests/windows/wine-session.sh BUILD_FOLDER COMMAND [ARGUMENTS...]
# The command's exit status is the script's.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BUILD_FOLDER COMMAND [ARGUMENTS...]" >&2; exit 2; }
build=$(realpath "$1"); shift

session=$(mktemp -d)
xvfb_pid=
stop() {
  # Our prefix's own wineserver, then our X server.
  WINEPREFIX="$build/wine-prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session"
}
trap stop EXIT

mkfifo "$session/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1200x24 3>"$session/display" 2>"$session/xvfb.log" &
xvfb_pid=$!
display=
read -r -t 30 display <"$session/display" || true
if [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$session/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$display"
export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompts: the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot --init >/dev/null 2>&1
  wineserver -w
fi
"$@"
