// The coefficients of a polyhedral homotopy at t, per call, on a random
// coefficient system of 6 polynomials of 10 terms each: the integer and
// the floating (scaled) powers, beside the baseline of the same products
// with the factors t^power given (the bare multiplication loop).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"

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

}  // namespace
