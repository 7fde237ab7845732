// The singular value decomposition of complex matrices with both singular
// vector matrices (job 11, as the deflation of singular roots asks for it),
// the values alone (job 0), and the QR decomposition with least squares;
// with both vector matrices also of a 23-by-13 matrix, a tall shape of
// the kind that the deflation of a singular root of a system in 11
// unknowns decomposes (more equations than unknowns), and of that shape
// with the first 13 columns of u only (job 21, as the deflation now asks).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "linear_algebra/standard_complex_qr_least_squares.hpp"
#include "linear_algebra/standard_complex_singular_values.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace {

using namespace quellix;
using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;

void svd_of_matrix(benchmark::State& state, integer n, integer p, integer job) {
  standard_random_numbers::set_seed(1234);
  const matrix a = standard_random_matrices::random_complex_matrix(n, p);
  matrix x = a, u(1, n, 1, n), v(1, p, 1, p);
  vector s(1, std::min(n + 1, p)), e(1, p);
  for (auto _ : state) {
    x = a;  // same size: the copy reuses the storage
    benchmark::DoNotOptimize(standard_complex_singular_values::svd(x, n, p, s, e, u, v, job));
    benchmark::ClobberMemory();
  }
}

void svd_of_square_matrix(benchmark::State& state, integer job) {
  const auto n = static_cast<integer>(state.range(0));
  svd_of_matrix(state, n, n, job);
}
void svd_with_vectors(benchmark::State& state) { svd_of_square_matrix(state, 11); }
void svd_values_only(benchmark::State& state) { svd_of_square_matrix(state, 0); }
void svd_23_by_13(benchmark::State& state) { svd_of_matrix(state, 23, 13, 11); }
void svd_23_by_13_leading_u(benchmark::State& state) { svd_of_matrix(state, 23, 13, 21); }

void qr_least_squares(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  standard_random_numbers::set_seed(1234);
  const matrix a = standard_random_matrices::random_complex_matrix(n, n);
  matrix x = a;
  vector aux(1, n), y(1, n), qhy(1, n), sol(1, n), res(1, n), none;
  standard_integer_vectors::vector pivots;
  for (auto& yi : y) yi = standard_random_numbers::random1();
  for (auto _ : state) {
    x = a;
    standard_complex_qr_least_squares::qrd(x, aux, pivots, false);
    benchmark::DoNotOptimize(
        standard_complex_qr_least_squares::qrls(x, n, n, aux, y, none, qhy, sol, res, none, 110));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(svd_with_vectors)->Arg(10)->Arg(40);
BENCHMARK(svd_values_only)->Arg(10)->Arg(40);
BENCHMARK(svd_23_by_13);
BENCHMARK(svd_23_by_13_leading_u);
BENCHMARK(qr_least_squares)->Arg(10)->Arg(40);
