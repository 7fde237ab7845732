#!/usr/bin/env bash
# Installs what building and testing need and the machine lacks (Debian or
# Ubuntu packages): CMake, Ninja, g++, Clang 19 and its sanitizer runtimes
# (the compiler of the sanitizer build), ccache, lld (the linker of the test
# programs), clang-format, GoogleTest, Google Benchmark, a JDK, and GMP and
# MPFR (the yardstick of the multiprecision benchmark only; the library
# itself does not use them).
set -euo pipefail
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
if ! command -v clang++-19 >/dev/null ||
  [ ! -f "$(clang++-19 -print-file-name=libclang_rt.asan-x86_64.a)" ]; then
  need+=(clang-19 libclang-rt-19-dev)
fi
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
# Without the recommended packages: they hold nothing that building or
# testing uses (Clang's alone are some hundred megabytes).
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
