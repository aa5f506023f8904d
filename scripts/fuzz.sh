#!/usr/bin/env bash
# Builds a fuzz target with clang and runs it: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer
# options], TARGET one of LogFile, RecoveryRecords, ToolBarLayout, Settings, CommandLine, SECONDS
# 60 unless given (0 runs until another option, such as -runs=5000000, ends it). New inputs
# collect in fuzz/corpus-work/TARGET/ (not committed); an input that fails lands in
# fuzz/corpus-work/ as crash-*, timeout-* or oom-*: copy it into fuzz/regression/TARGET/ with the
# fix, so the ordinary test run keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options]}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNBY_BUILD_FUZZ=ON -DTARNBY_BUILD_TESTS=OFF -DTARNBY_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz --target "${target}Fuzzer" -j 2

mkdir -p "fuzz/corpus-work/$target"
time_limit=()
if [ "$seconds" -gt 0 ]; then time_limit=(-max_total_time="$seconds"); fi
build/fuzz/fuzz/"${target}Fuzzer" "fuzz/corpus-work/$target" "fuzz/regression/$target" \
  "${time_limit[@]}" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=fuzz/corpus-work/ -print_final_stats=1 "$@"
