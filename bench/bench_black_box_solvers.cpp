// The black-box solve on cyclic 5-roots (70 solutions, total degree 120),
// cyclic 6-roots (156 solutions, total degree 720) and katsura-6 (64
// solutions): seconds per solve, and its stages timed apart (the root
// counting and the construction of the start system, each as the black-box
// root counter times it, and the two together; the tracking of both lists
// of start solutions, the list with zero coordinates refined as the stable
// continuation does it; the refinement of the other end points). Beside it,
// in the same run, the same systems tracked from their total-degree start
// systems through the same continuation and refinement; the ratios compare
// the two roads.
#include <benchmark/benchmark.h>

#include <chrono>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "black_box/black_box_solvers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "ratio_report.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using clock_type = std::chrono::steady_clock;
namespace bpc = black_box_poly_continuations;
namespace sl = standard_complex_solutions::list_of_solutions;

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

poly_sys system_of(int which) {
  switch (which) {
    case 0:
      return quellix_test::cyclic(5);
    case 1:
      return quellix_test::cyclic(6);
    default:
      return quellix_test::katsura(6);
  }
}

const char* const names[] = {"cyclic5", "cyclic6", "katsura6"};

// The whole solve.
void BM_solve(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    natural rc = 0;
    solution_list sols;
    black_box_solvers::solve(p, rc, sols);
    found = static_cast<natural>(sl::length_of(sols));
    standard_complex_solutions::deep_clear(sols);
  }
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

// The stages of the general road, timed apart.
void BM_solve_stages(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  double counting = 0.0, counting_roots = 0.0, constructing = 0.0, tracking = 0.0, refining = 0.0;
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    const auto t0 = clock_type::now();
    poly_sys pp(p);
    poly_sys q(p.first(), p.last());
    solution_list qsols, qsols0;
    natural rc = 0;
    timing_package::duration rocotime{}, hocotime{};
    black_box_root_counters::black_box_root_counting(pp, false, rc, q, qsols, qsols0, rocotime,
                                                     hocotime);
    const auto t1 = clock_type::now();
    standard_scaling::scale(pp);
    const complex_number gamma = standard_random_numbers::random1();
    timing_package::duration stable{};
    if (!sl::is_null(qsols0)) bpc::black_box_stable_poly_continuation(pp, q, gamma, qsols0, stable);
    standard_homotopy::create(pp, q, 2, gamma);
    continuation_parameters::tune(2);
    bpc::cont(qsols, false, {1.0, 0.0});
    standard_homotopy::clear();
    const auto t2 = clock_type::now();
    bpc::silent_black_box_refine(pp, qsols);
    const auto t3 = clock_type::now();
    counting += seconds(t1 - t0);
    counting_roots += seconds(rocotime);
    constructing += seconds(hocotime);
    tracking += seconds(t2 - t1);
    refining += seconds(t3 - t2);
    found = static_cast<natural>(sl::length_of(qsols) + sl::length_of(qsols0));
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["count_s"] = counting / n;
  state.counters["root_count_s"] = counting_roots / n;
  state.counters["start_system_s"] = constructing / n;
  state.counters["track_s"] = tracking / n;
  state.counters["refine_s"] = refining / n;
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

// The baseline: the total-degree start system, the same continuation and
// refinement.
void BM_total_degree(benchmark::State& state) {
  const poly_sys p = system_of(static_cast<int>(state.range(0)));
  double tracking = 0.0, refining = 0.0;
  natural found = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(20261215);
    poly_sys pp(p);
    standard_scaling::scale(pp);
    poly_sys q;
    solution_list sols;
    total_degree_start_systems::start_system(pp, q, sols);
    const auto t1 = clock_type::now();
    standard_homotopy::create(pp, q, 2, standard_random_numbers::random1());
    continuation_parameters::tune(2);
    bpc::cont(sols, false, {1.0, 0.0});
    standard_homotopy::clear();
    const auto t2 = clock_type::now();
    bpc::silent_black_box_refine(pp, sols);
    const auto t3 = clock_type::now();
    tracking += seconds(t2 - t1);
    refining += seconds(t3 - t2);
    found = static_cast<natural>(sl::length_of(sols));
    standard_complex_solutions::deep_clear(sols);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["track_s"] = tracking / n;
  state.counters["refine_s"] = refining / n;
  state.counters["solutions"] = found;
  state.SetLabel(names[state.range(0)]);
}

BENCHMARK(BM_solve)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_solve_stages)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_total_degree)->DenseRange(0, 2)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench_report::ratio> ratios;
  for (int k = 0; k < 3; ++k) {
    const std::string arg = "/" + std::to_string(k) + "/iterations:1";
    ratios.push_back({std::string("solve / total degree, ") + names[k], "BM_solve" + arg,
                      "BM_total_degree" + arg, 0.0});
  }
  return bench_report::run(argc, argv, ratios);
}
