#!/usr/bin/env bash
# The black-box solver under signals on a larger system and more rounds
# than ctest runs (tests/apps/test_quellix_solve_signals.cpp): noon-7
# (2,173 roots) killed by SIGTERM, SIGINT or SIGKILL at 50 random moments of
# its solves and its appendings, and 20 pairs of solvers on one input file,
# one of them stopped for a while; the input must hold its bytes alone or
# with whole lists that read back. Builds the solver and the test program
# in build/release (with the tests switched on) first.
#   bash <clone>/scripts/kill_solves.sh [n of noon-n, 2..8 [factor of the rounds]]
# The defaults are 7 and 5 (5 times the 10 kills and 4 pairs of a ctest
# run). QUELLIX_TEST_SEED repeats a run; its seed is printed on failure.
set -euo pipefail
n=${1:-7} factor=${2:-5}
[[ "$n" =~ ^[2-8]$ ]] || { echo "kill_solves.sh: n is one of 2..8, not $n" >&2; exit 2; }
[[ "$factor" =~ ^[1-9][0-9]{0,3}$ ]] ||
  { echo "kill_solves.sh: the factor is a number in 1..9999, not $factor" >&2; exit 2; }
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=ON \
  "${launcher[@]}" > /dev/null
cmake --build build/release --target quellix_solve test_apps
QUELLIX_SIGNALS_NOON=$n QUELLIX_TEST_ITERATIONS=$factor \
  build/release/tests/test_apps --gtest_filter='SolverUnderSignals.*'
