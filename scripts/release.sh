#!/usr/bin/env bash
# Installs what is missing, builds the library (release, -O2) and the
# benchmarks in build/release, and runs every benchmark briefly.
# The black-box solver on an example system: scripts/solve.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/prerequisites.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELLIX_TESTS=OFF
cmake --build build/release
for bench in build/release/bench/bench_*; do
  [ -x "$bench" ] || continue
  "$bench" --benchmark_min_time=0.05
done
