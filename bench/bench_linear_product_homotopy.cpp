// The black-box solve of noon-6 and noon-7 (noon-8 with --noon8: it takes
// minutes), whose root counts choose the linear-product start system, with
// its phases timed apart: root counting, the construction of the start
// system, the tracking and the refinement of the end points. Beside it, in
// the same run, the cost of one corrector iteration of the black-box
// homotopy (H and dH/dx at one point, one LU factorisation and solve)
// against one evaluation of the target system with its Jacobian and one LU
// on noon-6, -7 and -8: the homotopy evaluates two systems, the target and
// the start system in its product form, so the goal is at most 2.5.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "black_box/black_box_root_counters.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_scaling.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using vector = standard_complex_vectors::vector;
using matrix = standard_complex_matrices::matrix;
using clock_type = std::chrono::steady_clock;
namespace bpc = black_box_poly_continuations;
namespace sl = standard_complex_solutions::list_of_solutions;

constexpr unsigned seed = 20261216;

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

// Root counting and the start system of the black box on p, in place:
// p as the continuation takes it (scaled), q, its start solutions.
struct start {
  poly_sys p, q;
  solution_list qsols, qsols0;
  natural rc = 0;
  timing_package::duration counting{}, constructing{};
  explicit start(const poly_sys& target) : p(target), q(target.first(), target.last()) {
    black_box_root_counters::black_box_root_counting(p, false, rc, q, qsols, qsols0, counting,
                                                     constructing);
    standard_scaling::scale(p);
  }
  start(const start&) = delete;
  start& operator=(const start&) = delete;
  ~start() {
    standard_complex_solutions::deep_clear(qsols);
    standard_complex_solutions::deep_clear(qsols0);
  }
};

// The solve of noon-n as the black box runs it, phase by phase.
void BM_solve_phases(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const poly_sys target = quellix_test::noon(n);
  double counting = 0.0, constructing = 0.0, tracking = 0.0, refining = 0.0;
  natural found = 0, paths = 0;
  for (auto _ : state) {
    standard_random_numbers::set_seed(seed);
    start s(target);
    const complex_number gamma = standard_random_numbers::random1();
    paths = static_cast<natural>(sl::length_of(s.qsols));
    const auto t1 = clock_type::now();
    standard_homotopy::create(s.p, s.q, 2, gamma);
    continuation_parameters::tune(2);
    bpc::cont(s.qsols, false, {1.0, 0.0});
    standard_homotopy::clear();
    const auto t2 = clock_type::now();
    bpc::silent_black_box_refine(s.p, s.qsols);
    const auto t3 = clock_type::now();
    counting += seconds(s.counting);
    constructing += seconds(s.constructing);
    tracking += seconds(t2 - t1);
    refining += seconds(t3 - t2);
    found = static_cast<natural>(sl::length_of(s.qsols));
  }
  const double k = static_cast<double>(state.iterations());
  state.counters["root_count_s"] = counting / k;
  state.counters["start_system_s"] = constructing / k;
  state.counters["track_s"] = tracking / k;
  state.counters["refine_s"] = refining / k;
  state.counters["paths"] = paths;
  state.counters["solutions"] = found;
  state.SetLabel("noon-" + std::to_string(n));
}

// A random point and t = 0.37 + 0.01 i, off both ends of the homotopy.
struct point {
  vector x, y;
  matrix a;
  standard_integer_vectors::vector pivots;
  complex_number t{0.37, 0.01};
  explicit point(integer n) : x(1, n), y(1, n), a(1, n, 1, n), pivots(1, n) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (complex_number& c : x) c = {u(g), u(g)};
  }
  void lu(integer n) {
    integer info = 0;
    standard_complex_linear_solvers::lufac(a, n, pivots, info);
    benchmark::DoNotOptimize(info);
    standard_complex_linear_solvers::lusolve(a, n, pivots, y);
    benchmark::DoNotOptimize(y.data());
  }
};

// One corrector iteration of the black-box homotopy: H, dH/dx, LU.
void BM_corrector_iteration(benchmark::State& state) {
  const integer n = static_cast<integer>(state.range(0));
  standard_random_numbers::set_seed(seed);
  start s(quellix_test::noon(n));
  standard_homotopy::create(s.p, s.q, 2, standard_random_numbers::random1());
  const standard_homotopy::functions h;
  point w(n);
  for (auto _ : state) {
    h.eval(w.y, w.x, w.t);
    h.diff_x(w.a, w.x, w.t);
    w.lu(n);
  }
  standard_homotopy::clear();
  state.SetLabel("noon-" + std::to_string(n));
}

// The baseline: the target's value and Jacobian forms, LU.
void BM_target_iteration(benchmark::State& state) {
  const integer n = static_cast<integer>(state.range(0));
  standard_random_numbers::set_seed(seed);
  start s(quellix_test::noon(n));
  const auto f = standard_complex_poly_sysfun::create(s.p);
  const auto jf =
      standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(s.p));
  point w(n);
  for (auto _ : state) {
    standard_complex_poly_sysfun::eval(w.y, f, w.x);
    standard_complex_jaco_matrices::eval(w.a, jf, w.x);
    w.lu(n);
  }
  state.SetLabel("noon-" + std::to_string(n));
}

BENCHMARK(BM_corrector_iteration)->DenseRange(6, 8);
BENCHMARK(BM_target_iteration)->DenseRange(6, 8);

}  // namespace

int main(int argc, char** argv) {
  int last = 7;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--noon8") == 0) {
      last = 8;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  benchmark::RegisterBenchmark("BM_solve_phases", BM_solve_phases)
      ->DenseRange(6, last)
      ->Unit(benchmark::kSecond)
      ->Iterations(1);
  std::vector<bench_report::ratio> ratios;
  for (int n = 6; n <= 8; ++n) {
    const std::string arg = "/" + std::to_string(n);
    ratios.push_back({"corrector / target + LU, noon-" + std::to_string(n),
                      "BM_corrector_iteration" + arg, "BM_target_iteration" + arg,
                      n == 8 ? 2.5 : 0.0});
  }
  return bench_report::run(argc, argv, ratios);
}
