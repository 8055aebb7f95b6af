#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole suite through ctest: once as
# it is and once under AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh

jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900
}
run_suite build
run_suite build-sanitize -DFROSTMIRTH_SANITIZE=ON -DFROSTMIRTH_BUILD_BENCH=OFF

# Coverage-guided fuzzing, briefly: every harness over its corpus, then 30 s of new inputs
# (scripts/fuzz.sh; the long campaign is `bash scripts/fuzz.sh [SECONDS]`).
bash scripts/fuzz.sh --check
