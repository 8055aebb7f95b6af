#!/usr/bin/env bash
# Coverage-guided fuzzing of every reader of outside bytes (the harnesses under tests/fuzz):
# builds the instrumented configuration in build-fuzz (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer, TinyXML and SDL compiled from Debian's sources the same way), then
# runs each harness over its seed corpus for SECONDS (default 600), several at once.
#
#   bash scripts/fuzz.sh [SECONDS] [HARNESS...]   the campaign (every harness, or those named):
#                                    new inputs kept in out/fuzz/<harness>/corpus
#   bash scripts/fuzz.sh --check     what the test command runs: every harness over its seeds
#                                    and what earlier campaigns kept, then 30 s of new inputs
#
# Findings (crash-*, leak-*, oom-*, timeout-*) are saved in out/fuzz/<harness>/findings with the
# harness's log beside them. Prints per harness executions per second, the final coverage
# (edges, features) and the findings; exits non-zero when there is any. FUZZ_JOBS harnesses run
# at once (default: 6, or fewer cores).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
case "${1:-}" in
  --check) seconds=30; shift ;;
  "") ;;
  *[!0-9]*) echo "usage: $0 [SECONDS [HARNESS...] | --check]" >&2; exit 2 ;;
  *) seconds=$1; shift ;;
esac
chosen=" $* "
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores < 6 ? cores : 6 ))}

bash scripts/install-dependencies.sh
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DFROSTMIRTH_FUZZ=ON -DFROSTMIRTH_BUILD_TESTS=OFF -DFROSTMIRTH_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$cores" --target fuzzers >/dev/null

out=out/fuzz
mkdir -p "$out"
# Mesa's EGL through ASan's TLS interception can crash at exit (see cmake/Testing.cmake); the
# bells play silently; one rendering thread per harness, as several run at once.
export ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Leaks are judged with the suite's suppressions and those of reused thread IDs, which only a
# campaign's thousands of threads meet (tests/fuzz/lsan-reused-thread-ids.supp).
cat tests/support/lsan.supp tests/fuzz/lsan-reused-thread-ids.supp > "$out/lsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/$out/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER=dummy LP_NUM_THREADS=1

run_harness() {
  local name=$1 exe=$2 seeds=$3 dictionary=$4 malloc_limit=$5
  local dir=$PWD/$out/$name
  mkdir -p "$dir/corpus" "$dir/findings"
  local options=(-max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 -print_final_stats=1
                 -artifact_prefix="$dir/findings/")
  [ "$dictionary" = - ] || options+=(-dict="$dictionary")
  [ "$malloc_limit" = - ] || options+=(-malloc_limit_mb="$malloc_limit")
  touch "$dir/.started"
  # New inputs go into the first folder; the seeds in the tree stay as they are.
  (cd "$dir" && "$exe" "${options[@]}" "$dir/corpus" "$seeds") >"$dir/log" 2>&1 || true
}

manifest=build-fuzz/tests/fuzz/harnesses.txt
names=()
while read -r name exe seeds dictionary malloc_limit; do
  [ "$chosen" = "  " ] || [[ "$chosen" == *" $name "* ]] || continue
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  echo "fuzzing $name for ${seconds} s"
  run_harness "$name" "$exe" "$seeds" "$dictionary" "$malloc_limit" &
done < "$manifest"
wait

found=0
printf '\n%-24s %10s %8s %8s %8s  %s\n' harness "exec/s" edges features inputs findings
for name in "${names[@]}"; do
  dir=$out/$name
  stats=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE|INITED)' "$dir/log" | tail -1 || true)
  edges=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$stats")
  features=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$stats")
  speed=$(sed -nE 's/^stat::average_exec_per_sec: *([0-9]+)/\1/p' "$dir/log" | tail -1)
  inputs=$(find "$dir/corpus" -type f | wc -l)
  findings=$(find "$dir/findings" -type f -newer "$dir/.started" -printf '%f ')
  if grep -qE '^==[0-9]+==ERROR|^SUMMARY: |runtime error|deadly signal' "$dir/log"; then
    found=1
    [ -n "$findings" ] || findings="see $dir/log"
  elif ! grep -q '^stat::number_of_executed_units' "$dir/log"; then
    # A harness that stopped before its run ended (it could not start, or aborted) found
    # nothing only because it did not look.
    found=1
    findings="did not run to its end: see $dir/log"
  fi
  printf '%-24s %10s %8s %8s %8s  %s\n' "$name" "${speed:-?}" "${edges:-?}" "${features:-?}" "$inputs" "${findings:-none}"
done
echo "logs, corpora and findings: $out/<harness>/"
exit $found
