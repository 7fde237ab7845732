#!/usr/bin/env bash
# Installs what the solver needs and the machine lacks (CMake, Ninja, g++:
# scripts/prerequisites.sh solver), builds the black-box solver (release,
# -O2) in build/release and solves an example system, cyclic 5 unless
# another file is named (a relative name is taken from the folder the
# script is run in): the system is copied to build/solve/, the report goes
# to build/solve/<name>.out and the solutions are appended to the copy; the
# report is shown, then the solutions found.
#   bash <clone>/scripts/solve.sh [system file]
# A tree build/release that is not configured yet is configured without
# the tests and the benchmarks (which need GoogleTest, Google Benchmark and
# a JDK); scripts/test.sh and scripts/release.sh switch the tests on again.
set -euo pipefail
if [ $# -gt 0 ]; then
  [ -f "$1" ] || { echo "solve.sh: no file $1" >&2; exit 2; }
  system=$(realpath "$1")
fi
cd "$(dirname "$0")/.."
system=${system:-$PWD/examples/cyclic5}
bash scripts/prerequisites.sh solver
source scripts/ccache_settings.sh
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=OFF \
    -DQUELLIX_BENCH=OFF "${launcher[@]}"
fi
cmake --build build/release --target quellix_solve
name="$(basename "$system")"
mkdir -p build/solve
cp "$system" "build/solve/$name"
rm -f "build/solve/$name.out"
build/release/apps/quellix_solve "build/solve/$name" "build/solve/$name.out"
cat "build/solve/$name.out"
echo
sed -n '/^THE SOLUTIONS :$/,$p' "build/solve/$name"
