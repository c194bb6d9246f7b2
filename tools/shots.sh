#!/usr/bin/env bash
# Screenshots of a fixed set of moments (menus, levels standing and scrolling, several frames)
# for comparing the picture before and after a change to the drawing:
#   tools/shots.sh OUT_DIR [build dir]          (default build/release)
#   build/release/tools/picture/tr_picture_diff BEFORE_DIR AFTER_DIR
# Headless shots go through the software renderer into a 1280x720 target; when xvfb-run is
# there, window shots are taken in a window with each renderer (software and GL) as well.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: tools/shots.sh OUT_DIR [build dir]}"
build="${2:-build/release}"
game="$build/app/tumbleroot"
[ -x "$game" ] || { echo "shots: build $game first" >&2; exit 1; }
mkdir -p "$out"
# name | scene | frames | input script ("-" for none)
cases=(
  "menu-60|Menu|60|-"
  "menu-200|Menu|200|-"
  "play0-1|Play 0|1|-"
  "play0-300|Play 0|300|tests/replays/level0.txt"
  "play0-700|Play 0|700|tests/replays/level0.txt"
  "play4-900|Play 4|900|tests/replays/level4.txt"
  "play9-1500|Play 9|1500|tests/replays/level9.txt"
  "play14-800|Play 14|800|tests/replays/level14.txt"
  "play19-1200|Play 19|1200|tests/replays/level19.txt"
  "sandbox-120|sandbox|120|-"
)
args() { # scene frames input
  local a=(--scene "$1" --frames "$2")
  [ "$3" != "-" ] && a+=(--input "$3")
  printf '%s\0' "${a[@]}"
}
for c in "${cases[@]}"; do
  IFS='|' read -r name scene frames input <<<"$c"
  mapfile -d '' a < <(args "$scene" "$frames" "$input")
  "$game" --headless "${a[@]}" --screenshot "$out/$name.png" >/dev/null 2>&1 ||
    { echo "shots: $name failed" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || exit 0
inner="$(mktemp)"
trap 'rm -f "$inner"' EXIT
{
  echo "set -e; export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0"
  for c in "${cases[@]}"; do
    IFS='|' read -r name scene frames input <<<"$c"
    # A window runs in real time: the short cases only.
    [ "$frames" -le 300 ] || continue
    for driver in software opengl; do
      in=""; [ "$input" != "-" ] && in="--input '$input'"
      echo "SDL_RENDER_DRIVER=$driver '$game' --scene '$scene' --frames $frames $in --fps 600" \
           "--window-shot '$out/$name-window-$driver.png' >/dev/null 2>&1"
    done
  done
} >"$inner"
xvfb-run -a -s "-screen 0 1280x720x24" bash "$inner"
