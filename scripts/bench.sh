#!/usr/bin/env bash
# Builds the benchmarks and runs them all, writing docs/bench/: the Google Benchmark tables
# (benchmarks.txt, benchmarks.json) of both modules side by side, a ten-second frame-by-frame run
# of each with a shake at one second (frame-times.tsv, frame-times.png), GL calls and allocations
# per frame (census.tsv), instructions per frame under callgrind, the summary with the goals
# results.json and results.md, the renderer's
# own cost (render.md), the render pipeline against its slower stage per output (pipeline.md),
# a soak of 100,000 frames (soak.md) and the live host's pace (play.md, scripts/bench-play.sh).
# Usage: bash scripts/bench.sh [--frames] [OUTPUT_FOLDER]   (default docs/bench)
#   --frames  the modules' benchmarks, census, callgrind and summary alone (about 15 minutes),
#             without the renderer, the pipeline, the soak and the live host
# Takes about 45 minutes, the soak 17 of them; not part of the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
command -v python3 >/dev/null || { apt-get update -qq && apt-get install -y -qq python3; }

frames_only=false
if [ "${1:-}" = --frames ]; then frames_only=true; shift; fi
build=build-bench
out=${1:-docs/bench}
mkdir -p "$out"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTMIRTH_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target frostmirth_bench frostmirth_frames frostmirth_render_bench \
  frostmirth_pipeline_bench frostmirth_soak ffgl-host Frostmirth FrostmirthFFGL2
bench="$build/bench"
# The benchmarks' module table: a key and a module file on each line.
mapfile -t modules < <("$bench/frostmirth_frames" modules)

# Every GL entry point a module imports must be counted, or the census would miss calls.
counted=$(grep -oE '^ +X\([^,]+, glu?[A-Za-z0-9]+' bench/GLCallCensus.cpp | awk '{print $NF}' | sort)
for row in "${modules[@]}"; do
  module=${row#*$'\t'}
  missing=$(comm -23 <(nm -D --undefined-only "$module" | awk '{print $2}' | grep -E '^glu?[A-Z]' | sort) \
                     <(echo "$counted"))
  if [ -n "$missing" ]; then
    echo "bench/GLCallCensus.cpp does not count what $(basename "$module") imports:" $missing >&2
    exit 1
  fi
done

# The shake's bell stays silent (the first-shake benchmarks pick their own audio outputs);
# llvmpipe draws with a fixed number of threads, so that runs on machines of different sizes
# compare.
export SDL_AUDIODRIVER=dummy
threads=$(( $(nproc) < 4 ? $(nproc) : 4 ))
export LP_NUM_THREADS=$threads

load_start=$(cut -d' ' -f1-3 /proc/loadavg)
"$bench/frostmirth_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.3 --benchmark_display_aggregates_only=true \
  --benchmark_out="$out/benchmarks.json" --benchmark_out_format=json | tee "$out/benchmarks.txt"
# The same frames rasterised on the host thread: the whole work of a frame, which a busy machine
# does not hide behind the rasteriser threads' scheduling.
LP_NUM_THREADS=0 "$bench/frostmirth_bench" --benchmark_filter='BM_(Floor|Quiet|Snowfall)Frame' \
  --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_min_time=0.3 \
  --benchmark_display_aggregates_only=true \
  --benchmark_out="$out/benchmarks-one-thread.json" --benchmark_out_format=json >/dev/null
"$bench/frostmirth_frames" timeline "$out/frame-times.tsv"
"$bench/frostmirth_frames" census "$out/census.tsv"

load_end=$(cut -d' ' -f1-3 /proc/loadavg)

# Callgrind counts every instruction on one thread: llvmpipe rasterises in the calling thread.
callgrind_frames=2
callgrind_dir="$build/callgrind"
rm -rf "$callgrind_dir"
for row in "${modules[@]}"; do
  module=${row%%$'\t'*}
  mkdir -p "$callgrind_dir/$module"
  LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$callgrind_dir/$module/callgrind.out" \
    "$bench/frostmirth_frames" callgrind "$callgrind_frames" "$module" >"$callgrind_dir/$module/log.txt" 2>&1
done

# The run before, for the frames before and now.
previous="$build/previous-results.json"
rm -f "$previous"
if [ -f "$out/results.json" ]; then cp "$out/results.json" "$previous"; fi
python3 bench/write_report.py --previous "$previous" --benchmarks "$out/benchmarks.json" \
  --one-thread "$out/benchmarks-one-thread.json" --timeline "$out/frame-times.tsv" \
  --census "$out/census.tsv" --callgrind "$callgrind_dir" --callgrind-frames "$callgrind_frames" \
  --llvmpipe-threads "$threads" --load-average "$load_start at the start, $load_end at the end of the frames" \
  --json "$out/results.json" --markdown "$out/results.md"
gnuplot -e "data='$out/frame-times.tsv'; output='$out/frame-times.png'" bench/frame-times.gp
if $frames_only; then
  echo "Results: $out/results.md, $out/results.json, $out/frame-times.png"
  exit 0
fi
# The renderer's own cost: PNG files against H.264, and what a render adds to the plug-in's frame.
"$bench/frostmirth_render_bench" 5 | tee "$out/render.md"
# Each output's render against its slower stage, with the rasteriser threads a user's render gets.
env -u LP_NUM_THREADS "$bench/frostmirth_pipeline_bench" 5 | tee "$out/pipeline.md"
# An evening's use: 100,000 frames at 320x180 shaken every 20 s, rasterised on the host thread so
# that the heap does not follow the rasteriser threads' lag.
LP_NUM_THREADS=0 "$bench/frostmirth_soak" | tee "$out/soak.md"
# The live host's pace in a window, on an X server of its own.
bash scripts/bench-play.sh "$build" "$out"
echo "Results: $out/pipeline.md, $out/render.md, $out/soak.md, $out/play.md, $out/results.md, $out/results.json, $out/frame-times.png"
