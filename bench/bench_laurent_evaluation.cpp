// Evaluating Laurent systems and their Jacobian matrices through the nested
// forms and through the coefficient-parametric forms with a coefficient
// vector given at each call, as the polyhedral homotopies do at every step;
// beside them the coefficient-parametric forms of an ordinary polynomial
// system. Every form evaluated here writes into the caller's storage.
//
// The systems are random and sparse: 12 equations in 12 unknowns, 8 terms
// per equation, exponents in -2..2 (0..2 for the polynomial system).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"

namespace {

using namespace quellix;
using complex_number = standard_complex_numbers::complex_number;
using vec = standard_complex_vectors::vector;
using mat = standard_complex_matrices::matrix;
using vecvec = standard_complex_vecvecs::vecvec;

constexpr integer n = 12;
constexpr int terms = 8;

complex_number random_number(std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double re = u(g);
  return {re, u(g)};
}

// Entry k of equation i's coefficient vector, as the forms number terms.
template <class Sys, class Coeff>
vecvec coefficients(const Sys& p, Coeff coeff) {
  vecvec v(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) v(i) = std::make_shared<vec>(coeff(p(i)));
  return v;
}

template <class Vector, class Poly, class Term>
void fill(Poly& p, std::mt19937& g, int low) {
  // Three unknowns of every term get a power in low..2, the others none.
  std::uniform_int_distribution<int> e(low, 2), j(1, n);
  for (int k = 0; k < terms; ++k) {
    Vector d(1, n);
    for (int r = 0; r < 3; ++r) d(j(g)) = e(g);
    add(p, Term{random_number(g), std::make_shared<Vector>(std::move(d))});
  }
}

struct laurent_case {
  standard_complex_laur_systems::laur_sys p{1, n};
  vec x{1, n};
  vecvec c;
  explicit laurent_case(unsigned seed) {
    std::mt19937 g(seed);
    for (integer i = 1; i <= n; ++i)
      fill<standard_integer_vectors::vector, standard_complex_laurentials::poly,
           standard_complex_laurentials::term>(p(i), g, -2);
    for (integer j = 1; j <= n; ++j) x(j) = {0.75 + 0.1 * j / n, 0.3};
    c = coefficients(p, [](const auto& q) { return standard_complex_laur_functions::coeff(q); });
  }
};

struct poly_case {
  standard_complex_poly_systems::poly_sys p{1, n};
  vec x{1, n};
  vecvec c;
  explicit poly_case(unsigned seed) {
    std::mt19937 g(seed);
    for (integer i = 1; i <= n; ++i)
      fill<standard_natural_vectors::vector, standard_complex_polynomials::poly,
           standard_complex_polynomials::term>(p(i), g, 0);
    for (integer j = 1; j <= n; ++j) x(j) = {0.75 + 0.1 * j / n, 0.3};
    c = coefficients(p, [](const auto& q) { return standard_complex_poly_functions::coeff(q); });
  }
};

void BM_LaurentSystemNested(benchmark::State& state) {
  namespace lsf = standard_complex_laur_sysfun;
  const laurent_case s(7);
  const lsf::eval_laur_sys f = lsf::create(s.p);
  vec y(1, n);
  for (auto _ : state) {
    lsf::eval(y, f, s.x);
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_LaurentSystemNested);

void BM_LaurentSystemCoefficientParametric(benchmark::State& state) {
  namespace lsf = standard_complex_laur_sysfun;
  const laurent_case s(7);
  const lsf::eval_coeff_laur_sys f = lsf::create_coeff(s.p);
  vec y(1, n);
  for (auto _ : state) {
    lsf::eval(y, f, s.c, s.x);
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_LaurentSystemCoefficientParametric);

void BM_LaurentJacobianNested(benchmark::State& state) {
  namespace ljm = standard_complex_laur_jacomats;
  const laurent_case s(7);
  const ljm::eval_jaco_mat j = ljm::create(ljm::create(s.p));
  mat a(1, n, 1, n);
  for (auto _ : state) {
    ljm::eval(a, j, s.x);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_LaurentJacobianNested);

void BM_LaurentJacobianCoefficientParametric(benchmark::State& state) {
  namespace ljm = standard_complex_laur_jacomats;
  const laurent_case s(7);
  ljm::eval_coeff_jaco_mat j(1, n, 1, n);
  ljm::mult_factors m(1, n, 1, n);
  ljm::create(s.p, j, m);
  mat a(1, n, 1, n);
  for (auto _ : state) {
    ljm::eval(a, j, m, s.c, s.x);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_LaurentJacobianCoefficientParametric);

// The entries one by one, as a caller that fills its own matrix does.
void BM_LaurentJacobianEntries(benchmark::State& state) {
  namespace ljm = standard_complex_laur_jacomats;
  const laurent_case s(7);
  ljm::eval_coeff_jaco_mat j(1, n, 1, n);
  ljm::mult_factors m(1, n, 1, n);
  ljm::create(s.p, j, m);
  for (auto _ : state) {
    complex_number sum{0, 0};
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= n; ++k) {
        const complex_number v = ljm::eval(j(i, k), *m(i, k), *s.c(i), s.x);
        sum.re += v.re;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LaurentJacobianEntries);

void BM_PolySystemCoefficientParametric(benchmark::State& state) {
  namespace ssf = standard_complex_poly_sysfun;
  const poly_case s(11);
  const ssf::eval_coeff_poly_sys f = ssf::create_coeff(s.p);
  vec y(1, n);
  for (auto _ : state) {
    ssf::eval(y, f, s.c, s.x);
    benchmark::DoNotOptimize(y.data());
  }
}
BENCHMARK(BM_PolySystemCoefficientParametric);

void BM_PolyJacobianCoefficientParametric(benchmark::State& state) {
  namespace jm = standard_complex_jaco_matrices;
  const poly_case s(11);
  jm::eval_coeff_jaco_mat j(1, n, 1, n);
  jm::mult_factors m(1, n, 1, n);
  jm::create(s.p, j, m);
  mat a(1, n, 1, n);
  for (auto _ : state) {
    jm::eval(a, j, m, s.c, s.x);
    benchmark::DoNotOptimize(a.data());
  }
}
BENCHMARK(BM_PolyJacobianCoefficientParametric);

}  // namespace
