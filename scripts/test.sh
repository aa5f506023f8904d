#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and runs every test twice:
# with GCC (warnings as errors, benchmarks compiled too), and with clang (warnings as errors)
# under AddressSanitizer and UndefinedBehaviorSanitizer. Tests run offscreen and never touch
# the user's settings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNBY_WERROR=ON -DTARNBY_BUILD_BENCH=ON
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTARNBY_WERROR=ON -DTARNBY_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
