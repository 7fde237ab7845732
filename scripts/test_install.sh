#!/usr/bin/env bash
# Installs the optimised build (scripts/test.sh configure-release
# build-release) into build/install and builds and runs programs outside the
# project against the installed tree with find_package(quellix), at -O2 and
# under flags that would contract floating-point operations if the installed
# targets did not forbid it: one that evaluates a polynomial, and the
# program of the configure check against the dead-store defect, which passes
# only when the installed targets carry -fno-tree-dse for a compiler that
# needs it; then a project in C alone (tests/install/c_only) that links
# quellix::gateway with the C linker, and every example of docs/GUIDE.md
# (scripts/check_examples.sh: the installed bin/quellix_solve on the example
# systems, the C++ and C examples and the Java caller on the installed
# share/java/quellix4java.jar), each output compared with what the guide
# shows.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache_settings.sh
rm -rf build/install build/outside build/outside_c
cmake --install build/release --prefix build/install >/dev/null
cmake -S tests/install -B build/outside -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/build/install" -DCMAKE_CXX_FLAGS="-march=native -ffp-contract=fast" \
  -DCMAKE_CXX_FLAGS_RELEASE=-O2 "${launcher[@]}"
cmake --build build/outside
build/outside/outside
build/outside/outside_dead_store
cmake -S tests/install/c_only -B build/outside_c -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/build/install" "${launcher[@]}" >/dev/null
cmake --build build/outside_c
build/outside_c/c_only
bash scripts/check_examples.sh build/install build/examples
