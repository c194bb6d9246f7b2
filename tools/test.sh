#!/usr/bin/env bash
# Installs what is missing, builds the release preset with warnings as errors and runs every test.
# The build and the tests each say what they took, wall and CPU (bash's time).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release -DTR_WERROR=ON >/dev/null
TIMEFORMAT="test.sh: the build took %R s (CPU %U s user, %S s system)"
time cmake --build --preset release
TIMEFORMAT="test.sh: the tests took %R s (CPU %U s user, %S s system)"
time ctest --preset release -j "$(nproc)"
