// The coefficients of a polyhedral homotopy at t, per call, on a random
// coefficient system of 6 polynomials of 10 terms each: the integer and
// the floating (scaled) powers, beside the baseline of the same products
// with the factors t^power given (the bare multiplication loop).
// Then the blocks that a cell homotopy evaluates, on 11 dense quadrics in
// 11 unknowns (the size of katsura-10): the values and the Jacobian matrix
// with leaves that point at their coefficients, beside the same forms with
// leaves that name a vector and a term (the route before them).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_laur_systems.hpp"
#include "ratio_report.hpp"

namespace {

namespace pch = quellix::polyhedral_coefficient_homotopies;
using quellix::integer;

constexpr integer polys = 6, terms = 10;

struct system_data {
  pch::cvecvec c{1, polys}, r{1, polys};
  pch::ivecvec m{1, polys};
  pch::fvecvec fm;
  system_data() {
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_int_distribution<integer> p(0, 12);
    for (integer i = 1; i <= polys; ++i) {
      c(i) = std::make_shared<pch::cvector>(1, terms);
      r(i) = std::make_shared<pch::cvector>(1, terms);
      m(i) = std::make_shared<pch::ivector>(1, terms);
      for (integer j = 1; j <= terms; ++j) {
        (*c(i))(j) = {u(rng), u(rng)};
        (*m(i))(j) = j == 1 ? 0 : p(rng);
      }
    }
    fm = pch::scale(m);
  }
};

const system_data& data() {
  static const system_data d;
  return d;
}

void bm_eval_integer(benchmark::State& state) {
  system_data d = data();
  double t = 0.3;
  for (auto _ : state) {
    pch::eval(d.c, t, d.m, d.r);
    benchmark::DoNotOptimize(d.r(1)->data());
  }
}
BENCHMARK(bm_eval_integer);

void bm_eval_floating(benchmark::State& state) {
  system_data d = data();
  double t = 0.3;
  for (auto _ : state) {
    pch::eval(d.c, t, d.fm, d.r);
    benchmark::DoNotOptimize(d.r(1)->data());
  }
}
BENCHMARK(bm_eval_floating);

// The baseline: r(j) = c(j) * t^m(j) with the factors t^m(j) made once.
void bm_baseline_products(benchmark::State& state) {
  system_data d = data();
  pch::fvecvec factor(1, polys);
  for (integer i = 1; i <= polys; ++i) {
    factor(i) = std::make_shared<pch::fvector>(1, terms);
    for (integer j = 1; j <= terms; ++j) (*factor(i))(j) = std::pow(0.3, (*d.fm(i))(j));
  }
  for (auto _ : state) {
    for (integer i = 1; i <= polys; ++i)
      for (integer j = 1; j <= terms; ++j)
        (*d.r(i))(j) = (*d.c(i))(j)*quellix::standard_complex_numbers::create((*factor(i))(j));
    benchmark::DoNotOptimize(d.r(1)->data());
  }
}
BENCHMARK(bm_baseline_products);

// Dense quadrics: every monomial of degree at most 2 in dim unknowns, with
// random coefficients, their coefficient forms, Jacobian and factors.
constexpr integer dim = 11;

struct quadrics {
  quellix::standard_complex_laur_systems::laur_sys q{1, dim};
  quellix::standard_complex_laur_sysfun::eval_coeff_laur_sys h;
  pch::cvecvec c{1, dim}, d{1, dim};
  quellix::standard_complex_laur_jacomats::eval_coeff_jaco_mat j{1, dim, 1, dim + 1};
  quellix::standard_complex_laur_jacomats::mult_factors m{1, dim, 1, dim + 1};
  pch::cvector x{1, dim}, y{1, dim};
  quellix::standard_complex_matrices::matrix a{1, dim, 1, dim};
  quadrics() {
    std::mt19937 rng(2027);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (integer i = 1; i <= dim; ++i) {
      for (integer k = 0; k <= dim; ++k)
        for (integer l = k; l <= dim; ++l) {
          quellix::standard_complex_laurentials::term t;
          t.cf = {u(rng), u(rng)};
          t.dg = std::make_shared<quellix::standard_integer_vectors::vector>(1, dim);
          for (integer v = 1; v <= dim; ++v) (*t.dg)(v) = (v == k) + (v == l);
          quellix::generic_polynomials::add(q(i), t);
        }
      x(i) = {u(rng), u(rng)};
    }
    h = quellix::standard_complex_laur_sysfun::create_coeff(q);
    for (integer i = 1; i <= dim; ++i) {
      c(i) = std::make_shared<pch::cvector>(quellix::standard_complex_laur_functions::coeff(q(i)));
      d(i) = std::make_shared<pch::cvector>(*c(i));
    }
    quellix::standard_complex_laur_jacomats::create(q, j, m);
  }
};

quadrics& system() {
  static quadrics s;
  return s;
}

// H of the quadrics by a block of either kind of leaves.
template <class Block>
void values(benchmark::State& state) {
  quadrics& s = system();
  Block b;
  for (integer i = 1; i <= dim; ++i) b.append(s.h(i), *s.c(i));
  for (auto _ : state) {
    b.eval(s.y, s.x);
    benchmark::DoNotOptimize(s.y.data());
  }
}
void bm_values_in_place(benchmark::State& state) { values<pch::coefficient_form_block>(state); }
BENCHMARK(bm_values_in_place);
void bm_values_named(benchmark::State& state) { values<pch::coefficient_blocks::block>(state); }
BENCHMARK(bm_values_named);

void bm_jacobian_in_place(benchmark::State& state) {
  quadrics& s = system();
  pch::coefficient_blocks b(s.h, s.c, s.d, s.j, s.m);
  b.form_jacobian();
  for (auto _ : state) {
    b.jacobian.eval(s.a, s.x);
    benchmark::DoNotOptimize(s.a.data());
  }
}
BENCHMARK(bm_jacobian_in_place);

// The leaves of entry (i, k) naming its vector of products m(i, k) * c(i).
void bm_jacobian_named(benchmark::State& state) {
  quadrics& s = system();
  std::vector<std::unique_ptr<pch::cvector>> products;
  pch::coefficient_blocks::block b;
  for (integer i = 1; i <= dim; ++i)
    for (integer k = 1; k <= dim; ++k) {
      auto p = std::make_unique<pch::cvector>(s.c(i)->first(), s.c(i)->last());
      for (integer l = p->first(); l <= p->last(); ++l) (*p)(l) = (*s.m(i, k))(l) * (*s.c(i))(l);
      b.append(s.j(i, k), *p);
      products.push_back(std::move(p));
    }
  for (auto _ : state) {
    b.eval(s.a, s.x);
    benchmark::DoNotOptimize(s.a.data());
  }
}
BENCHMARK(bm_jacobian_named);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_report::ratio> ratios = {
      {"floating powers / products with the factors given", "bm_eval_floating",
       "bm_baseline_products"},
      {"H: leaves in place / leaves that name vector and term", "bm_values_in_place",
       "bm_values_named"},
      {"dH/dx: leaves in place / leaves that name vector and term", "bm_jacobian_in_place",
       "bm_jacobian_named"}};
  return bench_report::run(argc, argv, ratios);
}
