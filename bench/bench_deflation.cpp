// Algorithmic deflation in double precision:
//  - jacobian_of_level/k: A(k) of the k-times deflated system (two
//    multipliers per level) of a system of three cubics in three unknowns,
//    through a fresh tree per evaluation as a Newton step makes it; the
//    counter over_given_jacobian is its time over the evaluation of the
//    given system's Jacobian matrix into caller storage;
//  - values_of_level/k: the values of the k-times deflated system, same
//    counter;
//  - refine_singular_roots/deflate: the root refiner with deflation on 20
//    points near the isolated singular root (0, 0) of x^2 + y, y^2 (three
//    levels per point as a rule); /plain, the same list with deflation off.
//    The counter over_plain is the time of the form over the plain one.
// The reference times of the ratios are measured in the same program, as
// the best of several timed loops, before the benchmarks run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include "newton/monomial_hashing.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "newton/standard_evaluate_deflation.hpp"
#include "newton/standard_jacobian_trees.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"

namespace {

using namespace quellix;
namespace sdm = standard_deflation_methods;
namespace sed = standard_evaluate_deflation;
using standard_complex_matrices::matrix;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
using standard_complex_vectors::vector;

standard_complex_poly_systems::poly_sys parsed(natural n, const char* text) {
  symbol_table::init(n);
  auto p = standard_complex_poly_strings::parse(n, n, text);
  symbol_table::clear();
  return p;
}

// The system, its forms, the remember tree, the keys and three levels of
// deflation data at a random point.
struct problem {
  static constexpr natural top = 3, n = 3;
  problem()
      : p(parsed(n, "x^2*y + z^3 - x; y^2*z + x*z^2 + y; x*y*z + x^3 - z^2 + y^2;")),
        f(standard_complex_poly_sysfun::create(p)),
        jf(standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p))),
        keys(monomial_hashing::monomial_keys(top, n)),
        nv(0, top),
        nq(0, top),
        nm(1, top),
        B(1, top),
        h(1, top),
        x(0, top) {
    standard_jacobian_trees::create_remember_derivatives(standard_complex_jaco_matrices::create(p),
                                                         top, remember);
    nv(0) = nq(0) = n;
    standard_random_numbers::set_seed(2026);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    x(0) = std::make_shared<vector>(1, n);
    for (auto& c : *x(0)) c = {u(gen), u(gen)};
    for (natural k = 1; k <= top; ++k) {
      sdm::add_deflation_data(k, 2, nv, nq, nm, B, h);
      x(k) = std::make_shared<vector>(1, 2);
      for (auto& c : *x(k)) c = {u(gen), u(gen)};
    }
  }
  standard_complex_poly_systems::poly_sys p;
  standard_complex_poly_sysfun::eval_poly_sys f;
  standard_complex_jaco_matrices::eval_jaco_mat jf;
  standard_jacobian_trees::link_to_eval_node remember;
  monomial_hashing::keys_table keys;
  standard_natural_vectors::vector nv, nq, nm;
  sdm::vecmat B;
  sdm::vecvec h, x;
};

problem& the_problem() {
  static problem instance;
  return instance;
}

// Runs action in the timed loop of state; the mean seconds of one run over
// reference go to the counter name.
template <class Action>
void timed(benchmark::State& state, const char* name, double reference, Action action) {
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    action();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    seconds += d.count();
  }
  state.counters[name] = seconds / static_cast<double>(state.iterations()) / reference;
}

template <class Action>
double best_seconds(Action action, int runs) {
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 0; r < runs; ++r) action();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count() / runs);
  }
  return best;
}

// Seconds of one evaluation of the given Jacobian matrix into storage.
double given_jacobian_seconds() {
  static const double seconds = [] {
    problem& pb = the_problem();
    matrix a(1, problem::n, 1, problem::n);
    return best_seconds(
        [&] {
          standard_complex_jaco_matrices::eval(a, pb.jf, *pb.x(0));
          benchmark::DoNotOptimize(a.data());
        },
        20000);
  }();
  return seconds;
}

void jacobian_of_level(benchmark::State& state) {
  problem& pb = the_problem();
  const integer k = static_cast<integer>(state.range(0));
  timed(state, "over_given_jacobian", given_jacobian_seconds(), [&] {
    sed::link_to_eval_tree t = sed::create(k);
    matrix a = sed::eval(t, pb.remember, pb.keys, k, pb.nv, pb.nq, pb.nm, pb.B, pb.h, pb.x);
    benchmark::DoNotOptimize(a.data());
    sed::clear(t);
  });
}
BENCHMARK(jacobian_of_level)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void values_of_level(benchmark::State& state) {
  problem& pb = the_problem();
  const integer k = static_cast<integer>(state.range(0));
  timed(state, "over_given_jacobian", given_jacobian_seconds(), [&] {
    vector r = sed::eval(pb.f, pb.jf, nullptr, pb.remember, pb.keys, k, pb.nv, pb.nq, pb.nm, pb.B,
                         pb.h, pb.x);
    benchmark::DoNotOptimize(r.data());
  });
}
BENCHMARK(values_of_level)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// The singular list and the refiner on it.
struct singular_list {
  singular_list() : p(parsed(2, "x^2 + y; y^2;")) {
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (int s = 0; s < 20; ++s) {
      solution start(2);
      for (integer k = 1; k <= 2; ++k) start.v(k) = {1e-3 * u(gen), 1e-3 * u(gen)};
      standard_complex_solutions::append(first, last, start);
    }
  }
  void refine(bool deflate) const {
    solution_list sols;
    standard_complex_solutions::copy(first, sols);
    standard_random_numbers::set_seed(99);
    natural numit = 0;
    standard_root_refiners::silent_root_refiner(p, sols, 1.0e-8, 1.0e-8, 1.0e-8, numit, 5, deflate);
    standard_complex_solutions::deep_clear(sols);
  }
  standard_complex_poly_systems::poly_sys p;
  solution_list first, last;
};

const singular_list& the_list() {
  static const singular_list instance;
  return instance;
}

double plain_refiner_seconds() {
  static const double seconds = best_seconds([] { the_list().refine(false); }, 20);
  return seconds;
}

void refine_singular_roots(benchmark::State& state) {
  const bool deflate = state.range(0) != 0;
  timed(state, "over_plain", plain_refiner_seconds(), [&] { the_list().refine(deflate); });
  state.SetLabel(deflate ? "deflate" : "plain");
}
BENCHMARK(refine_singular_roots)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
