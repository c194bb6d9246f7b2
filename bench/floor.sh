#!/usr/bin/env bash
# The game beside a bare SDL2 program of our own (bench/floor, tr_floor), in a window under
# xvfb-run, once with SDL's software renderer and once with its GL renderer (Mesa's llvmpipe
# under Xvfb), on three figures:
#   - launch to the first drawn frame: from starting the program to its first frame shown (the
#     game in "Play 0"; each program says when, with TR_LAUNCH_TRACE), best of RUNS; beside it
#     the wall time of that whole run of one shown frame, its exit included;
#   - peak memory 15 s into a level: maximum resident set of a run of 900 frames at 60 a second,
#     the median of three runs (a run reads a few MB more or less, by when its threads finish);
#   - own CPU per 600 shown frames in a level: user + system time of 601 frames less that of 1,
#     so start-up is not counted.
# "floor" draws the game's background picture each frame (the least a frame of the game draws);
# "clear" only clears, the bare window's cost. Prints a table a renderer: each figure, the ratios
# game / floor and game / clear, and the target beside it (launch: floor + 30 ms; memory:
# floor + 15 MB; CPU: a fixed figure a renderer). The renderer each program really got is asked
# of SDL (TR_LAUNCH_TRACE) and printed above its table. Keeps the output in
# bench/results/floor.txt.   Usage: bench/floor.sh [build dir] [runs]   (default build/release 5)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
runs="${2:-5}"
game="$build/app/tumbleroot"
floor="$build/bench/tr_floor"
picture="$build/assets/art/bg/background.png"
for p in "$game" "$floor"; do
  [ -x "$p" ] || { echo "floor: build $p first (cmake --build --preset release)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "floor: needs xvfb-run" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy

# The programs run under one X server, so its start-up is no program's cost. Wall time comes
# from the shell's microsecond clock (/usr/bin/time rounds it to 10 ms), memory and CPU from
# /usr/bin/time.
cat >"$tmp/inner.sh" <<INNER
set -euo pipefail
measure() { # name command...: prints "wall_s max_rss_kb cpu_s first_frame_s" (first frame: - untraced)
  local name=\$1; shift
  local t0=\$EPOCHREALTIME
  /usr/bin/time -f "%M %U %S" -o "$tmp/\$name.time" "\$@" >/dev/null 2>"$tmp/\$name.err" ||
    { echo "floor: \$name failed: \$(tail -n 2 "$tmp/\$name.err")" >&2; exit 1; }
  local t1=\$EPOCHREALTIME
  local shown=\$(sed -n 's/^launch: first frame at //p' "$tmp/\$name.err" | head -n 1)
  awk -v t0="\$t0" -v t1="\$t1" -v shown="\$shown" '{
    printf "%.4f %s %.3f %s\n", t1 - t0, \$1, \$2 + \$3, shown == "" ? "-" : sprintf("%.4f", shown - t0) }' "$tmp/\$name.time"
}
game() { measure game "$game" --scene "Play 0" --data-dir "$tmp/data" --frames "\$1"; }
bare() { measure floor "$floor" --picture "$picture" --frames "\$1"; }
# The same level with its replay driving the character from the first frame, so the camera
# scrolls: what a player running through the level costs (less the game's one-frame run).
moving() { rm -rf "$tmp/moving"; measure moving "$game" --scene "Play 0" --data-dir "$tmp/moving" --input tests/replays/level0.txt --frames "\$1"; }
clear() { measure clear "$floor" --frames "\$1"; }
# The renderer each program gets, as SDL names it.
driver() { TR_LAUNCH_TRACE=1 "\$@" 2>&1 >/dev/null | sed -n 's/^launch: renderer //p' | head -n 1; }
echo "driver game \$(driver "$game" --scene "Play 0" --data-dir "$tmp/data" --frames 1)"
echo "driver floor \$(driver "$floor" --picture "$picture" --frames 1)"
for i in \$(seq $runs); do
  export TR_LAUNCH_TRACE=1
  echo "launch game \$(game 1)"; echo "launch floor \$(bare 1)"; echo "launch clear \$(clear 1)"
  unset TR_LAUNCH_TRACE
done
for i in 1 2 3; do echo "memory game \$(game 900)"; echo "memory floor \$(bare 900)"; echo "memory clear \$(clear 900)"; done
for i in 1 2; do echo "cpu game \$(game 601)"; echo "cpu floor \$(bare 601)"; echo "cpu clear \$(clear 601)"; done
for i in 1 2; do echo "cpu moving \$(moving 601)"; done
INNER

