// The real LU factorisation and solve, and the integer determinant and
// kernel vector, on random matrices of a few sizes.
#include <benchmark/benchmark.h>

#include <random>

#include "linear_algebra/standard_floating_linear_solvers.hpp"
#include "linear_algebra/standard_integer_linear_solvers.hpp"

namespace {

using namespace quellix;

// The generator is seeded afresh with the same constant on every call, so a given n yields the
// same matrix in each run and timings stay comparable. Indices run from 1 to n, as the solvers are
// called with.
standard_floating_matrices::matrix random_real(integer n) {
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  standard_floating_matrices::matrix a(1, n, 1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= n; ++j) a(i, j) = d(gen);
  return a;
}

// Both bounds of the integer distribution are inclusive, so entries are among -3, ..., 3; zeros
// can occur.
standard_integer_matrices::matrix random_integer(integer n, integer m) {
  std::mt19937 gen(2);
  std::uniform_int_distribution<integer> d(-3, 3);
  standard_integer_matrices::matrix a(1, n, 1, m);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 1; j <= m; ++j) a(i, j) = d(gen);
  return a;
}

void BM_lufac_lusolve(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const auto original = random_real(n);
  auto a = original;
  standard_integer_vectors::vector p(1, n);
  standard_floating_vectors::vector b(1, n);
  integer info = 0;
  for (auto _ : state) {
    // lufac leaves its factors in a and lusolve its solution in b, so both are reset on each pass;
    // without this, later passes would factor the previous factors. The reset is part of the
    // measured time.
    standard_floating_matrices::copy(original, a);
    for (integer i = 1; i <= n; ++i) b(i) = 1.0;
    standard_floating_linear_solvers::lufac(a, n, p, info);
    standard_floating_linear_solvers::lusolve(a, n, p, b);
    benchmark::DoNotOptimize(b.data());
  }
}
BENCHMARK(BM_lufac_lusolve)->Arg(4)->Arg(16)->Arg(64);

void BM_lufco(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const auto original = random_real(n);
  auto a = original;
  standard_integer_vectors::vector p(1, n);
  double rcond = 0.0;
  for (auto _ : state) {
    // Restores the matrix that the previous pass overwrote with its factors; this copy is timed
    // too.
    standard_floating_matrices::copy(original, a);
    standard_floating_linear_solvers::lufco(a, n, p, rcond);
    benchmark::DoNotOptimize(rcond);
  }
}
BENCHMARK(BM_lufco)->Arg(4)->Arg(16)->Arg(64);

void BM_integer_det(benchmark::State& state) {
  // The matrix is const, so every pass starts from the same entries with no copy in the loop.
  const auto a =
      random_integer(static_cast<integer>(state.range(0)), static_cast<integer>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(standard_integer_linear_solvers::det(a));
}
BENCHMARK(BM_integer_det)->Arg(3)->Arg(4)->Arg(5);

void BM_integer_kernel(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  // One more column than rows, for example 3 by 4 for n = 3, guarantees a nonzero kernel vector
  // whatever the random entries are.
  auto a = random_integer(n, n + 1);
  // Triangulated once before the loop, so only solve0 is timed.
  standard_integer_linear_solvers::upper_triangulate(a);
  standard_integer_vectors::vector x;
  for (auto _ : state) {
    standard_integer_linear_solvers::solve0(a, x);
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_integer_kernel)->Arg(3)->Arg(4)->Arg(5);

}  // namespace
