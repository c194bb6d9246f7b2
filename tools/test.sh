#!/usr/bin/env bash
# Installs what is missing, builds the release preset with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release -DTR_WERROR=ON >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)"
