// The multiprecision continuation of a solution list (path following and
// the end game of every path, silent) on the 4 paths from x^2 - 1 = y^2 - 1
// = 0 to two dense quadrics in 2 unknowns, at 4 and 16 words, beside the
// double-precision list continuation of the same paths: the report gives
// the ratios 16 words / 4 words and 4 words / double, and the allocations
// per path (the numbers' own words; the vectors and the matrix of the steps
// are the workspace's, made once per call).
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/common/allocation_counting.cpp"  // NOLINT(bugprone-suspicious-include)
#include "../tests/common/allocation_counting.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/multprec_homotopy.hpp"
#include "continuation/multprec_incfix_continuation.hpp"
#include "continuation/standard_homotopy.hpp"
#include "numbers/multprec_complex_number_tools.hpp"
#include "polynomials/standard_to_multprec_convertors.hpp"
#include "ratio_report.hpp"

namespace {

using namespace quellix;
namespace scp = standard_complex_polynomials;

constexpr integer n = 2;

scp::poly monomial(standard_complex_numbers::complex_number cf, natural ex, natural ey) {
  auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
  (*d)(1) = ex;
  (*d)(2) = ey;
  scp::poly p;
  scp::add(p, scp::term{cf, d});
  return p;
}

struct problem {
  standard_complex_poly_systems::poly_sys target{1, n}, start{1, n};
  standard_complex_numbers::complex_number gamma{0.6, -0.8};
  problem() {
    std::mt19937 gen(20261215);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (integer i = 1; i <= n; ++i) {
      for (natural ex = 0; ex <= 2; ++ex)
        for (natural ey = 0; ex + ey <= 2; ++ey) {
          const double re = u(gen);
          scp::add(target(i), monomial({re, u(gen)}, ex, ey));
        }
      scp::add(start(i), monomial({1.0, 0.0}, i == 1 ? 2 : 0, i == 2 ? 2 : 0));
      scp::add(start(i), monomial({-1.0, 0.0}, 0, 0));
    }
  }
};

const problem& the_problem() {
  static const problem p;
  return p;
}

// The 4 start solutions (+-1, +-1) at t = 0 in the given number type.
template <class N, class Make>
void starts(generic_solutions::solution_list<N>& first, Make make) {
  generic_solutions::solution_list<N> last;
  for (double a : {1.0, -1.0})
    for (double b : {1.0, -1.0}) {
      generic_solutions::solution<N> s(n);
      s.t = make(0.0);
      s.m = 1;
      s.v(1) = make(a);
      s.v(2) = make(b);
      generic_solutions::operations::append(first, last, s);
    }
}

void report(benchmark::State& state, std::size_t allocations) {
  state.counters["allocations/path"] =
      static_cast<double>(allocations) / static_cast<double>(4 * state.iterations());
}

void BM_double(benchmark::State& state) {
  continuation_parameters::initialise();
  const problem& pr = the_problem();
  standard_homotopy::create(pr.target, pr.start, 2, pr.gamma);
  standard_homotopy::functions h;
  const quellix_test::counting_scope allocations;
  for (auto _ : state) {
    standard_complex_solutions::solution_list sols;
    starts(sols, [](double x) { return standard_complex_numbers::complex_number{x, 0.0}; });
    list_continuation::track(h, sols, false, {1.0, 0.0});
    benchmark::DoNotOptimize(sols);
  }
  report(state, allocations.count());
  standard_homotopy::clear();
}
BENCHMARK(BM_double)->Name("list_of_4_paths/double");

// The same homotopy with its coefficients, gamma, the start solutions and
// the target brought to the given number of words.
void BM_multprec(benchmark::State& state) {
  continuation_parameters::initialise();
  const problem& pr = the_problem();
  const auto size = static_cast<natural>(state.range(0)) - 1;
  const auto make = [size](double x) {
    auto c =
        multprec_complex_number_tools::create(standard_complex_numbers::complex_number{x, 0.0});
    multprec_complex_number_tools::set_size(c, size);
    return c;
  };
  auto p = standard_to_multprec_convertors::convert(pr.target);
  auto q = standard_to_multprec_convertors::convert(pr.start);
  standard_to_multprec_convertors::set_size(p, size);
  standard_to_multprec_convertors::set_size(q, size);
  auto gamma = multprec_complex_number_tools::create(pr.gamma);
  multprec_complex_number_tools::set_size(gamma, size);
  multprec_homotopy::create(p, q, 2, gamma);
  multprec_homotopy::functions h;
  const auto target = make(1.0);
  const quellix_test::counting_scope allocations;
  for (auto _ : state) {
    multprec_complex_solutions::solution_list sols;
    starts(sols, make);
    multprec_incfix_continuation::track(h, sols, false, target);
    benchmark::DoNotOptimize(sols);
  }
  report(state, allocations.count());
  multprec_homotopy::clear();
}
BENCHMARK(BM_multprec)->Name("list_of_4_paths/multprec_words")->Arg(4)->Arg(16);

}  // namespace

int main(int argc, char** argv) {
  const std::vector<bench_report::ratio> ratios = {
      {"16 words / 4 words", "list_of_4_paths/multprec_words/16",
       "list_of_4_paths/multprec_words/4"},
      {"4 words / double", "list_of_4_paths/multprec_words/4", "list_of_4_paths/double"},
  };
  return bench_report::run(argc, argv, ratios);
}
