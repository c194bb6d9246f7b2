#!/usr/bin/env bash
# Whole-program figures of the release build, with public tools:
#   - launch to the first presented frame of the sandbox (hyperfine when installed, else a loop
#     of /usr/bin/time): a headless run of one frame with a screenshot, which opens the video
#     driver, the renderer, the mixer and the fonts, builds the scene and draws one frame;
#   - peak resident memory of a 10 s run (600 frames) drawing every frame to a screenshot at the
#     end, measured with /usr/bin/time -v;
#   - the level bench: frames a second of every level headless and its load time.
# Usage: bench/measure.sh [build dir]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
prog="$build/app/tumbleroot"
[ -x "$prog" ] || { echo "measure: build $prog first (cmake --build --preset release)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

echo "== launch to first frame (headless, sandbox, 1 frame + screenshot)"
if command -v hyperfine >/dev/null; then
  hyperfine --warmup 2 --runs 20 "$prog --headless --scene sandbox --frames 1 --screenshot $tmp/first.png"
else
  runs=20
  total=0
  for _ in $(seq $runs); do
    start=$(date +%s%N)
    "$prog" --headless --scene sandbox --frames 1 --screenshot "$tmp/first.png" 2>/dev/null
    end=$(date +%s%N)
    total=$((total + end - start))
  done
  echo "mean over $runs runs: $((total / runs / 1000)) us"
fi

echo "== launch to the launch screen's first drawn frame, and to the menu's (Google Benchmark)"
if [ -x "$build/bench/tr_bench" ]; then
  "$build/bench/tr_bench" --benchmark_filter=Launch 2>/dev/null
fi

echo "== peak memory of a 10 s run (600 frames, screenshot at the end)"
/usr/bin/time -v "$prog" --headless --scene sandbox --frames 600 --screenshot "$tmp/last.png" 2>"$tmp/time.txt" >/dev/null
grep -E "Maximum resident set size|Elapsed \(wall clock\)" "$tmp/time.txt"

echo "== one rendered frame (Google Benchmark)"
if [ -x "$build/bench/tr_bench" ]; then
  "$build/bench/tr_bench" --benchmark_filter=RenderSandbox
fi

echo "== every level headless, idle and with its replay, and its load (Google Benchmark, one core)"
if [ -x "$build/bench/tr_bench" ]; then
  pin=()
  command -v taskset >/dev/null && pin=(taskset -c 0)
  # The game's debug log goes to stderr; the figures to stdout.
  "${pin[@]}" "$build/bench/tr_bench" --benchmark_filter='PlayLevel|LoadLevel' 2>/dev/null
fi
