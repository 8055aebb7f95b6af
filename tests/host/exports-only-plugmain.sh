#!/bin/sh
# Fails unless the module's dynamic symbol table defines plugMain and no other symbol.
module="$1"
exported=$(nm -D --defined-only "$module" | awk '{ print $3 }') || exit 1
if [ "$exported" != "plugMain" ]; then
  echo "$module exports more than plugMain:"
  echo "$exported"
  exit 1
fi
