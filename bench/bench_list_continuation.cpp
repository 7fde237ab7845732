// The list continuation on the total-degree homotopy of a 10-unknown system
// of random dense quadrics (start x_i^2 - 1, its 1024 start solutions, k =
// 2): paths per second, steps per path and the share of the time spent in
// the homotopy's evaluations and in the LU solves; beside it, measured in
// the same run, the time of one corrector iteration over its bare kernel
// at the same point (H and dH/dx into caller storage, lufac, lusolve), and
// the reporting form at output code nil over the silent form, and the
// silent form with path directions (end games of extrapolation order 3)
// over the plain silent form.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/single_path_end_game.hpp"
#include "continuation/single_path_follower.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "quadric_systems.hpp"
#include "vectors/standard_natural_vectors.hpp"

namespace {

using namespace quellix;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using clock_type = std::chrono::steady_clock;

using namespace quellix_bench;

void create_homotopy() {
  std::mt19937_64 g{20261215};
  const poly_sys p = dense_quadrics(g);
  standard_homotopy::create(p, squares_minus_one(), 2, draw(g));
}

solution_list start_solutions(integer count) {
  solution_list first, last;
  for (integer mask = 0; mask < count; ++mask) {
    solution s(n);
    for (integer i = 1; i <= n; ++i) s.v(i) = {(mask >> (i - 1)) & 1 ? -1.0 : 1.0, 0.0};
    standard_complex_solutions::append(first, last, s);
  }
  return first;
}

// The module's homotopy, timing its evaluations.
struct timed_homotopy {
  mutable clock_type::duration spent{};
  void eval(standard_complex_vectors::vector& y, const standard_complex_vectors::vector& x,
            const complex_number& t) const {
    const auto t0 = clock_type::now();
    standard_homotopy::eval(y, x, t);
    spent += clock_type::now() - t0;
  }
  void diff_t(standard_complex_vectors::vector& y, const standard_complex_vectors::vector& x,
              const complex_number& t) const {
    const auto t0 = clock_type::now();
    standard_homotopy::diff(y, x, t);
    spent += clock_type::now() - t0;
  }
  void diff_x(standard_complex_matrices::matrix& a, const standard_complex_vectors::vector& x,
              const complex_number& t) const {
    const auto t0 = clock_type::now();
    standard_homotopy::diff(a, x, t);
    spent += clock_type::now() - t0;
  }
};

double seconds(clock_type::duration d) { return std::chrono::duration<double>(d).count(); }

// The bare kernel of one corrector iteration and its LU part, at x, t.
struct kernel_times {
  double iteration = 0.0, lu = 0.0;
};
kernel_times bare_kernel(const standard_complex_vectors::vector& x, const complex_number& t,
                         int repeats) {
  standard_complex_vectors::vector y(1, n);
  standard_complex_matrices::matrix a(1, n, 1, n);
  standard_integer_vectors::vector piv(1, n);
  clock_type::duration all{}, lu{};
  for (int r = 0; r < repeats; ++r) {
    const auto t0 = clock_type::now();
    standard_homotopy::eval(y, x, t);
    standard_homotopy::diff(a, x, t);
    const auto t1 = clock_type::now();
    integer info = 0;
    standard_complex_linear_solvers::lufac(a, n, piv, info);
    standard_complex_linear_solvers::lusolve(a, n, piv, y);
    const auto t2 = clock_type::now();
    benchmark::DoNotOptimize(y.data());
    all += t2 - t0;
    lu += t2 - t1;
  }
  return {seconds(all) / repeats, seconds(lu) / repeats};
}

void set_up() {
  continuation_parameters::initialise();
  process_io::initialise();
  create_homotopy();
}

// All 1024 paths through the list continuation; then the same paths one by
// one (follower and end game) for the steps and iterations per path.
void paths_of_quadrics(benchmark::State& state) {
  set_up();
  const integer paths = static_cast<integer>(state.range(0));
  double total = 0.0, evaluation = 0.0;
  for (auto _ : state) {
    timed_homotopy h;
    solution_list sols = start_solutions(paths);
    const auto t0 = clock_type::now();
    list_continuation::track(h, sols, false, {1.0, 0.0});
    total += seconds(clock_type::now() - t0);
    evaluation += seconds(h.spent);
    standard_complex_solutions::deep_clear(sols);
  }
  // Steps and corrector iterations per path, by the trackers on their own.
  const auto pp = continuation_parameters::create_for_path_pred();
  const auto ep = continuation_parameters::create_end_game_pred();
  const auto pc = continuation_parameters::create_for_path_corr();
  const auto ec = continuation_parameters::create_end_game_corr();
  standard_homotopy::functions h;
  path_workspace::workspace w(n);
  standard_floating_vectors::link_to_vector v;
  double errv = 0.0;
  double steps = 0.0, iterations = 0.0;
  solution_list sols = start_solutions(paths);
  for (auto t = sols; !standard_complex_solutions::list_of_solutions::is_null(t);
       t = standard_complex_solutions::list_of_solutions::tail_of(t)) {
    auto s = standard_continuation_data::deep_create(
        *standard_complex_solutions::list_of_solutions::head_of(t));
    single_path_follower::follow(h, path_reports::silent{}, w, s, {1.0, 0.0}, 1.0E-10, false, pp,
                                 pc);
    single_path_end_game::end_game(h, path_reports::silent{}, w, s, {1.0, 0.0}, 1.0E-10, false, 0,
                                   v, errv, ep, ec);
    steps += s.step_count;
    iterations += s.iteration_count;
  }
  standard_complex_solutions::deep_clear(sols);
  std::mt19937_64 g{7};
  standard_complex_vectors::vector x(1, n);
  for (auto& c : x) c = draw(g);
  const kernel_times bare = bare_kernel(x, {0.37, 0.21}, 200);
  const double per_path = total / (paths * static_cast<double>(state.iterations()));
  state.counters["paths/s"] = 1.0 / per_path;
  state.counters["steps/path"] = steps / paths;
  state.counters["iterations/path"] = iterations / paths;
  state.counters["evaluation_share"] = evaluation / total;
  state.counters["lu_share"] = iterations / paths * bare.lu / per_path;
  standard_homotopy::clear();
}

// One corrector iteration at a point off the ends over its bare kernel.
void corrector_iteration_over_kernel(benchmark::State& state) {
  set_up();
  std::mt19937_64 g{7};
  standard_complex_vectors::vector x(1, n);
  for (auto& c : x) c = draw(g);
  const complex_number t{0.37, 0.21};
  standard_homotopy::functions h;
  path_workspace::workspace w(n);
  standard_continuation_data::corr_pars c = continuation_parameters::create_for_path_corr();
  c.max_iterations = 1;
  auto s = standard_continuation_data::deep_create(solution(n));
  s.solution->t = t;
  constexpr int batch = 32;
  clock_type::duration corrector{}, kernel{};
  for (auto _ : state) {
    const auto t0 = clock_type::now();
    for (int k = 0; k < batch; ++k) {
      s.solution->v = x;
      standard_correctors::affine_corrector(h, path_reports::silent{}, w, s, c,
                                            standard_correctors::stage::path);
    }
    const auto t1 = clock_type::now();
    bare_kernel(x, t, batch);
    kernel += clock_type::now() - t1;
    corrector += t1 - t0;
  }
  state.counters["ratio"] = seconds(corrector) / seconds(kernel);
  standard_homotopy::clear();
}

// The reporting form at output code nil over the silent form.
void reporting_at_nil_over_silent(benchmark::State& state) {
  set_up();
  const integer paths = static_cast<integer>(state.range(0));
  standard_homotopy::functions h;
  clock_type::duration silent{}, reporting{};
  for (auto _ : state) {
    solution_list a = start_solutions(paths), b = start_solutions(paths);
    const auto t0 = clock_type::now();
    list_continuation::track(h, a, false, {1.0, 0.0});
    const auto t1 = clock_type::now();
    text_files::file_type f;
    text_files::create_string(f);
    list_continuation::track(f, h, b, false, {1.0, 0.0});
    const auto t2 = clock_type::now();
    silent += t1 - t0;
    reporting += t2 - t1;
    standard_complex_solutions::deep_clear(a);
    standard_complex_solutions::deep_clear(b);
  }
  state.counters["ratio"] = seconds(reporting) / seconds(silent);
  standard_homotopy::clear();
}

// The list with path directions at order 3 over the plain list, silent.
void directions_over_plain(benchmark::State& state) {
  set_up();
  const integer paths = static_cast<integer>(state.range(0));
  standard_homotopy::functions h;
  clock_type::duration plain{}, directed{};
  for (auto _ : state) {
    solution_list a = start_solutions(paths), b = start_solutions(paths);
    standard_floating_vecvecs::vecvec v(1, paths);
    for (integer k = 1; k <= paths; ++k)
      v(k) = std::make_shared<standard_floating_vectors::vector>(1, n);
    standard_floating_vectors::vector errv(1, paths);
    const auto t0 = clock_type::now();
    list_continuation::track(h, a, false, {1.0, 0.0});
    const auto t1 = clock_type::now();
    continuation_parameters::current().endext_order = 3;
    list_continuation::track_with_directions(h, b, false, v, errv, {1.0, 0.0});
    continuation_parameters::current().endext_order = 0;
    const auto t2 = clock_type::now();
    plain += t1 - t0;
    directed += t2 - t1;
    standard_complex_solutions::deep_clear(a);
    standard_complex_solutions::deep_clear(b);
  }
  state.counters["ratio"] = seconds(directed) / seconds(plain);
  standard_homotopy::clear();
}

BENCHMARK(paths_of_quadrics)
    ->Name("total_degree_10_quadrics/1024_paths")
    ->Arg(1024)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(corrector_iteration_over_kernel)
    ->Name("total_degree_10_quadrics/corrector_iteration_over_kernel");
BENCHMARK(reporting_at_nil_over_silent)
    ->Name("total_degree_10_quadrics/reporting_nil_over_silent")
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(directions_over_plain)
    ->Name("total_degree_10_quadrics/directions_order_3_over_plain")
    ->Arg(64)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
