// Nested Horner evaluation of one system in double precision and in
// multiprecision at 2, 4 and 8 words, side by side: each multiprecision run
// reports its time per evaluation as a multiple of the double one
// (x_double, timed in the same program) and the heap allocations of each
// evaluation (allocations/call), counted by a replacement of the global
// operator new. The system is dense and quadratic in 10 unknowns: each of
// its 10 equations has the 66 monomials of degree at most 2 with random
// complex coefficients.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "../tests/common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../tests/common/allocation_counting.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/multprec_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace {

using namespace quellix;
namespace scp = standard_complex_polynomials;
namespace mcp = multprec_complex_polynomials;
using clock_type = std::chrono::steady_clock;

constexpr integer n = 10;

standard_complex_poly_systems::poly_sys dense_quadratic() {
  std::mt19937 gen(20261215);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_poly_systems::poly_sys p(1, n);
  // x(j) x(k) for 1 <= j <= k, x(k) for j = 0 < k, the constant for j = k = 0.
  for (integer i = 1; i <= n; ++i)
    for (integer j = 0; j <= n; ++j)
      for (integer k = j; k <= n; ++k) {
        standard_natural_vectors::vector d(1, n);
        for (integer m = 1; m <= n; ++m) d(m) = (m == j) + (m == k);
        const double re = u(gen);
        scp::add(p(i),
                 scp::term{{re, u(gen)}, std::make_shared<standard_natural_vectors::vector>(d)});
      }
  return p;
}

standard_complex_vectors::vector point() {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_vectors::vector x(1, n);
  for (auto& xi : x) {
    const double re = u(gen);
    xi = {re, u(gen)};
  }
  return x;
}

// Seconds per double evaluation, timed over a quarter of a second.
double double_seconds_per_call() {
  static const double seconds = [] {
    const auto f = standard_complex_poly_sysfun::create(dense_quadratic());
    const auto x = point();
    standard_complex_vectors::vector y(1, n);
    long calls = 0;
    const auto start = clock_type::now();
    std::chrono::duration<double> elapsed{};
    while (elapsed.count() < 0.25) {
      for (int k = 0; k < 1000; ++k) standard_complex_poly_sysfun::eval(y, f, x);
      benchmark::DoNotOptimize(y.data());
      calls += 1000;
      elapsed = clock_type::now() - start;
    }
    return elapsed.count() / static_cast<double>(calls);
  }();
  return seconds;
}

void report(benchmark::State& state, std::size_t allocations, double seconds) {
  const auto calls = static_cast<double>(state.iterations());
  state.counters["allocations/call"] = static_cast<double>(allocations) / calls;
  state.counters["x_double"] = seconds / calls / double_seconds_per_call();
}

void BM_double(benchmark::State& state) {
  const auto f = standard_complex_poly_sysfun::create(dense_quadratic());
  const auto x = point();
  standard_complex_vectors::vector y(1, n);
  standard_complex_poly_sysfun::eval(y, f, x);
  const quellix_test::counting_scope allocations;
  const auto start = clock_type::now();
  for (auto _ : state) {
    standard_complex_poly_sysfun::eval(y, f, x);
    benchmark::DoNotOptimize(y.data());
  }
  const std::chrono::duration<double> elapsed = clock_type::now() - start;
  report(state, allocations.count(), elapsed.count());
}
BENCHMARK(BM_double)->Name("dense_quadratic_10/double");

// The same system with its coefficients and point brought to the given
// number of words.
void BM_multprec(benchmark::State& state) {
  const auto size = static_cast<natural>(state.range(0)) - 1;
  const auto p = dense_quadratic();
  multprec_complex_poly_systems::poly_sys mp(1, n);
  for (integer i = 1; i <= n; ++i)
    scp::walk_terms(p(i), [&](const scp::term& t) {
      mcp::term mt{multprec_complex_number_tools::create(t.cf), t.dg};
      multprec_complex_number_tools::set_size(mt.cf, size);
      mcp::add(mp(i), mt);
    });
  const auto f = multprec_complex_poly_sysfun::create(mp);
  multprec_complex_vectors::vector x = multprec_complex_vector_tools::create(point());
  multprec_complex_vector_tools::set_size(x, size);
  multprec_complex_vectors::vector y(1, n);
  multprec_complex_poly_sysfun::eval(y, f, x);
  const quellix_test::counting_scope allocations;
  const auto start = clock_type::now();
  for (auto _ : state) {
    multprec_complex_poly_sysfun::eval(y, f, x);
    benchmark::DoNotOptimize(y.data());
  }
  const std::chrono::duration<double> elapsed = clock_type::now() - start;
  report(state, allocations.count(), elapsed.count());
}
BENCHMARK(BM_multprec)->Name("dense_quadratic_10/multprec_words")->Arg(2)->Arg(4)->Arg(8);

}  // namespace
