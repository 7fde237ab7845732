// Newton refinement in double precision on a dense quadratic system of 10
// unknowns with random complex coefficients, shifted so that a random point
// is a root:
//  - refine_list: the root refiner on 1000 solutions near the root; its
//    counters give the time per Newton step and that time over the bare
//    kernel of a step;
//  - newton_five_steps: Newton's method on one solution with five steps
//    (zero tolerances), also per step and over the kernel;
//  - bare_kernel: the kernel of one step alone, as a reference in the
//    table: values and Jacobian matrix into caller storage, lufco with its
//    work vector, lusolve.
// The kernel time of the ratios is measured in the same program, before the
// benchmarks run, as the best of several timed loops.
//
// end_points_on_threads: the refinement phase of the black-box solve of
// noon-8 (the 6,545 end points of its linear-product road) and of cyclic
// 7-roots (the 924 end points of its polyhedral road), tracked once before
// on all threads; both lists refined as the solver does, with deflation,
// on 1, 4 and 8 threads (QUELLIX_THREADS), silent and reporting (to a
// string, the unknowns named x1, x2, ...): elapsed seconds, processor
// seconds of the process and of the calling thread, and the calling
// thread's time beyond its share of the pool's work (its processor time
// less the mean of the other threads'), the work that stays serial.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "../tests/polynomials/benchmark_systems.hpp"
#include "black_box/black_box_poly_continuations.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/standard_homotopy.hpp"
#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "polynomials/standard_scaling.hpp"
#include "solver_start_systems.hpp"

namespace {

using namespace quellix;
namespace srr = standard_root_refiners;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

constexpr natural unknowns = 10;
constexpr int solutions = 1000;

struct problem {
  problem() : root(1, unknowns) {
    std::mt19937 gen(2024);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    auto number = [&] {
      const double re = u(gen), im = u(gen);
      return "(" + std::to_string(re) + (im < 0 ? " - " : " + ") + std::to_string(std::fabs(im)) +
             "*i)";
    };
    auto name = [](natural k) { return "x" + std::to_string(k); };
    std::string text;
    for (natural i = 1; i <= unknowns; ++i) {
      for (natural j = 1; j <= unknowns; ++j)
        for (natural k = j; k <= unknowns; ++k)
          text += " + " + number() + "*" + name(j) + "*" + name(k);
      for (natural j = 1; j <= unknowns; ++j) text += " + " + number() + "*" + name(j);
      text += " + " + number() + ";";
    }
    symbol_table::init(unknowns);
    p = standard_complex_poly_strings::parse(unknowns, unknowns, text);
    symbol_table::clear();
    for (natural k = 1; k <= unknowns; ++k) root(k) = {u(gen), u(gen)};
    const vector at_root = standard_complex_poly_sysfun::eval(p, root);
    for (natural i = 1; i <= unknowns; ++i)
      standard_complex_polynomials::add(
          p(i), standard_complex_polynomials::term{
                    -at_root(i), std::make_shared<standard_natural_vectors::vector>(1, unknowns)});
    f = standard_complex_poly_sysfun::create(p);
    jf = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
    for (int s = 0; s < solutions; ++s) {
      solution start(unknowns);
      for (natural k = 1; k <= unknowns; ++k)
        start.v(k) = root(k) + complex_number{1e-3 * u(gen), 1e-3 * u(gen)};
      standard_complex_solutions::append(first, last, start);
    }
  }
  vector root;
  standard_complex_poly_systems::poly_sys p;
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::eval_jaco_mat jf;
  solution_list first, last;  // the start solutions
};

const problem& the_problem() {
  static const problem instance;
  return instance;
}

// The kernel of one step at the solutions' points, into storage made once.
struct kernel {
  kernel() : y(1, unknowns), work(1, unknowns), a(1, unknowns, 1, unknowns), ipvt(1, unknowns) {}
  void run(const problem& pb, const vector& x) {
    standard_complex_poly_sysfun::eval(y, pb.f, x);
    standard_complex_jaco_matrices::eval(a, pb.jf, x);
    standard_complex_linear_solvers::lufco(a, unknowns, ipvt, rco, work);
    for (natural k = 1; k <= unknowns; ++k) y(k) = -y(k);
    standard_complex_linear_solvers::lusolve(a, unknowns, ipvt, y);
  }
  vector y, work;
  standard_complex_matrices::matrix a;
  standard_integer_vectors::vector ipvt;
  double rco = 0.0;
};

// Seconds of one kernel run: the best of five loops over all start points.
double kernel_seconds() {
  static const double seconds = [] {
    const problem& pb = the_problem();
    kernel k;
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      long runs = 0;
      for (solution_list t = pb.first; !standard_complex_solutions::list_of_solutions::is_null(t);
           t = standard_complex_solutions::list_of_solutions::tail_of(t), ++runs) {
        k.run(pb, standard_complex_solutions::list_of_solutions::head_of(t)->v);
        benchmark::DoNotOptimize(k.y.data());
      }
      const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
      best = std::min(best, d.count() / static_cast<double>(runs));
    }
    return best;
  }();
  return seconds;
}

void report(benchmark::State& state, double seconds, long steps) {
  const double per_step = seconds / static_cast<double>(steps);
  state.counters["ns_per_step"] = per_step * 1e9;
  state.counters["step_over_kernel"] = per_step / kernel_seconds();
}

