#!/usr/bin/env bash
# Builds the optimised tree in build-release/ and starts the program from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j "$(nproc)"

exec build-release/program/ostrel2014 "$@"