# software: the window surface through X shared memory too (left to itself SDL may present a
# software frame through a GL texture, which under Xvfb is a CPU GL of its own).
# gl: SDL's OpenGL renderer, which under Xvfb is Mesa's llvmpipe on the CPU.
run_renderer() { # name: runs every program with that renderer's settings into $tmp/<name>.txt
  case "$1" in
    software) env SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
                xvfb-run -a -s "-screen 0 1280x720x24" bash "$tmp/inner.sh" >"$tmp/$1.txt" ;;
    gl) env SDL_RENDER_DRIVER=opengl \
          xvfb-run -a -s "-screen 0 1280x720x24" bash "$tmp/inner.sh" >"$tmp/$1.txt" ;;
  esac
}

# cpu_target: own CPU per 600 frames the game is to reach in that renderer (issue 17's table).
table() { # name title cpu_target
  awk -v title="$2" -v cpuTarget="$3" '
    $1 == "driver" { driver[$2] = $3 }
    $1 == "launch" { w = $6; if (!($2 in launch) || w < launch[$2]) launch[$2] = w }
    $1 == "launch" { w = $3; if (!($2 in run1) || w < run1[$2]) run1[$2] = w }
    $1 == "launch" { c = $5; if (!($2 in cpu1) || c < cpu1[$2]) cpu1[$2] = c }
    $1 == "memory" { n = ++memRuns[$2]; memRun[$2, n] = $4 / 1024 }
    $1 == "cpu"    { c = $5; if (!($2 in cpu) || c < cpu[$2]) cpu[$2] = c }
    function own(p) { v = cpu[p] - cpu1[p]; return v > 0.001 ? v : 0.001 }
    function met(v, t) { return v <= t ? "met" : "not yet" }
    function median(p,   i, j, n, v, t) {
      n = memRuns[p]
      for (i = 1; i <= n; i++) v[i] = memRun[p, i]
      for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
      return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    END {
      mem["game"] = median("game"); mem["floor"] = median("floor"); mem["clear"] = median("clear")
      printf "## %s (SDL gave the game \"%s\", the floor \"%s\")\n", title, driver["game"], driver["floor"]
      printf "%-40s %9s %9s %7s %9s %7s %9s %s\n", "figure", "game", "floor", "ratio", "clear", "ratio", "target", ""
      t = launch["floor"] + 0.030
      printf "%-40s %8.3fs %8.3fs %6.2fx %8.3fs %6.2fx %8.3fs %s\n", "launch to the first drawn frame (best)",
        launch["game"], launch["floor"], launch["game"] / launch["floor"], launch["clear"], launch["game"] / launch["clear"], t, met(launch["game"], t)
      t = run1["floor"] + 0.030
      printf "%-40s %8.3fs %8.3fs %6.2fx %8.3fs %6.2fx %8.3fs %s\n", "  the whole one-frame run, exit included",
        run1["game"], run1["floor"], run1["game"] / run1["floor"], run1["clear"], run1["game"] / run1["clear"], t, met(run1["game"], t)
      t = mem["floor"] + 15
      printf "%-40s %7.1fMB %7.1fMB %6.2fx %7.1fMB %6.2fx %7.1fMB %s\n", "peak memory 15 s into Play 0 (median)",
        mem["game"], mem["floor"], mem["game"] / mem["floor"], mem["clear"], mem["game"] / mem["clear"], t, met(mem["game"], t)
      printf "%-40s %8.3fs %8.3fs %6.2fx %8.3fs %6.2fx %8.3fs %s\n", "own CPU per 600 shown frames in Play 0",
        own("game"), own("floor"), own("game") / own("floor"), own("clear"), own("game") / own("clear"), cpuTarget, met(own("game"), cpuTarget)
      m = cpu["moving"] - cpu1["game"]; m = m > 0.001 ? m : 0.001
      printf "%-40s %8.3fs %8.3fs %6.2fx %8.3fs %6.2fx\n", "  the same with the replay running",
        m, own("floor"), m / own("floor"), own("clear"), m / own("clear")
    }' "$tmp/$1.txt"
  echo "# raw: figure program wall_s max_rss_kb cpu_s first_frame_s"
  sed 's/^/# /' "$tmp/$1.txt"
}

run_renderer software
run_renderer gl
mkdir -p bench/results
{
  echo "# bench/floor.sh on $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, under Xvfb"
  echo "# build: $build ($(git rev-parse --short HEAD 2>/dev/null || echo '?'))"
  table software "software renderer" 0.6
  table gl "GL renderer" 0.45
} | tee bench/results/floor.txt
