#!/bin/sh
# The cross build's test emulator: runs a Windows program under Wine through exit-status.exe and
# exits with the program's own exit code, as that reported it. Wine's exit status counts only
# when the line is missing (the program never ran to its end).
#   sh run-in-wine.sh EXIT_STATUS_EXE PROGRAM [ARGUMENTS...]
launcher=$1; shift
report=$(mktemp)
wine "$launcher" "$@" 2>"$report"
wine_status=$?
status=$(sed -n 's/^exit status \([0-9]*\)\r*$/\1/p' "$report" | tail -n 1)
grep -v '^exit status [0-9]*' "$report" >&2
rm -f "$report"
if [ -z "$status" ]; then
  exit "$wine_status"
fi
[ "$status" -eq "$wine_status" ] || echo "run-in-wine: the program exited with $status; Wine's own status was $wine_status" >&2
# Windows exit codes are 32 bits wide; anything that is not 0 must stay a failure here.
[ "$status" -eq 0 ] && exit 0
[ "$status" -lt 256 ] && exit "$status"
exit 1
