// The linear trace test of standard_trace_interpolators (create(grid, 1),
// then eval_trace(c, 1, grid(2))) on three parallel lists of 10 samples of
// a curve (ten lines x1 = k), against its bare kernel: the 30 rotated
// values v(2) x1 - v(1) x2 of the lists (rotate_and_project2) and their
// sums, measured side by side. What the ratio adds is the test's own work:
// the abscissae, the value matrix, the interpolation and the evaluations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "components/rectangular_sample_grids.hpp"
#include "components/sample_point_lists.hpp"
#include "components/sample_points.hpp"
#include "components/standard_trace_interpolators.hpp"

namespace {

using namespace quellix;
namespace spl = sample_point_lists;
namespace sp = sample_points;
namespace sti = standard_trace_interpolators;
using cn = standard_complex_numbers::complex_number;
using cv = standard_complex_vectors::vector;
using clock_type = std::chrono::steady_clock;

constexpr integer points = 10;

// List j: the points (k, -(c0 + c1 k) / c2) of the lines x1 = k on the
// slice c0 + c1 x1 + c2 x2 = 0 with the constant c0 of list j.
spl::array_of_standard_sample_lists ten_lines() {
  const cn c1{0.8, -0.3}, c2{0.4, 0.9};
  const cn c0[] = {{0.2, 0.7}, {-0.6, 0.1}, {0.35, -0.45}};
  spl::array_of_standard_sample_lists grid(0, 2);
  for (integer j = 0; j <= 2; ++j) {
    standard_complex_vecvecs::vecvec hyp(1, 1);
    hyp(1) = std::make_shared<cv>(0, std::initializer_list<cn>{c0[j], c1, c2});
    spl::standard_sample_list last;
    for (integer k = 1; k <= points; ++k) {
      standard_complex_solutions::solution s(2);
      const cn x1{static_cast<double>(k), 0.0};
      s.v(1) = x1;
      s.v(2) = -(c0[j] + c1 * x1) / c2;
      spl::append(grid(j), last, sp::create(s, hyp));
    }
  }
  return grid;
}

void trace_test_over_kernel(benchmark::State& state) {
  spl::array_of_standard_sample_lists grid = ten_lines();
  const cv v = *sp::hyperplane_sections(spl::head_of(grid(0)))(1);
  clock_type::duration tested{}, kernel{};
  for (auto _ : state) {
    auto c0 = clock_type::now();
    const cv c = sti::create(grid, 1);
    cn val, ps;
    sti::eval_trace(c, 1, grid(2), val, ps);
    tested += clock_type::now() - c0;
    benchmark::DoNotOptimize(ps);
    c0 = clock_type::now();
    cn sums[3];
    for (integer j = 0; j <= 2; ++j) {
      cn sum{0.0, 0.0};
      for (spl::standard_sample_list l = grid(j); !spl::is_null(l); l = spl::tail_of(l))
        sum = sum + rectangular_sample_grids::rotate_and_project2(v, spl::head_of(l)->point.v);
      sums[j] = sum;
    }
    kernel += clock_type::now() - c0;
    benchmark::DoNotOptimize(sums);
  }
  spl::deep_clear(grid);
  state.counters["ratio"] =
      std::chrono::duration<double>(tested).count() / std::chrono::duration<double>(kernel).count();
}

}  // namespace

BENCHMARK(trace_test_over_kernel)->Unit(benchmark::kMicrosecond);
