// The root refiners with deflation on 1, 3 and 8 threads: a list of
// clusters about the roots of {(x1 - 2)^2 (x1 + 1), x2^2 - x1 - 7} (the
// double roots (2, +-3), the regular roots (-1, +-sqrt(6))), with points at
// infinity, too far to refine and repeated exactly, gives the same refined
// lists, numit, next draw and report as one thread, silent and reporting,
// with the unknowns named in the symbol table (the blocks of the report
// are then made after the refinements) and without. The nearest distances
// of the report's table found at once against the walk over all pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../common/solution_text.hpp"
#include "../common/threads_setting.hpp"
#include "newton/standard_reporting_root_refiners.hpp"
#include "newton/standard_root_refiners.hpp"
#include "numbers/parallel_paths.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace test_standard_root_refiners_threads {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_list;

// The start points: 9 about each root at distances up to 1e-3, each
// third one twice, and the points left alone, in a shuffled order.
solution_list start_points() {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0e-3, 1.0e-3);
  const double roots[][2] = {
      {2.0, 3.0}, {2.0, -3.0}, {-1.0, 2.449489742783178}, {-1.0, -2.449489742783178}};
  std::vector<solution> points;
  for (const auto& r : roots)
    for (int k = 0; k < 9; ++k) {
      solution s(2);
      s.v(1) = complex_number{r[0] + u(gen), u(gen)};
      s.v(2) = complex_number{r[1] + u(gen), u(gen)};
      points.push_back(s);
      if (k % 3 == 0) points.push_back(s);
    }
  for (const double far : {1.0e9, 5.0}) {
    solution s(2);
    s.v(1) = complex_number{far, 0.0};
    s.v(2) = complex_number{1.0, 0.0};
    points.push_back(s);
  }
  std::shuffle(points.begin(), points.end(), gen);
  solution_list first, last;
  for (const solution& s : points) standard_complex_solutions::append(first, last, s);
  return first;
}

std::string refined(const char* threads, bool reporting, bool named) {
  const quellix_test::threads_setting setting(threads);
  symbol_table::clear();
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x1"));
  symbol_table::add(symbol_table::create("x2"));
  const auto p = standard_complex_poly_strings::parse(2, 2, "x1^3 - 3*x1^2 + 4; x2^2 - x1 - 7;");
  if (!named) symbol_table::clear();
  standard_random_numbers::set_seed(11);
  solution_list sols = start_points(), refsols;
  natural numit = 0;
  text_files::file_type report;
  text_files::create_string(report);
  const unsigned k = parallel_paths::threads();
  const double eps = 1.0e-12, tolsing = 1.0e-8;
  namespace srr = standard_root_refiners;
  (reporting ? srr::reporting_root_refiner(k, report, p, sols, refsols, eps, eps, tolsing, numit, 5,
                                           true, false)
             : srr::silent_root_refiner(k, p, sols, refsols, eps, eps, tolsing, numit, 5, true));
  const std::string text = solution_text::written(sols) + solution_text::written(refsols) +
                           std::to_string(numit) + " " +
                           std::to_string(standard_random_numbers::random()) + report.text();
  symbol_table::clear();
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(refsols);
  return text;
}

TEST(RefinersOnThreads, ClustersRefineAndReportAsOnOneThread) {
  for (const bool reporting : {false, true})
    for (const bool named : {false, true}) {
      SCOPED_TRACE(std::string(reporting ? "reporting" : "silent") + (named ? ", named" : ""));
      const std::string one = refined("1", reporting, named);
      // Each cluster of 12 comes out once, with its multiplicity.
      EXPECT_NE(one.find("m : 12"), std::string::npos) << one;
      EXPECT_EQ(one.find("#deflations") != std::string::npos, reporting) << one;
      for (const char* k : {"3", "8"})
        EXPECT_EQ(refined(k, reporting, named), one) << k << " threads";
    }
}

// A list of count points in dim coordinates, random in [-1, 1] and, for
// every third point, a copy of an earlier one moved by step in one part.
solution_list scattered(int count, int dim, double step, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<solution> points;
  for (int k = 0; k < count; ++k) {
    solution s(dim);
    for (integer j = 1; j <= dim; ++j) s.v(j) = complex_number{u(gen), u(gen)};
    if (k % 3 == 2) {
      s = points[gen() % points.size()];
      s.v(1 + static_cast<integer>(gen() % static_cast<unsigned>(dim))).im += step;
    }
    points.push_back(s);
  }
  solution_list first, last;
  for (const solution& s : points) standard_complex_solutions::append(first, last, s);
  return first;
}

TEST(RefinersOnThreads, NearestDistancesAsTheWalkOverAllPairs) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<solution_list> lists = {scattered(300, 3, 1.0e-9, 1), scattered(200, 1, 0.0, 2),
                                      scattered(100, 2, 0.5, 3), scattered(1, 2, 0.0, 4)};
  solution_list odd = scattered(20, 2, 1.0e-3, 5);
  standard_complex_solutions::list_of_solutions::head_of(odd)->v(2).re = nan;  // never nearest
  lists.push_back(odd);
  const quellix_test::threads_setting setting("8");
  for (solution_list& l : lists) {
    std::vector<const solution*> all;
    for (const solution& s : standard_complex_solutions::records(l)) all.push_back(&s);
    std::vector<double> walked;
    for (const solution* x : all) {
      double min = 1.0E16;
      for (const solution* y : all)
        if (y != x) min = std::min(min, standard_condition_tables::distance(x->v, y->v));
      walked.push_back(min);
    }
    for (const unsigned workers : {1u, 8u})
      EXPECT_EQ(standard_root_refiners::detail::nearest_at_once(all, workers), walked) << workers;
    standard_complex_solutions::deep_clear(l);
  }
}

}  // namespace test_standard_root_refiners_threads
