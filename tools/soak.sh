#!/usr/bin/env bash
# Plays every level with random input under the sanitizer build and checks what the report says
# after each stretch: hearts 0-4, bullets 0 or more, score and coins never negative, positions
# finite, the saved game's keys in their types. Each level gets its own seeded input script and
# a fresh data folder, so a failure replays exactly; a failing script is kept with the command
# that replays it. Levels are played side by side, one a core; what each did is told in level order.
#
#   tools/soak.sh [--frames N] [--seed S] [--checks K] [--build DIR] [--out DIR] [--levels "0 3"]
#                 [--jobs J]
#
#   --frames  frames a level is played (default 3600, a minute of play)
#   --seed    the seed of the first level's script; level n uses seed + n (default 1)
#   --checks  reports read along the way: the run is replayed to K evenly spaced frames (default 4)
#   --build   the build folder whose program is played (default build/asan-ubsan)
#   --out     where failing scripts go (default <build>/soak)
#   --levels  the level numbers to play (default every levels/level<n>.tmj of the build)
#   --jobs    levels played at once (default the cores this process may use)
# Exits 0 when every level held its invariants, 1 when one did not, 2 on a bad command line.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=3600 seed=1 checks=4 build=build/asan-ubsan out="" levels="" jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) frames=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --checks) checks=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "soak: unknown argument '${1:0:40}' (try --help)" >&2; exit 2 ;;
  esac
done
for n in "$frames" "$seed" "$checks" "$jobs"; do
  [[ "$n" =~ ^[0-9]{1,9}$ ]] || { echo "soak: '${n:0:40}' is not a whole number below 10^9" >&2; exit 2; }
done
[ "$frames" -ge 1 ] && [ "$checks" -ge 1 ] && [ "$jobs" -ge 1 ] ||
  { echo "soak: --frames, --checks and --jobs need at least 1" >&2; exit 2; }
program="$build/app/tumbleroot"
[ -x "$program" ] || { echo "soak: no program at $program (build the asan-ubsan preset first)" >&2; exit 2; }
out=${out:-$build/soak}
mkdir -p "$out"
if [ -z "$levels" ]; then
  levels=$(ls "$build/assets/levels" | sed -n 's/^level\([0-9][0-9]*\)\.tmj$/\1/p' | sort -n | tr '\n' ' ')
fi
[ -n "$levels" ] || { echo "soak: no levels in $build/assets/levels" >&2; exit 2; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for level in $levels; do
  [[ "$level" =~ ^[0-9]{1,4}$ ]] || { echo "soak: '${level:0:40}' is not a level number" >&2; exit 2; }
done
# A level named twice is played once: two runs of it side by side would share its files.
levels=$(printf '%s\n' $levels | awk '!seen[$0]++' | tr '\n' ' ')

# Plays one level and writes what it found to $scratch/said<level> (the line for the log, with
# FAILED in it when an invariant broke). Every file it touches is its level's own, so levels can
# run side by side.
soak_level() {
  local level=$1 s=$((seed + 10#$1)) script="$scratch/level$1.txt" verdict="" upto=0 status checked k
  local data="$scratch/data$1" report="$scratch/report$1.json" stderr="$scratch/stderr$1"
  python3 tools/soak_input.py --seed "$s" --frames "$frames" --scene "Play $level" >"$script"
  for ((k = 1; k <= checks; k++)); do
    upto=$((frames * k / checks))
    [ "$upto" -ge 1 ] || continue
    rm -rf "$data"
    status=0
    "$program" --headless --report --scene "Play $level" --frames "$upto" --input "$script" \
      --data-dir "$data" >"$report" 2>"$stderr" || status=$?
    if [ "$status" -ne 0 ]; then
      verdict="the program exited $status at frame $upto or before: $(tail -n 3 "$stderr" | cut -c1-200 | tr '\n' ' ')"
    else
      checked=0
      verdict=$(python3 tools/soak_check.py "$report" "$upto" 2>>"$stderr") || checked=$?
      # A checker that stopped without saying what is wrong (it crashed) did not pass the report.
      if [ "$checked" -ne 0 ] && [ -z "$verdict" ]; then
        verdict="the report checker failed (exit $checked): $(tail -n 1 "$stderr" | cut -c1-200)"
      fi
    fi
    [ -z "$verdict" ] || break
  done
  if [ -n "$verdict" ]; then
    local keep="$out/soak-level$level-seed$s.txt"
    { echo "# soak: Play $level, seed $s, $frames frames: $verdict"
      echo "# replay: $program --headless --report --scene \"Play $level\" --frames $upto --input $keep --data-dir \$(mktemp -d)"
      cat "$script"; } >"$keep"
    cp "$stderr" "$keep.stderr"
    printf 'soak: Play %s FAILED: %s\nsoak:   input kept as a replay in %s\n' "$level" "$verdict" "$keep" >"$scratch/said$level"
  else
    echo "soak: Play $level held for $frames frames (seed $s)" >"$scratch/said$level"
  fi
}

# Tells, in level order, every level that has finished and whose predecessors have too.
failed=0
declare -A told
tell_finished() {
  local level
  for level in $levels; do
    [ -z "${told[$level]:-}" ] || continue
    [ -f "$scratch/done$level" ] || return 0
    if [ -f "$scratch/said$level" ]; then
      cat "$scratch/said$level"
      grep -q FAILED "$scratch/said$level" && failed=1
    else
      echo "soak: Play $level FAILED: the soak itself stopped (python3 or the scratch folder)"
      failed=1
    fi
    told[$level]=1
  done
}

running=0
for level in $levels; do
  # The inner subshell stops at the first command that fails (set -e does not reach into a
  # function called as part of a || list); the outer one always says the level is done.
  ( set +e; ( set -e; soak_level "$level" ); touch "$scratch/done$level" ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
    tell_finished
  fi
done
wait
tell_finished
exit $failed
