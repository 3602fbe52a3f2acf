#!/usr/bin/env bash
# Builds the optimised tree in build-release/ and starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$(nproc)"

program=build-release/program
if [ -x "$program/ostrel2014" ]; then
  exec "$program/ostrel2014" "$@"
fi
echo "The program folder is staged in $program (form catalogue and data files)."
echo "The main window is not built yet: there is no program to start."
