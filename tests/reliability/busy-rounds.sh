#!/usr/bin/env bash
# Runs the reliability tests ROUNDS times in each given build folder, the folders side by side
# and each folder's tests in parallel as ctest runs them, while one busy loop per core keeps the
# machine loaded. Prints pass or fail per round and folder, keeps each round's ctest output in
# <folder>/busy-rounds/, and exits non-zero when any round failed.
#
#   tests/reliability/busy-rounds.sh 20 build build-sanitize
#
# BUSY_LOOPS sets the number of loops (default: one per core), CTEST_JOBS ctest's -j (default 6).
set -uo pipefail

if [ $# -lt 2 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 ROUNDS BUILD_FOLDER [BUILD_FOLDER...]" >&2
  exit 2
fi
rounds=$1; shift
folders=("$@")
for folder in "${folders[@]}"; do
  if [ ! -f "$folder/tests/reliability/CTestTestfile.cmake" ]; then
    echo "$0: $folder is not a configured build folder with the reliability tests" >&2
    exit 2
  fi
  mkdir -p "$folder/busy-rounds"
done

loops=()
runs=()
stop() {
  for pid in "${runs[@]}" "${loops[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap stop EXIT
trap 'exit 130' INT TERM

for ((i = 0; i < ${BUSY_LOOPS:-$(nproc)}; ++i)); do
  ( while :; do :; done ) &
  loops+=($!)
done
echo "${#loops[@]} busy loops running; $rounds rounds in ${folders[*]}"

declare -A passed
for folder in "${folders[@]}"; do passed[$folder]=0; done
for ((round = 1; round <= rounds; ++round)); do
  runs=()
  started=$SECONDS
  for folder in "${folders[@]}"; do
    ctest --test-dir "$folder/tests/reliability" -j "${CTEST_JOBS:-6}" --timeout 900 --output-on-failure \
      >"$folder/busy-rounds/round-$round.log" 2>&1 &
    runs+=($!)
  done
  for index in "${!folders[@]}"; do
    folder=${folders[$index]}
    if wait "${runs[$index]}"; then
      passed[$folder]=$((passed[$folder] + 1))
      verdict=passed
    else
      verdict="FAILED (see $folder/busy-rounds/round-$round.log)"
    fi
    echo "$(date +%H:%M:%S) round $round/$rounds $folder: $verdict after $((SECONDS - started)) s"
  done
done
runs=()

status=0
for folder in "${folders[@]}"; do
  echo "$folder: ${passed[$folder]} of $rounds rounds passed"
  [ "${passed[$folder]}" -eq "$rounds" ] || status=1
done
exit $status
