// One corrector iteration (H, dH/dx, LU) of the homotopy on an affine chart
// that the black box continues failed paths on, for chandra-n whose root
// counts choose a linear-product start system: the start system on the
// chart as its product form made homogeneous against its expanded form
// made homogeneous (every monomial of each product in n + 1 unknowns), the
// baseline, in the same run. The ratio is the product form's time over the
// expanded form's. Also the making of that homotopy for path trackers alone
// over the whole one.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/road_paths.hpp"
#include "continuation/affine_chart_paths.hpp"
#include "continuation/generic_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using vector = standard_complex_vectors::vector;
using matrix = standard_complex_matrices::matrix;

constexpr unsigned seed = 20261219;

// The black box's start system of chandra-n with its product form, and the
// chart systems of both.
struct chart_start {
  poly_sys p, q, cp, cq;
  std::optional<standard_linear_product_forms::product_form> form, chart_form;
  explicit chart_start(int n) : p(quellix_test::chandra(n)), q(p.first(), p.last()) {
    standard_random_numbers::set_seed(seed);
    natural rc = 0;
    standard_complex_solutions::solution_list qsols, qsols0;
    timing_package::duration counting{}, constructing{};
    black_box_root_counters::black_box_root_counting(p, false, rc, q, form, qsols, qsols0, counting,
                                                     constructing);
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
    standard_scaling::scale(p);
    const vector c = affine_chart_paths::chart(static_cast<integer>(n));
    affine_chart_paths::chart_systems(p, q, c, cp, cq);
    if (form) chart_form = form->on_chart(c);
  }
};

void iterate(benchmark::State& state, bool product) {
  const int n = static_cast<int>(state.range(0));
  const chart_start s(n);
  if (product && !s.chart_form) {
    state.SkipWithError("no product form");
    return;
  }
  const road_paths::own_homotopy h(s.cp, s.cq, {0.6, 0.8}, 0,
                                   product ? s.chart_form : road_paths::no_form);
  const integer m = n + 1;
  vector x(1, m), y(1, m);
  matrix a(1, m, 1, m);
  standard_integer_vectors::vector pivots(1, m);
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (complex_number& c : x) c = {u(g), u(g)};
  const complex_number t{0.37, 0.01};
  for (auto _ : state) {
    h.eval(y, x, t);
    h.diff_x(a, x, t);
    integer info = 0;
    standard_complex_linear_solvers::lufac(a, m, pivots, info);
    standard_complex_linear_solvers::lusolve(a, m, pivots, y);
    benchmark::DoNotOptimize(y.data());
  }
  state.SetLabel("chandra-" + std::to_string(n));
}

void BM_chart_product_form(benchmark::State& state) { iterate(state, true); }
void BM_chart_expanded_form(benchmark::State& state) { iterate(state, false); }

// The making of the chart's homotopy on the product form, as a path that
// goes on along a chart of its own makes it: for path trackers alone
// (create_for_paths), against the whole homotopy with its polynomials in x
// and t, their Jacobian and its forms (create), the baseline.
void make(benchmark::State& state, bool for_paths) {
  const int n = static_cast<int>(state.range(0));
  const chart_start s(n);
  if (!s.chart_form) {
    state.SkipWithError("no product form");
    return;
  }
  const complex_number gamma{0.6, 0.8};
  for (auto _ : state) {
    generic_homotopy::homotopy<complex_number> h;
    if (for_paths)
      h.create_for_paths(s.cp, s.cq, road_paths::power, gamma, *s.chart_form);
    else
      h.create(s.cp, s.cq, road_paths::power, gamma, *s.chart_form);
    benchmark::DoNotOptimize(h.exists());
  }
  state.SetLabel("chandra-" + std::to_string(n));
}

void BM_make_for_paths(benchmark::State& state) { make(state, true); }
void BM_make_whole(benchmark::State& state) { make(state, false); }

BENCHMARK(BM_chart_product_form)->Arg(9)->Arg(11);
BENCHMARK(BM_chart_expanded_form)->Arg(9)->Arg(11);
BENCHMARK(BM_make_for_paths)->Arg(9)->Arg(11);
BENCHMARK(BM_make_whole)->Arg(9)->Arg(11);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (const int n : {9, 11}) {
    const std::string arg = "/" + std::to_string(n);
    ratios.push_back(
        {"chart iteration, product / expanded start system, chandra-" + std::to_string(n),
         "BM_chart_product_form" + arg, "BM_chart_expanded_form" + arg, 0.0});
    ratios.push_back(
        {"making the chart's homotopy, for paths / whole, chandra-" + std::to_string(n),
         "BM_make_for_paths" + arg, "BM_make_whole" + arg, 0.0});
  }
  return bench_report::run(argc, argv, ratios);
}
