#!/usr/bin/env bash
# Installs what building and testing need and the machine lacks (Debian or
# Ubuntu packages): CMake, Ninja, g++, ccache, lld (the linker of the test
# programs), clang-format, GoogleTest, Google Benchmark, a JDK, and GMP and
# MPFR (the yardstick of the multiprecision benchmark only; the library
# itself does not use them).
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
command -v ccache >/dev/null || need+=(ccache)
command -v ld.lld >/dev/null || need+=(lld)
command -v clang-format >/dev/null || need+=(clang-format)
command -v javac >/dev/null || need+=(default-jdk-headless)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
[ -f /usr/include/mpfr.h ] || need+=(libgmp-dev libmpfr-dev)
[ ${#need[@]} -gt 0 ] || exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q "${need[@]}"
