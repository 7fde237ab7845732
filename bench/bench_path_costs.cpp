// The single-thread cost of a path of the black-box solve on noon-8 and
// katsura-10: the start system of the solver's route (the product form of
// noon's, the polyhedral one of katsura's), the homotopy the solver tracks
// (the linear-product road for noon) and the torus paths tracked one after
// the other on one thread (the path stage and the end game of order 0, the
// continuation parameters of the silent solve). Printed per system: paths,
// steps, failed steps and Newton iterations per path, the time per
// iteration (all the tracking divided by the iterations), and the floor:
// one evaluation of H and of its Jacobian in x plus one LU factorisation at
// the start points, off both ends (t = 0.37 + 0.01i), timed apart; the
// ratio of the two says what the path costs beyond its Newton iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/path_workspace.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_continuation_data.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_scaling.hpp"
#include "solver_start_systems.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution_list;
using clock_type = std::chrono::steady_clock;
namespace sl = standard_complex_solutions::list_of_solutions;

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

poly_sys system_of(int which) {
  return which == 0 ? quellix_test::noon(8) : quellix_test::katsura(10);
}
const char* const names[] = {"noon-8", "katsura-10"};

struct path_costs {
  natural paths = 0, steps = 0, failures = 0, iterations = 0;
  double tracking = 0.0, floor = 0.0;
};

// One evaluation of H and dH/dx and one LU at each start point, repeated.
template <class H>
double floor_seconds(H& h, const standard_continuation_data::solu_info_array& s, integer n) {
  standard_complex_vectors::vector y(1, n);
  standard_complex_matrices::matrix a(1, n, 1, n);
  standard_integer_vectors::vector ipvt(1, n);
  const complex_number t{0.37, 0.01};
  const integer points = std::min<integer>(s.length(), 64);
  constexpr int rounds = 20;
  integer info = 0;
  const auto t0 = clock_type::now();
  for (int r = 0; r < rounds; ++r)
    for (integer i = s.first(); i < s.first() + points; ++i) {
      const auto& x = s(i).solution->v;
      h.eval(y, x, t);
      h.diff_x(a, x, t);
      standard_complex_linear_solvers::lufac(a, n, ipvt, info);
      benchmark::DoNotOptimize(a.unchecked(1, 1));
    }
  return seconds(clock_type::now() - t0) / static_cast<double>(rounds * points);
}

path_costs costs_of(int which) {
  standard_random_numbers::set_seed(20261215);
  continuation_parameters::initialise();
  poly_sys p = system_of(which);
  solver_start_systems::started st = solver_start_systems::start_system(p);
  standard_complex_solutions::deep_clear(st.qsols0);
  solution_list& qsols = st.qsols;
  standard_scaling::scale(p);
  const complex_number gamma = standard_random_numbers::random1();
  if (st.form)
    standard_homotopy::create(p, st.q, 2, gamma, *st.form);
  else
    standard_homotopy::create(p, st.q, 2, gamma);
  continuation_parameters::tune(2);
  const auto pp = continuation_parameters::create_for_path_pred();
  const auto ep = continuation_parameters::create_end_game_pred();
  const auto pc = continuation_parameters::create_for_path_corr();
  const auto ec = continuation_parameters::create_end_game_corr();
  standard_continuation_data::solu_info_array s = standard_continuation_data::deep_create(qsols);
  const integer n = p.last();
  standard_homotopy::functions h;
  path_costs r;
  r.floor = floor_seconds(h, s, n);
  const path_reports::silent quiet;
  path_workspace::workspace w(n);
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  const complex_number target{1.0, 0.0};
  const auto t0 = clock_type::now();
  for (integer i = s.first(); i <= s.last(); ++i) {
    single_path_follower::follow(h, quiet, w, s(i), target, 1.0E-10, false, pp, pc);
    single_path_end_game::end_game(h, quiet, w, s(i), target, 1.0E-10, false, 0, v, errv, ep, ec);
  }
  r.tracking = seconds(clock_type::now() - t0);
  for (integer i = s.first(); i <= s.last(); ++i) {
    ++r.paths;
    r.steps += s(i).step_count;
    r.failures += s(i).failure_count;
    r.iterations += s(i).iteration_count;
  }
  standard_homotopy::clear();
  standard_complex_solutions::deep_clear(qsols);
  solution_list ends = standard_continuation_data::shallow_create_list(s);
  standard_complex_solutions::deep_clear(ends);
  return r;
}

std::vector<std::pair<int, path_costs>>& table() {
  static std::vector<std::pair<int, path_costs>> t;
  return t;
}

void BM_path_costs(benchmark::State& state) {
  const int which = static_cast<int>(state.range(0));
  setenv("QUELLIX_THREADS", "1", 1);
  path_costs r;
  for (auto _ : state) r = costs_of(which);
  unsetenv("QUELLIX_THREADS");
  table().push_back({which, r});
  const auto per_path = [&](natural x) {
    return static_cast<double>(x) / static_cast<double>(r.paths);
  };
  state.counters["paths"] = r.paths;
  state.counters["steps_per_path"] = per_path(r.steps);
  state.counters["failed_per_path"] = per_path(r.failures);
  state.counters["iterations_per_path"] = per_path(r.iterations);
  state.SetLabel(names[which]);
}

BENCHMARK(BM_path_costs)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%-11s %6s %8s %8s %8s %10s %11s %11s %8s\n", "system", "paths", "steps", "failed",
              "iters", "track s", "us / iter", "floor us", "ratio");
  for (const auto& [which, r] : table()) {
    const double paths = static_cast<double>(r.paths);
    const double per_iteration = r.tracking / static_cast<double>(r.iterations);
    std::printf("%-11s %6d %8.1f %8.1f %8.1f %10.3f %11.3f %11.3f %8.2f\n", names[which],
                static_cast<int>(r.paths), static_cast<double>(r.steps) / paths,
                static_cast<double>(r.failures) / paths, static_cast<double>(r.iterations) / paths,
                r.tracking, 1.0E6 * per_iteration, 1.0E6 * r.floor, per_iteration / r.floor);
  }
  return 0;
}
