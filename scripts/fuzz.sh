#!/usr/bin/env bash
# Builds the data-file fuzzer with clang and runs it for a number of seconds (default 60).
# Further arguments go to libFuzzer. New inputs collect in fuzz/corpus-work/ (not committed);
# an input that fails lands there as crash-*, timeout-* or oom-*: copy it into fuzz/regression/
# so the ordinary test run keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNBY_BUILD_FUZZ=ON -DTARNBY_BUILD_TESTS=OFF -DTARNBY_BUILD_BENCH=OFF
cmake --build build/fuzz --target LogFileFuzzer -j 2

mkdir -p fuzz/corpus-work
build/fuzz/fuzz/LogFileFuzzer fuzz/corpus-work fuzz/regression \
  -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=fuzz/corpus-work/ -print_final_stats=1 "$@"
