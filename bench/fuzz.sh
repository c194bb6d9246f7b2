#!/usr/bin/env bash
# The long run of every fuzz target (CI gives them a minute between them): builds the fuzz preset
# (clang, libFuzzer with ASan and UBSan) and shares SECONDS among the targets, each starting from
# its seeds in fuzz/corpus and from what earlier runs of this build found. Keeps each target's
# executions, coverage and corpus size in bench/results/fuzz.txt. A crash stops with its input in
# build/fuzz/fuzz/artifacts/<target>/.   Usage: bench/fuzz.sh [seconds]   (default 1800)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-1800}"
# The commit the targets are built from, read before the run (the tree may move meanwhile).
commit=$(git rev-parse --short HEAD 2>/dev/null || echo '?')
cmake --preset fuzz -DTR_WERROR=ON >/dev/null
cmake --build --preset fuzz --target fuzz_all
bash fuzz/run.sh build/fuzz "$seconds"
mkdir -p bench/results
{
  echo "# bench/fuzz.sh on $(date -u +%Y-%m-%dT%H:%MZ), $seconds s shared among the targets, $commit"
  printf "%-22s %14s %10s %10s\n" target executions coverage corpus
  for log in build/fuzz/fuzz/fuzz_*.log; do
    name=$(basename "$log" .log)
    runs=$(grep -o "stat::number_of_executed_units: [0-9]*" "$log" | awk '{ print $2 }' | tail -n 1)
    cov=$(grep -Eo "cov: [0-9]+" "$log" | tail -n 1 | awk '{ print $2 }')
    corpus=$(find "build/fuzz/fuzz/corpus/$name" -type f 2>/dev/null | wc -l)
    printf "%-22s %14s %10s %10s\n" "$name" "${runs:-?}" "${cov:-?}" "$corpus"
  done
} | tee bench/results/fuzz.txt
