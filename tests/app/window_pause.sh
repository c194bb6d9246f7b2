#!/usr/bin/env bash
# Runs inside xvfb-run: plays "Play 0" in a real window and pauses it as a player would, with
# real X events: Escape (pause), Escape (continue), then the focus taken by another window for
# 2 s and given back. The run's report goes to OUT/report.json.  window_pause.sh PROGRAM OUT
set -u
prog="$1"; out="$2"
"$prog" --scene "Play 0" --frames 600 --fps 60 --report --data-dir "$out/data" >"$out/report.json" 2>"$out/err.txt" &
pid=$!
win=$(xdotool search --sync --name Tumbleroot | head -1)
xdotool windowfocus --sync "$win"
sleep 1.5
xdotool key --window "$win" Escape
sleep 2
xdotool key --window "$win" Escape
sleep 1
xmessage -geometry +0+0 "elsewhere" &
msg=$!
other=$(xdotool search --sync --name xmessage | head -1)
xdotool windowfocus --sync "$other"
sleep 2
xdotool windowfocus --sync "$win"
wait $pid
status=$?
kill $msg 2>/dev/null
exit $status
