#!/usr/bin/env bash
# soak_test.sh SOURCE_DIR SCRATCH: see CMakeLists.txt beside this file.
set -euo pipefail
src=$1 scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The checker: one row a report, whether it must pass, and a word its complaint must hold.
player() { echo "{\"components\":{\"Player:PlayerControl\":{\"player\":$1}},\"store\":{\"keysWritten\":${2:-{\}}}}"; }
ok='{"hp":4,"bullets":0,"score":0,"coin":0,"coinLocal":0,"position":[1.5,-2],"velocity":[0,0],"camera":null}'
while IFS='|' read -r name report want word; do
  [ -n "$name" ] || continue
  printf '%s' "$report" >"$scratch/r.json"
  status=0
  said=$(python3 "$src/tools/soak_check.py" "$scratch/r.json" 60) || status=$?
  if [ "$want" = pass ]; then
    [ "$status" -eq 0 ] && [ -z "$said" ] || fail "$name: should pass, said '$said'"
  else
    [ "$status" -ne 0 ] || fail "$name: should fail"
    [[ "$said" == *"$word"* ]] || fail "$name: '$said' does not say '$word'"
  fi
done <<ROWS
a good report|$(player "$ok" '{"coin":12,"gift":"2026-01-01T00:00:00Z","datalevel3":"{\"bestScore\":1}"}')|pass|
no player (the menu)|{"components":{"Canvas:MenuControl":{}},"store":{"keysWritten":{}}}|pass|
five hearts|$(player "${ok/\"hp\":4/\"hp\":5}")|fail|hearts 5
hearts below zero|$(player "${ok/\"hp\":4/\"hp\":-1}")|fail|hearts -1
negative bullets|$(player "${ok/\"bullets\":0/\"bullets\":-2}")|fail|bullets -2
negative score|$(player "${ok/\"score\":0/\"score\":-5}")|fail|score -5
negative coins|$(player "${ok/\"coinLocal\":0/\"coinLocal\":-1}")|fail|coinLocal -1
a position that was NaN (written as null)|$(player "${ok/\[1.5,-2\]/[null,0]}")|fail|not two finite numbers
an enemy off in infinity|{"components":{"E:E1Control":{"enemy":{"position":[1e999,0]}}}}|fail|E1Control/enemy/position
coin stored as text|$(player "$ok" '{"coin":"12"}')|fail|not a whole number
gift stored as a number|$(player "$ok" '{"gift":3}')|fail|not a text
a level record that is not one|$(player "$ok" '{"datalevel2":"{"}')|fail|not a level record
no report at all||fail|cannot be read
ROWS

# A whole soak against a stand-in program: good reports until frame 300, five hearts after.
fake="$scratch/build"
mkdir -p "$fake/app" "$fake/assets/levels"
touch "$fake/assets/levels/level0.tmj" "$fake/assets/levels/level2.tmj"
cat >"$fake/app/tumbleroot" <<FAKE
#!/usr/bin/env bash
frames=0
while [ \$# -gt 0 ]; do [ "\$1" = --frames ] && frames=\$2; shift; done
hp=4; [ "\$frames" -gt 300 ] && hp=5
echo '{"components":{"P:PlayerControl":{"player":{"hp":'\$hp',"bullets":1,"score":0,"coin":0,"coinLocal":0}}}}'
FAKE
chmod +x "$fake/app/tumbleroot"
status=0
said=$(bash "$src/tools/soak.sh" --build "$fake" --frames 400 --checks 4 --out "$scratch/kept") || status=$?
[ "$status" -eq 1 ] || fail "the soak exited $status, not 1: $said"
kept="$scratch/kept/soak-level0-seed1.txt"
[ -f "$kept" ] || fail "no replay kept at $kept: $said"
[[ "$said" == *"$kept"* ]] || fail "the soak did not say where the replay is: $said"
[[ "$said" == *"hearts 5"* ]] || fail "the soak did not say what was wrong: $said"
grep -q '^# replay: .*--frames 400 --input' "$kept" || fail "the kept replay has no replay command"
grep -qE '^[0-9]+ (press|release) ' "$kept" || fail "the kept replay has no input"
# The same seed writes the same input, so the kept file replays the run.
diff <(grep -v '^#' "$kept") <(python3 "$src/tools/soak_input.py" --seed 1 --frames 400 | grep -v '^#') ||
  fail "the kept input is not the seed's"
[ -f "$scratch/kept/soak-level2-seed3.txt" ] || fail "every level is played, not only up to the first failure"
# Levels are played side by side but told in level order.
[[ "$said" == *"Play 0 FAILED"*"Play 2 FAILED"* ]] || fail "the levels are not told in level order: $said"

# A report the checker cannot even read through (it stops with an error and says nothing on its
# standard output) fails the level; it is not taken for a report that held.
cat >"$fake/app/tumbleroot" <<'FAKE'
#!/usr/bin/env bash
echo '{"components":{},"store":"not an object"}'
FAKE
status=0
said=$(bash "$src/tools/soak.sh" --build "$fake" --frames 60 --checks 1 --out "$scratch/kept2") || status=$?
[ "$status" -eq 1 ] || fail "a checker that crashed passed the soak (exit $status): $said"
[[ "$said" == *"report checker failed"* ]] || fail "the soak did not say the checker failed: $said"

# A bad command line is refused with exit 2.
for args in "--frames x" "--frames 0" "--jobs 0" "--bogus" "--build $scratch/nowhere"; do
  status=0
  bash "$src/tools/soak.sh" $args >/dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "soak.sh $args exited $status, not 2"
done
echo "soak checks passed"
