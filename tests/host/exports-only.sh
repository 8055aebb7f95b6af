#!/bin/sh
# exports-only.sh <module> <symbol>...: fails unless the module's dynamic symbol table defines
# exactly these symbols.
module="$1"
shift
exported=$(nm -D --defined-only "$module" | awk '{ print $3 }' | sort) || exit 1
expected=$(printf '%s\n' "$@" | sort)
if [ "$exported" != "$expected" ]; then
  echo "$module exports:"
  echo "$exported"
  echo "instead of:"
  echo "$expected"
  exit 1
fi
