#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Extra arguments go to
# the program (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec ./build/release/app/tumbleroot "$@"
