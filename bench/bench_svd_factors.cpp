// The singular value decomposition of the library against its plain form
// (tests/linear_algebra/reference_singular_values.hpp: the same bits, every
// product and quotient building its own factor), on random complex square
// matrices of the sizes the deflation of singular roots meets (9 unknowns)
// and larger, with both vector matrices (job 11), with v alone (job 1) and
// with the values alone (job 0). The ratios library / plain form follow.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/linear_algebra/reference_singular_values.hpp"
#include "linear_algebra/standard_complex_singular_values.hpp"
#include "linear_algebra/standard_random_matrices.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using standard_complex_matrices::matrix;
using standard_complex_vectors::vector;

constexpr int matrices = 8;  // decomposed in turn, one after the other

template <bool library>
void decompose(benchmark::State& state) {
  const auto n = static_cast<integer>(state.range(0));
  const auto job = static_cast<integer>(state.range(1));
  standard_random_numbers::set_seed(1234);
  std::vector<matrix> as;
  for (int k = 0; k < matrices; ++k)
    as.push_back(standard_random_matrices::random_complex_matrix(n, n));
  matrix x = as[0], u(1, n, 1, n), v(1, n, 1, n);
  vector s(1, n), e(1, n);
  for (auto _ : state) {
    for (const matrix& a : as) {
      x = a;  // same size: the copy reuses the storage
      benchmark::DoNotOptimize(library
                                   ? standard_complex_singular_values::svd(x, n, n, s, e, u, v, job)
                                   : reference_singular_values::svd(x, n, n, s, e, u, v, job));
      benchmark::ClobberMemory();
    }
  }
}

void sizes_and_jobs(benchmark::internal::Benchmark* b) {
  for (const int n : {9, 20})
    for (const int job : {11, 1, 0}) b->Args({n, job});
}

BENCHMARK(decompose<true>)->Name("svd/library")->Apply(sizes_and_jobs);
BENCHMARK(decompose<false>)->Name("svd/plain")->Apply(sizes_and_jobs);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const std::string n : {"9", "20"})
    for (const std::string job : {"11", "1", "0"}) {
      const std::string args = "/" + n + "/" + job;
      ratios.push_back({"svd " + n + "x" + n + " job " + job + ": library / plain",
                        "svd/library" + args, "svd/plain" + args, 0.0});
    }
  return bench_report::run(argc, argv, ratios);
}
