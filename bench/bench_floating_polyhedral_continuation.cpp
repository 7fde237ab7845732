// Polyhedral continuation of a random coefficient system over the mixed
// cells of cyclic 7-roots (924 paths, the cells of the MixedVol entry):
// the whole solve, in paths per second; and, on the cell homotopy of the
// first cell, one evaluation of H and of dH/dx at a new t (the current
// coefficients refreshed, one power per term) beside the evaluator of the
// same polynomials with fixed coefficients, and the refresh alone, so that
// the ratios show what the refresh costs and its share of an evaluation.
// Then the corrector's four Jacobian matrices at one t with the leaf
// coefficients formed once per t, beside the factored leaves formed at
// every read (the route before it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "../tests/polyhedral/system_supports.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/floating_polyhedral_continuation.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polyhedral/mixedvol/drivers_for_mixedvol_algorithm.hpp"
#include "polyhedral/subdivisions/floating_lifting_utilities.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
namespace fpc = floating_polyhedral_continuation;
namespace gl = generic_lists;
using cvector = standard_complex_vectors::vector;

constexpr integer n = 7;

// The supports of cyclic 7-roots as lists of integer vectors.
arrays_of_integer_vector_lists::array_of_lists cyclic_supports() {
  namespace liv = lists_of_integer_vectors;
  const auto sups = quellix_test::cyclic_supports(n);
  arrays_of_integer_vector_lists::array_of_lists s(1, n);
  for (integer k = 1; k <= n; ++k) {
    liv::list first, last;
    for (const auto& e : sups[static_cast<std::size_t>(k - 1)]) {
      standard_integer_vectors::vector x(1, n);
      for (integer j = 1; j <= n; ++j) x(j) = e[static_cast<std::size_t>(j - 1)];
      liv::append(first, last, x);
    }
    s(k) = first;
  }
  return s;
}

// The system, its cells and lifted supports, and its coefficient form.
struct cyclic7 {
  standard_integer_vectors::link_to_vector mix, perm;
  floating_mixed_subdivisions::mixed_subdivision cells;
  arrays_of_floating_vector_lists::array_of_lists lifted;
  standard_complex_laur_systems::laur_sys p;
  standard_complex_laur_sysfun::eval_coeff_laur_sys h;
  standard_complex_vecvecs::vecvec c;
  exponent_vectors::exponent_vectors_array e;
  standard_complex_laur_jacomats::eval_coeff_jaco_mat j;
  standard_complex_laur_jacomats::mult_factors m;
  natural mv = 0;

  cyclic7() {
    standard_random_numbers::set_seed(20261215);
    integer r = 0;
    drivers_for_mixedvol_algorithm::mixed_volume_computation(n, cyclic_supports(), 0.0, r, mix,
                                                             perm, cells, mv);
    lifted = floating_lifting_utilities::lifted_supports(r, cells);
    p = random_coefficient_systems::create_laurent(n, *mix, lifted);
    h = standard_complex_laur_sysfun::create_coeff(p);
    c = standard_complex_vecvecs::vecvec(1, n);
    for (integer i = 1; i <= n; ++i)
      c(i) = std::make_shared<cvector>(standard_complex_laur_functions::coeff(p(i)));
    e = exponent_vectors::create(p);
    j = standard_complex_laur_jacomats::eval_coeff_jaco_mat(1, n, 1, n + 1);
    m = standard_complex_laur_jacomats::mult_factors(1, n, 1, n + 1);
    standard_complex_laur_jacomats::create(p, j, m);
  }
};

cyclic7& data() {
  static cyclic7 d;
  return d;
}

cvector point() {
  cvector x(1, n);
  for (integer i = 1; i <= n; ++i) x(i) = {0.3 + 0.1 * i, -0.2 + 0.05 * i};
  return x;
}

