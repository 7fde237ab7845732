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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "linear_algebra/standard_complex_linear_solvers.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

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

}  // namespace
