#!/usr/bin/env bash
# Installs what is missing, builds the black-box solver (release, -O2) in
# build/release and solves an example system, cyclic 5 unless another file
# is named: the system is copied to build/solve/, the report goes to
# build/solve/<name>.out and the solutions are appended to the copy; the
# report is shown, then the solutions found.
set -euo pipefail
cd "$(dirname "$0")/.."
system="${1:-examples/cyclic5}"
bash scripts/prerequisites.sh
source scripts/ccache_settings.sh
# The tree of scripts/release.sh and of the optimised tests; only the solver is built.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build/release --target quellix_solve
name="$(basename "$system")"
mkdir -p build/solve
cp "$system" "build/solve/$name"
rm -f "build/solve/$name.out"
build/release/apps/quellix_solve "build/solve/$name" "build/solve/$name.out"
cat "build/solve/$name.out"
echo
sed -n '/^THE SOLUTIONS :$/,$p' "build/solve/$name"
