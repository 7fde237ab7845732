// The three point operations of the moving-slices homotopy (H, dH/dt and
// dH/dx into caller storage) on 6 dense quadrics in 9 unknowns followed by
// 3 hyperplanes, moving to 3 new slices, measured side by side with the
// linear homotopy of standard_homotopy between the same start and target
// systems, at the same points and t, in alternating batches. The
// moving-slices forms evaluate the 6 kept quadrics once and only the slice
// rows twice, where the linear homotopy evaluates all of both systems: the
// ratio should stay below 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "components/moving_slices_homotopy.hpp"
#include "components/sampling_machine.hpp"
#include "continuation/standard_homotopy.hpp"
#include "sampling_systems.hpp"

namespace {

using namespace quellix;
using namespace sampling_bench;
using vector = standard_complex_vectors::vector;
using matrix = standard_complex_matrices::matrix;
using clock_type = std::chrono::steady_clock;

void moving_slices_over_linear(benchmark::State& state) {
  std::mt19937_64 g{20261216};
  const auto slices = random_slices(g);
  const poly_sys start = embedded_quadrics(g, slices);
  const auto new_slices = random_slices(g);
  poly_sys target = start;
  for (integer r = 1; r <= k; ++r) target(n - k + r) = hyperplane(*new_slices(r));
  vector gamma(1, n), x(1, n), y(1, n), dy(1, n);
  for (complex_number& c : gamma) c = draw(g);
  for (complex_number& c : x) c = draw(g);
  matrix a(1, n, 1, n);
  const complex_number t{0.37, 0.0};

  sampling_machine::initialize(start);
  const poly_sys rows = sampling_machine::embed(new_slices);
  const auto ep = sampling_machine::standard_evaluator(rows);
  const auto jf = sampling_machine::standard_jacobi_evaluator(rows);
  const sampling_machine::moving_slices_homotopy moving(ep, jf, k, gamma);
  standard_homotopy::create(target, start, 1, gamma(1));
  const standard_homotopy::functions linear;

  constexpr int batch = 64;
  clock_type::duration mov{}, lin{};
  for (auto _ : state) {
    auto t0 = clock_type::now();
    for (int i = 0; i < batch; ++i) {
      moving.eval(y, x, t);
      moving.diff_t(dy, x, t);
      moving.diff_x(a, x, t);
      benchmark::DoNotOptimize(a.data());
    }
    auto t1 = clock_type::now();
    for (int i = 0; i < batch; ++i) {
      linear.eval(y, x, t);
      linear.diff_t(dy, x, t);
      linear.diff_x(a, x, t);
      benchmark::DoNotOptimize(a.data());
    }
    auto t2 = clock_type::now();
    mov += t1 - t0;
    lin += t2 - t1;
  }
  state.counters["ratio"] =
      std::chrono::duration<double>(mov).count() / std::chrono::duration<double>(lin).count();
  standard_homotopy::clear();
  sampling_machine::clear();
}

BENCHMARK(moving_slices_over_linear)->Name("moving_slices_9_3/over_linear_homotopy");

}  // namespace
