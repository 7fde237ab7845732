#!/usr/bin/env bash
# Installs the test build (scripts/test.sh configure build) into build/install
# and builds and runs a program outside the project against the installed
# tree with find_package(quellix), under flags that would contract
# floating-point operations if the installed targets did not forbid it.
set -euo pipefail
cd "$(dirname "$0")/.."
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
rm -rf build/install build/outside
cmake --install build/test --prefix build/install >/dev/null
cmake -S tests/install -B build/outside -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/build/install" -DCMAKE_CXX_FLAGS="-march=native -ffp-contract=fast"
cmake --build build/outside
build/outside/outside
