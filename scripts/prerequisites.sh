#!/usr/bin/env bash
# Installs what building and testing need and the machine lacks (Debian or
# Ubuntu packages): CMake, Ninja, g++, ccache, lld (the linker of the test
# programs), clang-format, GoogleTest, Google Benchmark, a JDK, Python 3 (the
# check of the guide's examples), and GMP and
# MPFR (the yardstick of the multiprecision benchmark only; the library
# itself does not use them); then Clang 19 with its sanitizer runtimes, which
# compiles the sanitizer tree faster (without it that tree uses g++).
#   bash scripts/prerequisites.sh [solver]
# With "solver", only what building the library and the black-box solver
# needs (scripts/solve.sh): CMake, Ninja and g++ (with gcc).
set -euo pipefail
need=()
if [ "${1:-}" = solver ]; then
  command -v cmake >/dev/null || need+=(cmake)
  command -v ninja >/dev/null || need+=(ninja-build)
  command -v g++ >/dev/null || need+=(g++)
  [ ${#need[@]} -gt 0 ] || exit 0
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -q
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
  exit 0
fi
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v ccache >/dev/null || need+=(ccache)
command -v ld.lld >/dev/null || need+=(lld)
command -v clang-format >/dev/null || need+=(clang-format)
command -v javac >/dev/null || need+=(default-jdk-headless)
command -v python3 >/dev/null || need+=(python3)  # the check of the guide's examples
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/mpfr.h ] || need+=(libgmp-dev libmpfr-dev)
clang=()
command -v clang++-19 >/dev/null || clang+=(clang-19)
[ -f /usr/lib/llvm-19/lib/clang/19/lib/linux/libclang_rt.asan-x86_64.a ] || clang+=(libclang-rt-19-dev)
[ $((${#need[@]} + ${#clang[@]})) -gt 0 ] || exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
[ ${#need[@]} -eq 0 ] || "${as_root[@]}" apt-get install -y -q "${need[@]}"
[ ${#clang[@]} -eq 0 ] ||
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${clang[@]}" ||
  echo "prerequisites: ${clang[*]} not installed; the sanitizer tree uses the default compiler"
