#!/usr/bin/env bash
# Keeps what every level does, to show that a change to the cost of a tick left the game alone:
# the --report of all twenty levels, idle and replayed with their tests/replays scripts, taken at
# several frame counts (the report carries a state hash every 60 frames, so a run's whole course
# is in it, not only its end). Run it before and after a change and compare the two folders:
#   bench/same_game.sh BEFORE_DIR [build dir]     (default build/release)
#   bench/same_game.sh AFTER_DIR
#   diff -r BEFORE_DIR AFTER_DIR && echo same game
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: bench/same_game.sh OUT_DIR [build dir]}"
build="${2:-build/release}"
prog="$build/app/tumbleroot"
[ -x "$prog" ] || { echo "same_game: build $prog first" >&2; exit 1; }
mkdir -p "$out"

frames_of() { sed -n 's/^# frames \([0-9][0-9]*\).*/\1/p' "tests/replays/level$1.txt" | head -n 1; }

one() { # name frames level [script]
  local name=$1 frames=$2 level=$3 script=${4:-}
  local args=(--headless --report --frames "$frames" --scene "Play $level")
  [ -n "$script" ] && args+=(--input "$script")
  "$prog" "${args[@]}" >"$out/$name.json" 2>"$out/$name.err" ||
    echo "exit $?" >>"$out/$name.err"
}
export -f one
export prog out

for f in tests/replays/level*.txt; do
  n="${f#tests/replays/level}"
  n="${n%.txt}"
  [[ "$n" =~ ^[0-9]+$ ]] || continue
  total="$(frames_of "$n")"
  # Early, halfway, the replay's end, and a little past it (what the level does after a win).
  for frames in 7 $((total / 2)) "$total" $((total + 90)); do
    echo "idle$n-$frames $frames $n"
    echo "replay$n-$frames $frames $n $f"
  done
done | xargs -P 3 -L 1 bash -c 'one "$@"' _
echo "same_game: $(ls "$out"/*.json | wc -l) reports in $out"
