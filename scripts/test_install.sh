#!/usr/bin/env bash
# Installs the optimised build (scripts/test.sh configure-release
# build-release) into build/install and builds and runs programs outside the
# project against the installed tree with find_package(quellix), at -O2 and
# under flags that would contract floating-point operations if the installed
# targets did not forbid it: one that evaluates a polynomial, and the
# program of the configure check against the dead-store defect, which passes
# only when the installed targets carry -fno-tree-dse for a compiler that
# needs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
rm -rf build/install build/outside
cmake --install build/release --prefix build/install >/dev/null
cmake -S tests/install -B build/outside -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/build/install" -DCMAKE_CXX_FLAGS="-march=native -ffp-contract=fast" \
  -DCMAKE_CXX_FLAGS_RELEASE=-O2 "${launcher[@]}"
cmake --build build/outside
build/outside/outside
build/outside/outside_dead_store
