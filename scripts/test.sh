#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a plain build
# (warnings as errors, benchmarks compiled too) and once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Tests run offscreen and never touch the user's settings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNBY_WERROR=ON -DTARNBY_BUILD_BENCH=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARNBY_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