void bm_solve_cyclic7(benchmark::State& state) {
  cyclic7& d = data();
  std::size_t paths = 0;
  for (auto _ : state) {
    standard_complex_solutions::solution_list sols;
    fpc::mixed_solve(d.p, d.lifted, d.h, d.c, d.e, d.j, d.m, *d.mix, d.cells, sols);
    paths = gl::length_of(sols);
    standard_complex_solutions::deep_clear(sols);
  }
  state.counters["paths"] = static_cast<double>(d.mv);
  state.counters["end_points"] = static_cast<double>(paths);
  state.counters["paths_per_second"] =
      benchmark::Counter(static_cast<double>(d.mv), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(bm_solve_cyclic7)->Unit(benchmark::kMillisecond)->Iterations(3);

// t alternates, so every evaluation refreshes.
double next_t(int& k) { return (++k % 2 == 0) ? 0.25 : 0.75; }

void bm_eval_refreshed(benchmark::State& state) {
  cyclic7& d = data();
  fpc::cell_homotopy hom(*d.mix, d.lifted, d.h, d.c, d.e, d.j, d.m, *gl::head_of(d.cells).nor);
  const cvector x = point();
  cvector y(1, n);
  int k = 0;
  for (auto _ : state) {
    hom.eval(y, x, {next_t(k), 0.0});
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(bm_eval_refreshed);

void bm_eval_fixed(benchmark::State& state) {
  cyclic7& d = data();
  const cvector x = point();
  cvector y(1, n);
  for (auto _ : state) {
    standard_complex_laur_sysfun::eval(y, d.h, d.c, x);
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(bm_eval_fixed);

// The cell homotopy of the first cell, a point and a matrix for dH/dx.
struct jacobian_setting {
  cyclic7& d = data();
  fpc::cell_homotopy hom{*d.mix, d.lifted, d.h, d.c, d.e, d.j, d.m, *gl::head_of(d.cells).nor};
  const cvector x = point();
  standard_complex_matrices::matrix a{1, n, 1, n};
  int k = 0;
};

// range(0) evaluations of dH/dx at each t.
void bm_jacobian_refreshed(benchmark::State& state) {
  jacobian_setting b;
  for (auto _ : state) {
    const standard_complex_numbers::complex_number t{next_t(b.k), 0.0};
    for (int64_t i = 0; i < state.range(0); ++i) {
      b.hom.diff_x(b.a, b.x, t);
      benchmark::DoNotOptimize(b.a.data());
    }
  }
}
BENCHMARK(bm_jacobian_refreshed)->Arg(1)->Arg(4);

void bm_jacobian_fixed(benchmark::State& state) {
  cyclic7& d = data();
  const cvector x = point();
  standard_complex_matrices::matrix a(1, n, 1, n);
  for (auto _ : state) {
    for (integer i = 1; i <= n; ++i)
      for (integer l = 1; l <= n; ++l)
        a(i, l) = standard_complex_laur_jacomats::eval(d.j(i, l), *d.m(i, l), *d.c(i), x);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(bm_jacobian_fixed);

// The corrector's pattern at one t: the coefficients refreshed, then
// dH/dx at four points (a corrector makes 3.6 iterations per step on
// katsura). The cell homotopy forms the leaf coefficients m * c once per
// t (bm_jacobian_refreshed/4); the factored route, kept as the baseline,
// forms them as it reads every leaf (a coefficient block bound to the
// factors and the current coefficients).
void bm_jacobian_factored(benchmark::State& state) {
  jacobian_setting b;
  polyhedral_coefficient_homotopies::coefficient_blocks::block factored;
  for (integer i = 1; i <= n; ++i)
    for (integer l = 1; l <= n; ++l)
      factored.append(b.d.j(i, l), *b.d.m(i, l), *b.hom.current()(i));
  for (auto _ : state) {
    b.hom.refresh(next_t(b.k));
    for (int64_t i = 0; i < state.range(0); ++i) {
      factored.eval(b.a, b.x);
      benchmark::DoNotOptimize(b.a.data());
    }
  }
}
BENCHMARK(bm_jacobian_factored)->Arg(1)->Arg(4);

void bm_refresh(benchmark::State& state) {
  cyclic7& d = data();
  fpc::cell_homotopy hom(*d.mix, d.lifted, d.h, d.c, d.e, d.j, d.m, *gl::head_of(d.cells).nor);
  int k = 0;
  for (auto _ : state) {
    hom.refresh(next_t(k));
    benchmark::DoNotOptimize(hom.current()(1)->data());
  }
}
BENCHMARK(bm_refresh);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_report::ratio> ratios = {
      {"H refreshed / H fixed coefficients", "bm_eval_refreshed", "bm_eval_fixed"},
      {"dH/dx refreshed / fixed coefficients", "bm_jacobian_refreshed/1", "bm_jacobian_fixed"},
      {"refresh / H refreshed (share)", "bm_refresh", "bm_eval_refreshed"},
      {"refresh / dH/dx refreshed (share)", "bm_refresh", "bm_jacobian_refreshed/1"},
      {"1 dH/dx at a t: leaves formed once / factored", "bm_jacobian_refreshed/1",
       "bm_jacobian_factored/1"},
      {"4 dH/dx at one t: leaves formed once / factored", "bm_jacobian_refreshed/4",
       "bm_jacobian_factored/4"}};
  return bench_report::run(argc, argv, ratios);
}
