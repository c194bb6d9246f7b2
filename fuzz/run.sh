#!/usr/bin/env bash
# Runs every fuzz target of a build for a share of the given seconds, starting from its seeds in
# fuzz/corpus/<target>/ (or <target> without its fuzz_ prefix). Exits non-zero when a target finds
# a crash; the input that crashed is left in <build dir>/fuzz/artifacts/<target>/ and belongs, once
# fixed, under tests/data where a unit test replays it (tests/data/store/fuzz/ for the saved state).
# Usage: bash fuzz/run.sh <build dir> <seconds>
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 <build dir> <seconds>" >&2
  exit 2
fi
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)

targets=()
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] && [ -f "$bin" ] && targets+=("$bin")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets under $build/fuzz (configure with the fuzz preset and build first)" >&2
  exit 2
fi
share=$(( seconds / ${#targets[@]} ))
[ "$share" -lt 1 ] && share=1

status=0
for bin in "${targets[@]}"; do
  name=$(basename "$bin")
  work="$build/fuzz/corpus/$name"
  artifacts="$build/fuzz/artifacts/$name/"
  mkdir -p "$work" "$artifacts"
  # Seeds live in fuzz/corpus/<target>, or <target> without its fuzz_ prefix.
  seeds="$here/corpus/$name"
  [ -d "$seeds" ] || seeds="$here/corpus/${name#fuzz_}"
  seedArgs=()
  [ -d "$seeds" ] && seedArgs=("$seeds")
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "fuzzing $name for $share s"
  # New inputs go to the build's own corpus; the seeds in the tree stay as they are.
  # Inputs may grow to the size of real files (a level is 50-150 KB): a 4 KB cap once hid a
  # crash that needed a 100 KB level to show.
  if ! "$bin" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 "${dict[@]}" \
      -artifact_prefix="$artifacts" "$work" "${seedArgs[@]}" 2>"$build/fuzz/$name.log"; then
    echo "$name failed; the input is in $artifacts:" >&2
    tail -n 40 "$build/fuzz/$name.log" >&2
    status=1
  else
    grep -E "stat::number_of_executed_units|Done" "$build/fuzz/$name.log" | tail -n 2 || true
  fi
done
exit $status
