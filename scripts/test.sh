#!/usr/bin/env bash
# Builds the library and its tests twice and runs every test program in
# both builds:
#  - build/test: AddressSanitizer and UndefinedBehaviorSanitizer, -O0 (the
#    layers whose code the tests run in at -O1: src/CMakeLists.txt),
#    compiled by clang++-19 when it is installed (about 60% of GCC's
#    processor time for this tree; the library needs Clang 17 or later),
#    else by the default compiler; QUELLIX_SANITIZE_CXX names another C++
#    compiler (the C compiler is found beside it), empty: the default one;
#  - build/release: the optimised build that users get (-O2, the flags of
#    scripts/release.sh and of the installed library), without benchmarks.
#   bash scripts/test.sh [prerequisites] [configure] [build] [test]
#                        [configure-release] [build-release] [test-release]
# (no argument: all seven; prerequisites installs what the machine lacks).
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL bound the jobs; ccache
# is used when present (scripts/ccache_settings.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
steps=("$@")
[ ${#steps[@]} -gt 0 ] ||
  steps=(prerequisites configure build test configure-release build-release test-release)
sanitize_cxx=${QUELLIX_SANITIZE_CXX-auto}
if [ "$sanitize_cxx" = auto ]; then
  sanitize_cxx=
  if command -v clang++-19 >/dev/null && [ -f /usr/lib/llvm-19/lib/clang/19/lib/linux/libclang_rt.asan-x86_64.a ]; then
    sanitize_cxx=clang++-19
  fi
fi
sanitize_compilers=()
if [ -n "$sanitize_cxx" ]; then
  sanitize_cc=${sanitize_cxx/clang++/clang}
  sanitize_cc=${sanitize_cc/g++/gcc}
  sanitize_compilers=(-DCMAKE_CXX_COMPILER="$sanitize_cxx" -DCMAKE_C_COMPILER="$sanitize_cc")
fi
# The sanitizer tree is no tree that users build, so it compiles in larger
# unity units than the default of 32: each layer as one unit (the largest
# has 98 sources) and the test programs in batches of at most 48 (the
# polyhedral program in two units of 40; as one unit it needs 3 GB). Cold,
# two jobs on two cores: the layers' objects 542 -> 442 processor seconds,
# the test objects 428 -> 371 (whole programs); the release tree keeps the
# batches users get.
sanitize_batches=(-DQUELLIX_UNITY_LIBRARY_BATCH=128 -DQUELLIX_UNITY_TEST_BATCH=48)
# With Clang's libFuzzer at hand the sanitizer tree also builds the fuzz
# harnesses (fuzz/run.sh runs them there when QUELLIX_FUZZ_TREE names it):
# its layers count the edges they take, which costs the test run about a
# fifth more, where a tree of the harnesses alone compiled the library once
# more (about 280 s on two cores).
fuzz_options=()
if [ "$sanitize_cxx" = clang++-19 ] && [ -f /usr/lib/llvm-19/lib/clang/19/lib/linux/libclang_rt.fuzzer-x86_64.a ]; then
  fuzz_options=(-DQUELLIX_FUZZ=ON "-DQUELLIX_FUZZ_COVERAGE=-fsanitize-coverage=inline-8bit-counters,pc-table")
fi
run_tests() { ctest --test-dir "$1" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"; }
for step in "${steps[@]}"; do
  case "$step" in
    prerequisites) bash scripts/prerequisites.sh ;;
    configure)
      cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELLIX_SANITIZE=ON \
        -DQUELLIX_BENCH=OFF "${sanitize_batches[@]}" "${fuzz_options[@]}" "${sanitize_compilers[@]}" \
        "${launcher[@]}" ;;
    build) cmake --build build/test ;;
    test) run_tests build/test ;;
    configure-release)
      cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=ON -DQUELLIX_BENCH=OFF \
        "${launcher[@]}" ;;
    build-release) cmake --build build/release ;;
    test-release) run_tests build/release ;;
    *)
      echo "scripts/test.sh: unknown step '$step' (prerequisites, configure, build, test," \
        "configure-release, build-release, test-release)" >&2
      exit 2 ;;
  esac
done
