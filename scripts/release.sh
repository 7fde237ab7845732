#!/usr/bin/env bash
# Installs what is missing, builds the library (release, -O2), its tests and
# the benchmarks in build/release (the tree that scripts/test.sh tests as the
# optimised build), runs every test program and every benchmark briefly.
# The black-box solver on an example system: scripts/solve.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
bash scripts/prerequisites.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=ON -DQUELLIX_BENCH=ON "${launcher[@]}"
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
for bench in build/release/bench/bench_*; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_min_time=0.05
done