void refine_list(benchmark::State& state) {
  const problem& pb = the_problem();
  kernel_seconds();
  double seconds = 0.0;
  long steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    solution_list sols;
    standard_complex_solutions::copy(pb.first, sols);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    natural numit = 0;
    srr::silent_root_refiner(pb.p, sols, 1.0e-12, 1.0e-12, 1.0e-8, numit, 5, false);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    state.PauseTiming();
    seconds += d.count();
    steps += numit;
    standard_complex_solutions::deep_clear(sols);
    state.ResumeTiming();
  }
  report(state, seconds, steps);
}
BENCHMARK(refine_list)->Unit(benchmark::kMillisecond);

void newton_five_steps(benchmark::State& state) {
  const problem& pb = the_problem();
  kernel_seconds();
  const solution& start = *standard_complex_solutions::list_of_solutions::head_of(pb.first);
  solution zero = start;
  double seconds = 0.0;
  long steps = 0;
  for (auto _ : state) {
    zero.v = start.v;
    natural numit = 0;
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(srr::silent_newton(pb.f, pb.jf, zero, 0.0, 0.0, numit, 5));
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    seconds += d.count();
    steps += numit;
  }
  report(state, seconds, steps);
}
BENCHMARK(newton_five_steps)->Unit(benchmark::kMicrosecond);

void bare_kernel(benchmark::State& state) {
  const problem& pb = the_problem();
  const vector& x = standard_complex_solutions::list_of_solutions::head_of(pb.first)->v;
  kernel k;
  for (auto _ : state) {
    k.run(pb, x);
    benchmark::DoNotOptimize(k.y.data());
  }
}
BENCHMARK(bare_kernel)->Unit(benchmark::kMicrosecond);

// The end points of a system and the scaled system they are refined on.
struct end_points {
  explicit end_points(standard_complex_poly_systems::poly_sys system) : p(std::move(system)) {
    namespace bpc = black_box_poly_continuations;
    standard_random_numbers::set_seed(20261215);
    continuation_parameters::initialise();
    solver_start_systems::started st = solver_start_systems::start_system(p);
    standard_scaling::scale(p);
    const complex_number gamma = standard_random_numbers::random1();
    continuation_parameters::tune(2);
    for (auto& s : standard_complex_solutions::records(st.qsols0))
      bpc::black_box_stable_poly_continuation(p, st.q, gamma, s);
    if (st.form)
      standard_homotopy::create(p, st.q, 2, gamma, *st.form);
    else
      standard_homotopy::create(p, st.q, 2, gamma);
    bpc::cont(st.qsols, false, {1.0, 0.0});
    standard_homotopy::clear();
    stable = st.qsols0;
    torus = st.qsols;
    names();
  }
  // The names of the unknowns, as a system read from a file has them.
  void names() const {
    const auto n = static_cast<natural>(p.last());
    symbol_table::clear();
    symbol_table::init(n);
    for (natural k = 1; k <= n; ++k)
      symbol_table::add(symbol_table::create("x" + std::to_string(k)));
  }
  standard_complex_poly_systems::poly_sys p;
  solution_list stable, torus;
};

const char* const end_point_systems[] = {"noon8", "cyclic7"};

const end_points& the_end_points(int which) {
  static const end_points noon(quellix_test::noon(8));
  if (which == 0) return noon;
  static const end_points cyclic(quellix_test::cyclic(7));
  return cyclic;
}

double clock_seconds(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<double>(t.tv_sec) + 1.0E-9 * static_cast<double>(t.tv_nsec);
}

void end_points_on_threads(benchmark::State& state) {
  namespace bpc = black_box_poly_continuations;
  const end_points& e = the_end_points(static_cast<int>(state.range(2)));
  e.names();
  const int threads = static_cast<int>(state.range(0));
  const bool reporting = state.range(1) != 0;
  setenv("QUELLIX_THREADS", std::to_string(threads).c_str(), 1);
  double elapsed = 0.0, process = 0.0, caller = 0.0;
  natural refined = 0;
  for (auto _ : state) {
    state.PauseTiming();
    solution_list stable, torus;
    standard_complex_solutions::copy(e.stable, stable);
    standard_complex_solutions::copy(e.torus, torus);
    text_files::file_type report;
    text_files::create_string(report);
    state.ResumeTiming();
    const double p0 = clock_seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double c0 = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
    const auto t0 = std::chrono::steady_clock::now();
    for (solution_list* l : {&stable, &torus}) {
      if (reporting)
        bpc::reporting_black_box_refine(report, e.p, *l);
      else
        bpc::silent_black_box_refine(e.p, *l);
    }
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    caller += clock_seconds(CLOCK_THREAD_CPUTIME_ID) - c0;
    process += clock_seconds(CLOCK_PROCESS_CPUTIME_ID) - p0;
    elapsed += d.count();
    state.PauseTiming();
    refined =
        static_cast<natural>(standard_complex_solutions::list_of_solutions::length_of(stable) +
                             standard_complex_solutions::list_of_solutions::length_of(torus));
    standard_complex_solutions::deep_clear(stable);
    standard_complex_solutions::deep_clear(torus);
    state.ResumeTiming();
  }
  unsetenv("QUELLIX_THREADS");
  const auto runs = static_cast<double>(state.iterations());
  const double others = threads > 1 ? (process - caller) / (threads - 1) : 0.0;
  state.counters["elapsed_s"] = elapsed / runs;
  state.counters["cpu_s"] = process / runs;
  state.counters["caller_cpu_s"] = caller / runs;
  state.counters["serial_s"] = (caller - others) / runs;
  state.counters["refined"] = refined;
  state.SetLabel(std::string(end_point_systems[state.range(2)]) +
                 (reporting ? " reporting" : " silent"));
}
BENCHMARK(end_points_on_threads)
    ->ArgsProduct({{1, 4, 8}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
