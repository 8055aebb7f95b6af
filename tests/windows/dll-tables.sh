#!/bin/sh
# Checks a Windows plug-in module: PE32+ for x86-64, exporting exactly the names given and
# nothing else, and importing only DLLs that every Windows has (no C or C++ runtime DLL of the
# toolchain).
#   sh tests/windows/dll-tables.sh MODULE EXPORT...
set -eu
[ $# -ge 2 ] || { echo "usage: $0 MODULE EXPORT..." >&2; exit 2; }
module=$1; shift
objdump=x86_64-w64-mingw32-objdump
status=0

format=$($objdump -f "$module" | sed -n 's/.*file format //p')
[ "$format" = "pei-x86-64" ] || { echo "FAILED: $module is $format, not pei-x86-64"; status=1; }

# The names in the export table and the names expected, each sorted, one a line.
exports=$($objdump -p "$module" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^\s*\[\s*[0-9]*\] //p' | LC_ALL=C sort)
expected=$(printf '%s\n' "$@" | LC_ALL=C sort)
[ "$exports" = "$expected" ] ||
  { echo "FAILED: $module exports: $(echo $exports) (expected: $(echo $expected))"; status=1; }

system_dlls="ADVAPI32.dll GDI32.dll GLU32.dll IMM32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEAUT32.dll
  OPENGL32.dll SETUPAPI.dll SHELL32.dll USER32.dll VERSION.dll WINMM.dll"
imports=$($objdump -p "$module" | sed -n 's/^\s*DLL Name: //p')
[ -n "$imports" ] || { echo "FAILED: $module shows no import table"; status=1; }
for dll in $imports; do
  case " $(echo $system_dlls) " in
    *" $dll "*) ;;
    *) echo "FAILED: $module imports $dll, which Windows does not have"; status=1 ;;
  esac
done
[ $status -eq 0 ] && echo "PASSED: $module is PE32+ x86-64, exports $(echo $exports) alone, imports $(echo $imports)"
exit $status
