#!/usr/bin/env bash
# Installs what the solver needs and the machine lacks (CMake, Ninja, g++:
# scripts/prerequisites.sh solver), builds the black-box solver (release,
# -O2) in build/release and solves an example system, cyclic 5 unless
# another file is named (a relative name is taken from the folder the
# script is run in): the system is copied to build/solve/, the report goes
# to build/solve/<name>.out and the solutions are appended to the copy.
# What is shown: the solutions found (as appended to the copy) and their
# number, the report's lines of the paths not accounted for by a root (the
# "Root count" line and those of the paths that failed or whose roots may
# be missing) when there are any, and where the full report and the
# solutions are. A list that an earlier solve left in the file is not
# shown again.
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
copy="build/solve/$name" report="build/solve/$name.out"
size=$(wc -c < "$copy")
build/release/apps/quellix_solve "$copy" "$report"
echo
appended=false
if [ "$(wc -c < "$copy")" -gt "$size" ]; then
  appended=true
  # After the line end that starts the appended text: the banner, the
  # header "number dimension" and the list.
  tail -c +"$((size + 2))" "$copy"
  echo
  tail -c +"$((size + 2))" "$copy" | sed -n '2{p;q}' |
    awk '{print "Solutions found: " $1 " (in " $2 " unknowns)."}'
fi
grep -E '^(Root count |At most |[0-9]+ paths? failed|[0-9]+ roots? may be missing)' "$report" ||
  true
echo
echo "The full report: $PWD/$report"
if $appended; then
  echo "The solutions: at the end of $PWD/$copy"
else
  echo "No solutions were appended to $PWD/$copy (the report says why)."
fi
