#!/usr/bin/env bash
# Every level's replay in a real window under xvfb at the scene's own rate, slowed to 30 and sped
# to 144 displayed frames a second, against the same replay headless: the reports must be equal
# (won, hearts, stars, coins, score, positions, every key written). Each window run plays in real
# time, so the whole takes a few minutes; three rates run side by side.
# Usage: bench/window_replays.sh [build dir] > bench/results/window_replays.txt
set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
prog="$build/app/tumbleroot"
[ -x "$prog" ] || { echo "window_replays: build $prog first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "window_replays: xvfb-run is not installed" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

summary() {  # level, won, hearts, stars, coins, score, x, y of a report
  python3 -c '
import json, sys
r = json.load(open(sys.argv[1]))
c = r["components"]
info = c.get("Level:LevelInfo", {})
p = c.get("Player:PlayerControl", {}).get("player", {})
print("won=%s hp=%s stars=%s coins=%s score=%s at=%s" % (info.get("won"), p.get("hp"), p.get("stars", info.get("stars")),
      p.get("coinLocal"), p.get("score"), p.get("position")))' "$1"
}

status=0
echo "# $(date -u +%Y-%m-%dT%H:%MZ) $(git rev-parse --short HEAD)"
for script in tests/replays/level*.txt; do
  n="${script##*/level}"; n="${n%.txt}"
  [[ "$n" =~ ^[0-9]+$ ]] || continue  # a level's other replays (on a gamepad) are not its replay
  frames="$(grep -oP '^# frames \K[0-9]+$' "$script")"
  "$prog" --headless --scene "Play $n" --input "$script" --frames "$frames" --report \
    --data-dir "$tmp/h$n" >"$tmp/h$n.json" 2>/dev/null
  for fps in normal 30 144; do
    rate=(); [ "$fps" = normal ] || rate=(--fps "$fps")
    SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' "$prog" --scene "Play $n" \
      --input "$script" --frames "$frames" --report "${rate[@]}" --data-dir "$tmp/w$n-$fps" \
      >"$tmp/w$n-$fps.json" 2>/dev/null &
  done
  wait
  echo "Play $n ($frames ticks) headless: $(summary "$tmp/h$n.json")"
  for fps in normal 30 144; do
    if cmp -s "$tmp/h$n.json" "$tmp/w$n-$fps.json"; then verdict="same report"; else verdict="DIFFERS"; status=1; fi
    echo "  window at $fps: $verdict"
  done
done
exit $status
