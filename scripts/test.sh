#!/usr/bin/env bash
# Builds the library and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test program.
#   bash scripts/test.sh [prerequisites] [configure] [build] [test]
# (no argument: all four; prerequisites installs what the machine lacks).
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL bound the jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(prerequisites configure build test)
for step in "${steps[@]}"; do
  case "$step" in
    prerequisites) bash scripts/prerequisites.sh ;;
    configure)
      cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLIX_SANITIZE=ON \
        -DQUELLIX_BENCH=OFF ;;
    build) cmake --build build/test ;;
    test) ctest --test-dir build/test --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" ;;
    *) echo "scripts/test.sh: unknown step '$step' (prerequisites, configure, build, test)" >&2; exit 2 ;;
  esac
done
