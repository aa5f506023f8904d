#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and tests in three builds:
#   build/test      GCC, warnings as errors, the benchmarks compiled too (unoptimised, as the
#                   tests' own sources: they are not run here): every test but the end-to-end
#                   run; then its Debian package, installed, checked and removed
#                   (scripts/check-package.sh)
#   build/sanitize  clang, warnings as errors, AddressSanitizer and UndefinedBehaviorSanitizer
#                   (the core at -O1): every test, the end-to-end run of the real program included
#   build/thread    clang, warnings as errors, ThreadSanitizer: the core and the tests that
#                   start threads (label "threads"), built while the sanitizers' tests run
#   build/make      CMake's default generator (Unix Makefiles), GCC, warnings as errors: the
#                   program alone, built at the lowest priority beside the GCC build, its tests
#                   and the package
# Tests run offscreen and never touch the user's settings. The time of each stage is shown at
# the end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
times=()
make_builder=
trap 'stop_make_build; printf "%s\n" "${times[@]}"' EXIT

# Runs a stage, the command after its name, and notes how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  "$@"
  times+=("$(printf '%-30s %5d s' "$name" $((SECONDS - start)))")
}

format_check() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
}

# Every build from scratch: the libraries compiled in batches (TARNBY_UNITY_BUILD), the programs
# linked with lld, in a third of the time.
configure() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja -DTARNBY_WERROR=ON -DTARNBY_UNITY_BUILD=ON \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@"
}

gcc_build() {
  # Line tables only (-g1): backtraces keep their lines, and the build takes a quarter less.
  # The tests' own sources unoptimised: they compile in half the time and run as fast.
  configure build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNBY_BUILD_BENCH=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DTARNBY_TEST_COMPILE_OPTIONS=-O0;-g0"
  cmake --build build/test -j "$jobs"
}

# The clang builds keep line tables only: the sanitizers' reports name every file and line, and
# the compiler writes no description of every type for a debugger.
sanitize_build() {
  CC=clang CXX=clang++ configure build/sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNBY_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
  cmake --build build/sanitize -j "$jobs"
}

# The Debian package of the GCC build, stripped as a release is: no build of its own.
package_check() {
  rm -f build/test/package/tarnby_*.deb
  (cd build/test && cpack -G DEB >/dev/null)
  scripts/check-package.sh build/test/package/tarnby_*.deb
}

thread_build() {
  CC=clang CXX=clang++ configure build/thread -DCMAKE_BUILD_TYPE=Debug \
    -DTARNBY_THREAD_SANITIZER=ON -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
  cmake --build build/thread -j "$jobs" --target thread_tests
}

# The default generator makes no folder for a command's output before running it, as Ninja does:
# a build rule that counts on that works in every build above and fails for a user who builds
# with `cmake -S . -B build && cmake --build build`. The program alone, without the tests. The
# generator is named, so that a CMAKE_GENERATOR in the environment does not make it Ninja.
make_build() {
  local start=$SECONDS
  cmake -S . -B build/make -G "Unix Makefiles" -DTARNBY_WERROR=ON -DTARNBY_UNITY_BUILD=ON \
    -DTARNBY_BUILD_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
  cmake --build build/make -j "$jobs" --target tarnby
  echo "the program built with the default generator in $((SECONDS - start)) s"
}

# The default generator's build starts with the GCC build at the lowest priority: it takes a core
# whenever the GCC build, its tests and the package leave one idle (a link, the package's
# apt-get), and the stage after the package waits for what is left of it.
start_make_build() {
  mkdir -p build
  (renice -n 19 -p "$BASHPID" >/dev/null; make_build) >build/make-build.log 2>&1 &
  make_builder=$!
}
finish_make_build() {
  local built=0
  wait "$make_builder" || built=$?
  make_builder=
  if [ "$built" -eq 0 ]; then tail -n 1 build/make-build.log; else cat build/make-build.log; fi
  return "$built"
}
# A failure before then ends the script: the build beside it goes too, every process it started
# found first and then stopped at once, so none starts another meanwhile.
stop_make_build() {
  [ -n "$make_builder" ] || return 0
  local tree=("$make_builder") next=0
  while [ "$next" -lt "${#tree[@]}" ]; do
    mapfile -t -O "${#tree[@]}" tree < <(pgrep -P "${tree[next]}" || true)
    next=$((next + 1))
  done
  kill "${tree[@]}" 2>/dev/null || true
}

# The sanitizers' tests mostly wait for the real program in the end-to-end run, so the
# ThreadSanitizer build compiles beside them, at the lowest priority, so the program under test
# is never kept waiting for a core. Its output is shown when it has finished.
sanitize_tests_beside_thread_build() {
  local log=build/thread-build.log status=0
  mkdir -p build
  (renice -n 19 -p "$BASHPID" >/dev/null; thread_build) >"$log" 2>&1 &
  local builder=$!
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs" || status=$?
  local built=0
  wait "$builder" || built=$?
  echo "=== ThreadSanitizer build (beside the tests)"
  if [ "$built" -eq 0 ]; then tail -n 2 "$log"; else cat "$log"; status=$built; fi
  return "$status"
}

stage "format check" format_check
start_make_build
stage "GCC build" gcc_build
# The end-to-end run is the sanitizers' alone: there it also checks the memory on real work.
stage "GCC tests" ctest --test-dir build/test --output-on-failure -j "$jobs" -LE e2e
stage "package" package_check
stage "default generator build (rest)" finish_make_build
stage "sanitizers build" sanitize_build
stage "sanitizers tests + TSan build" sanitize_tests_beside_thread_build
stage "ThreadSanitizer tests" ctest --test-dir build/thread --output-on-failure -j "$jobs" -L threads
times+=("$(printf '%-30s %5d s' "total" "$SECONDS")")
