#!/usr/bin/env bash
# The game's picture before and after a change made to save time or memory: takes a set of
# screenshots (headless, the first frame and two seconds in, of the launch screen, the menu and
# two levels; and the first frame of "Play 0" in a window, software and GL renderer, under Xvfb)
# into DIR, or compares a new set with the one in DIR pixel for pixel (tr_samepicture).
#   Usage: bench/samepicture.sh take DIR [build dir]     bench/samepicture.sh compare DIR [build dir]
# compare exits 1 when a picture differs.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:?take or compare}"
dir="${2:?a folder for the pictures}"
build="${3:-build/release}"
game="$build/app/tumbleroot"
same="$build/bench/tr_samepicture"
for p in "$game" "$same"; do
  [ -x "$p" ] || { echo "samepicture: build $p first" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap '[ -n "${SAMEPICTURE_KEEP:-}" ] && cp -r "$tmp/new" "$SAMEPICTURE_KEEP"; rm -rf "$tmp"' EXIT
out="$dir"
[ "$what" = compare ] && out="$tmp/new"
mkdir -p "$out"
for scene in splpage Menu "Play 0" "Play 9"; do
  name="${scene// /_}"
  for frames in 1 120; do
    "$game" --headless --scene "$scene" --frames "$frames" --screenshot "$out/headless_${name}_$frames.png" >/dev/null 2>&1
  done
done
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" bash -c "
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 '$game' --scene 'Play 0' --frames 1 --data-dir '$tmp/d1' --window-shot '$out/window_software.png' >/dev/null 2>&1
  SDL_RENDER_DRIVER=opengl '$game' --scene 'Play 0' --frames 1 --data-dir '$tmp/d2' --window-shot '$out/window_gl.png' >/dev/null 2>&1"
[ "$what" = take ] && { ls "$out"; exit 0; }
status=0
for f in "$dir"/*.png; do
  printf '%-32s ' "$(basename "$f")"
  "$same" "$f" "$out/$(basename "$f")" || status=1
done
exit $status
