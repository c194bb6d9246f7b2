#!/usr/bin/env bash
# What one headless tick of a level costs, for "Play 0" and "Play 9" beside their targets, then
# for every level in a second table. A tick is one call of eng::Runtime::tick, the whole of a
# headless frame: the modules' input, the clock, the fixed updates and the physics steps due (one
# 0.02 s step about every 1.2 ticks: push moved transforms to bodies, the Box2D step, read back,
# contact callbacks), start and update of every component, routines and delayed calls, animators
# and skeletons, visibility of renderers, end of frame (destruction, scene change, the store's
# commit). Nothing is drawn: a headless run without a screenshot never renders.
#   - ticks a second, one core: tr_bench's BM_PlayLevel (the program's own runtime, pinned with
#     taskset to one core), best of REPS repetitions; "idle" plays the level with nobody at the
#     controls, "replay" with its input script from tests/replays (the script's player included),
#     both for the script's length;
#   - instructions a tick: the program itself under valgrind --tool=callgrind, main thread only
#     (the dummy sound device's thread is not the simulation), headless with --frames N less the
#     same run with --frames 1, divided by N-1, so start-up and the level's load are not counted;
#     N is the replay's length, so the idle and replay figures cover the same stretch of a level.
#     Instruction counts do not depend on the machine's load: these are the figures to compare.
# Keeps the output in bench/results/ticks.txt.
# Usage: bench/ticks.sh [build dir] [reps]   (default build/release 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
reps="${2:-3}"
prog="$build/app/tumbleroot"
bench="$build/bench/tr_bench"
for p in "$prog" "$bench"; do
  [ -x "$p" ] || { echo "ticks: build $p first (cmake --build --preset release)" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "ticks: needs valgrind" >&2; exit 1; }
out=bench/results/ticks.txt
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p bench/results

# The issue's targets: ticks a second on one core and instructions a tick.
declare -A target_tps=([0]=200000 [9]=80000)
declare -A target_ipt=([0]=30000 [9]=90000)

levels=()
for f in tests/replays/level*.txt; do
  n="${f#tests/replays/level}"
  n="${n%.txt}"
  [[ "$n" =~ ^[0-9]+$ ]] && levels+=("$n")
done
mapfile -t levels < <(printf '%s\n' "${levels[@]}" | sort -n)
frames_of() { sed -n 's/^# frames \([0-9][0-9]*\).*/\1/p' "tests/replays/level$1.txt" | head -n 1; }

# --- ticks a second (Google Benchmark, one core) --------------------------------------------
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0)
"${pin[@]}" "$bench" --benchmark_filter='BM_PlayLevel/' --benchmark_repetitions="$reps" \
  --benchmark_format=json >"$tmp/bench.json" 2>/dev/null
# "<mode> <level> <best ticks a second> <won>" per line, best of the repetitions.
python3 - "$tmp/bench.json" >"$tmp/tps.txt" <<'PY'
import json, sys
best = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    _, mode, level = b["run_name"].split("/")
    key = ("replay" if mode == "script" else "idle", int(level))
    fps = b.get("fps", 0.0)
    won = int(b.get("won", -1))
    if key not in best or fps > best[key][0]:
        best[key] = (fps, won)
for (mode, level), (fps, won) in sorted(best.items()):
    print(mode, level, int(fps), won)
PY
tps() { awk -v m="$1" -v l="$2" '$1 == m && $2 == l { print $3 }' "$tmp/tps.txt"; }
won() { awk -v m="$1" -v l="$2" '$1 == m && $2 == l { print ($4 == 1 ? "yes" : $4 == 0 ? "NO" : "-") }' "$tmp/tps.txt"; }

# --- instructions a tick (callgrind, main thread) -------------------------------------------
# One callgrind run, written to $tmp/NAME.ir: the main thread's instruction count.
instructions() { # name frames level [script]
  local name=$1 frames=$2 level=$3 script=${4:-}
  local args=(--headless --frames "$frames" --scene "Play $level")
  [ -n "$script" ] && args+=(--input "$script")
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$tmp/$name.cg" \
    "$prog" "${args[@]}" >/dev/null 2>"$tmp/$name.err" ||
    { echo "ticks: $name failed: $(tail -n 2 "$tmp/$name.err")" >&2; return 1; }
  sed -n 's/^totals: \([0-9]*\).*/\1/p' "$tmp/$name.cg-01" >"$tmp/$name.ir"
}
export -f instructions
export prog tmp
# The runs are independent and their counts do not depend on load: four at a time.
for n in "${levels[@]}"; do
  f="$(frames_of "$n")"
  script="tests/replays/level$n.txt"
  echo "idle$n-1 1 $n"
  echo "idle$n-N $f $n"
  echo "replay$n-1 1 $n $script"
  echo "replay$n-N $f $n $script"
done | xargs -P 4 -L 1 bash -c 'instructions "$@"' _
ipt() { # mode level: instructions a tick
  local a b f
  a="$(cat "$tmp/$1$2-1.ir")"
  b="$(cat "$tmp/$1$2-N.ir")"
  f="$(frames_of "$2")"
  echo $(((b - a) / (f - 1)))
}

{
  echo "Headless ticks of a level, $(date -u +%Y-%m-%dT%H:%MZ), $(git rev-parse --short HEAD 2>/dev/null || echo '?')"
  echo "(ticks a second: tr_bench BM_PlayLevel on one core, best of $reps; instructions a tick:"
  echo " callgrind, main thread, run of N ticks less run of 1, over N-1)"
  echo
  printf '%-8s %-7s %12s %12s %14s %12s %6s\n' level mode ticks/s target instr/tick target won
  for n in 0 9; do
    for mode in idle replay; do
      printf '%-8s %-7s %12s %12s %14s %12s %6s\n' "Play $n" "$mode" "$(tps "$mode" "$n")" \
        "${target_tps[$n]}" "$(ipt "$mode" "$n")" "${target_ipt[$n]}" "$(won "$mode" "$n")"
    done
  done
  echo
  echo "Every level (N = the replay's length in ticks)"
  printf '%-8s %6s %12s %12s %14s %14s %6s\n' level N idle/s replay/s "idle instr" "replay instr" won
  for n in "${levels[@]}"; do
    printf '%-8s %6s %12s %12s %14s %14s %6s\n' "Play $n" "$(frames_of "$n")" "$(tps idle "$n")" \
      "$(tps replay "$n")" "$(ipt idle "$n")" "$(ipt replay "$n")" "$(won replay "$n")"
  done
} | tee "$out"
