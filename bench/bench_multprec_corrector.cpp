// One corrector step (one Newton iteration of the path corrector: H, dH/dx,
// LU, solve, H again) on a homotopy of 5 quadrics in 5 unknowns at t = 0.4,
// in double precision and in multiprecision at 4 and 16 words, side by
// side: the report gives the ratios 16 words / 4 words and 4 words /
// double. The workspace (vectors, matrix, pivots) is made once, as per
// path; every step starts from the same point, assigned into the record's
// storage, so only the numbers' own words are allocated (allocations/step).
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../tests/common/allocation_counting.hpp"
#include "continuation/multprec_correctors.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/path_reports.hpp"
#include "continuation/standard_correctors.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "ratio_report.hpp"
#include "vectors/multprec_complex_vector_tools.hpp"

namespace {

using namespace quellix;
namespace scp = standard_complex_polynomials;

constexpr integer n = 5;

// Every monomial of degree at most 2 with a random complex coefficient.
standard_complex_poly_systems::poly_sys dense_quadrics(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  standard_complex_poly_systems::poly_sys p(1, n);
  for (integer i = 1; i <= n; ++i)
    for (integer j = 0; j <= n; ++j)
      for (integer k = j; k <= n; ++k) {
        auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
        for (integer m = 1; m <= n; ++m) (*d)(m) = (m == j) + (m == k);
        const double re = u(gen);
        scp::add(p(i), scp::term{{re, u(gen)}, d});
      }
  return p;
}

struct problem {
  standard_complex_poly_systems::poly_sys target, start;
  standard_complex_numbers::complex_number gamma{0.6, -0.8}, t{0.4, 0.0};
  standard_complex_vectors::vector x{1, n};
  standard_continuation_data::corr_pars c;
  problem() {
    std::mt19937 gen(20261215);
    target = dense_quadrics(gen);
    start = dense_quadrics(gen);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (auto& e : x) {
      const double re = u(gen);
      e = {re, u(gen)};
    }
    c.rel_correction_tol = c.abs_correction_tol = c.rel_residual_tol = c.abs_residual_tol = 1e-300;
    c.max_iterations = 1;
    c.max_total_iterations = 1;
  }
};

const problem& the_problem() {
  static const problem p;
  return p;
}

void report(benchmark::State& state, std::size_t allocations) {
  state.counters["allocations/step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_double(benchmark::State& state) {
  const problem& pr = the_problem();
  standard_homotopy::create(pr.target, pr.start, 1, pr.gamma);
  standard_continuation_data::solu_info s;
  s.solution = std::make_shared<standard_complex_solutions::solution>(n);
  s.solution->t = pr.t;
  path_workspace::workspace w(n);
  const standard_homotopy::functions h;
  const quellix_test::counting_scope allocations;
  for (auto _ : state) {
    s.solution->v = pr.x;
    standard_correctors::correct(h, path_reports::silent{}, w, s, pr.c, false,
                                 standard_correctors::stage::path);
    benchmark::DoNotOptimize(s.solution->v.data());
  }
  report(state, allocations.count());
  standard_homotopy::clear();
}
BENCHMARK(BM_double)->Name("corrector_step_5/double");

// The same homotopy with its coefficients, gamma, t and point brought to
// the given number of words.
void BM_multprec(benchmark::State& state) {
  const problem& pr = the_problem();
  const auto size = static_cast<natural>(state.range(0)) - 1;
  auto p = standard_to_multprec_convertors::convert(pr.target);
  auto q = standard_to_multprec_convertors::convert(pr.start);
  standard_to_multprec_convertors::set_size(p, size);
  standard_to_multprec_convertors::set_size(q, size);
  auto gamma = multprec_complex_number_tools::create(pr.gamma);
  multprec_complex_number_tools::set_size(gamma, size);
  multprec_homotopy::create(p, q, 1, gamma);
  auto x = multprec_complex_vector_tools::create(pr.x);
  multprec_complex_vector_tools::set_size(x, size);
  multprec_continuation_data::solu_info s;
  s.solution = std::make_shared<multprec_complex_solutions::solution>(n);
  s.solution->t = multprec_complex_number_tools::create(pr.t);
  multprec_complex_number_tools::set_size(s.solution->t, size);
  const auto c = multprec_continuation_data::convert(pr.c);
  multprec_correctors::workspace w(n);
  const multprec_homotopy::functions h;
  const quellix_test::counting_scope allocations;
  for (auto _ : state) {
    s.solution->v = x;
    multprec_correctors::correct(h, multprec_correctors::silent{}, w, s, c, false,
                                 multprec_correctors::stage::path);
    benchmark::DoNotOptimize(s.solution->v.data());
  }
  report(state, allocations.count());
  multprec_homotopy::clear();
}
BENCHMARK(BM_multprec)->Name("corrector_step_5/multprec_words")->Arg(4)->Arg(16);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_report::ratio> ratios = {
      {"16 words / 4 words", "corrector_step_5/multprec_words/16",
       "corrector_step_5/multprec_words/4"},
      {"4 words / double", "corrector_step_5/multprec_words/4", "corrector_step_5/double"},
  };
  return bench_report::run(argc, argv, ratios);
}
