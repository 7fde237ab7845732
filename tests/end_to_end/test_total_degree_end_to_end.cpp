// Systems solved from their total-degree start systems: every path tracked
// by list continuation, the end points that reach t = 1 refined by the
// silent root refiner, and the distinct refined roots counted against the
// known number of isolated roots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../polynomials/benchmark_systems.hpp"
#include "continuation/continuation_parameters.hpp"
#include "continuation/list_continuation.hpp"
#include "continuation/process_io.hpp"
#include "continuation/standard_homotopy.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "start_systems/total_degree_start_systems.hpp"

namespace {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_poly_systems::poly_sys;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;
namespace sl = standard_complex_solutions::list_of_solutions;

double taxicab_magnitude(const complex_number& c) { return std::abs(c.re) + std::abs(c.im); }

std::vector<solution> records(const solution_list& l) {
  std::vector<solution> r;
  for (const auto& item : items(l)) r.push_back(*item);
  return r;
}

struct outcome {
  natural paths = 0;            // of the start system
  std::vector<solution> roots;  // refined, not failed, res < 1E-12, pairwise apart
  std::size_t refined = 0;      // refined without failure, before the distinctness test
};

// Tracks every path of the total-degree homotopy from q to p, keeps the end
// points at t = 1 and refines them.
outcome solve(const poly_sys& p, integer seed) {
  continuation_parameters::initialise();
  process_io::initialise();
  standard_random_numbers::set_seed(seed);
  poly_sys q;
  solution_list sols;
  total_degree_start_systems::start_system(p, q, sols);
  outcome result;
  result.paths = static_cast<natural>(sl::length_of(sols));
  standard_homotopy::create(p, q, 2, standard_random_numbers::random1());
  const standard_homotopy::functions h;
  list_continuation::track(h, sols, false, complex_number{1.0, 0.0});
  standard_homotopy::clear();

  // Paths that stop short of the target do not count, whatever their class.
  solution_list at_end, last;
  for (const auto& ls : items(sols)) {
    const solution& s = *ls;
    if (s.t.re == 1.0 && s.t.im == 0.0) standard_complex_solutions::append(at_end, last, s);
  }
  standard_complex_solutions::deep_clear(sols);

  solution_list refined;
  natural numit = 0;
  standard_root_refiners::silent_root_refiner(p, at_end, refined, 1.0E-12, 1.0E-12, 1.0E-8, numit,
                                              5, false);
  const std::vector<solution> good = records(refined);
  result.refined = good.size();
  for (const solution& s : good) {
    if (!(s.res < 1.0E-12)) continue;
    const bool apart =
        std::all_of(result.roots.begin(), result.roots.end(), [&](const solution& r) {
          double d = 0.0;
          for (integer i = s.v.first(); i <= s.v.last(); ++i)
            d = std::max(d, taxicab_magnitude(s.v(i) - r.v(i)));
          return d > 1.0E-6;
        });
    if (apart) result.roots.push_back(s);
  }
  standard_complex_solutions::deep_clear(at_end);
  standard_complex_solutions::deep_clear(refined);
  return result;
}

struct known_system {
  const char* name;
  poly_sys (*make)(int);
  int n;
  natural paths;  // the total degree
  std::size_t roots;
};

class TotalDegreeEndToEnd : public ::testing::TestWithParam<known_system> {};

TEST_P(TotalDegreeEndToEnd, FindsEveryIsolatedRootExactlyOnce) {
  const known_system& k = GetParam();
  const poly_sys p = k.make(k.n);
  const outcome r = solve(p, 1234);
  EXPECT_EQ(r.paths, k.paths);
  EXPECT_EQ(r.roots.size(), k.roots) << r.refined << " end points refined without failure";
  // A root found twice is a path that jumped: every refined end point must
  // be one of the distinct roots only once.
  EXPECT_EQ(r.refined, k.roots);
}

INSTANTIATE_TEST_SUITE_P(
    KnownSystems, TotalDegreeEndToEnd,
    ::testing::Values(known_system{"cyclic5", quellix_test::cyclic, 5, 120, 70},
                      known_system{"katsura6", quellix_test::katsura, 6, 64, 64}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
