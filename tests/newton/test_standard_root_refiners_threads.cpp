// The root refiners with deflation on 1, 3 and 8 threads: a list of
// clusters about the roots of {(x1 - 2)^2 (x1 + 1), x2^2 - x1 - 7} (the
// double roots (2, +-3), the regular roots (-1, +-sqrt(6))), with points at
// infinity, too far to refine and repeated exactly, gives the same refined
// lists, numit, next draw and report as one thread, silent and reporting,
// with the unknowns named in the symbol table (the blocks of the report
// are then made after the refinements) and without; also with a point
// that cannot be indexed, and with a point or a link that makes the
// refiners raise (the same error, the list left as it was). The nearest distances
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
#include "numbers/errors.hpp"
#include "numbers/parallel_jobs.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"
#include "polynomials/standard_complex_poly_strings.hpp"
#include "solutions/standard_condition_tables.hpp"

namespace test_standard_root_refiners_threads {

using namespace quellix;
using standard_complex_numbers::complex_number;
using standard_complex_solutions::solution;
using standard_complex_solutions::solution_array;
using standard_complex_solutions::solution_list;

// What is put among the start points: nothing, a point not a number (its
// start residual raises), a point of three coordinates (its refinement
// raises) or a null link (the list cannot be copied).
enum class odd_point { none, not_a_number, three_coordinates, null_link };

// The start points: 9 about each root at distances up to 1e-3, each
// third one twice, and the points left alone, in a shuffled order; the odd
// point, if any, at position 20.
solution_list start_points(odd_point odd) {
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
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (k == 19) {
      if (odd == odd_point::null_link)
        standard_complex_solutions::append(first, last,
                                           standard_complex_solutions::link_to_solution{});
      if (odd == odd_point::not_a_number || odd == odd_point::three_coordinates) {
        solution s(odd == odd_point::not_a_number ? 2 : 3);
        s.v(1) = complex_number{std::numeric_limits<double>::quiet_NaN(), 0.0};
        if (odd == odd_point::three_coordinates) {
          s.v(1) = points[k].v(1);
          s.v(2) = points[k].v(2);
        }
        standard_complex_solutions::append(first, last, s);
      }
    }
    standard_complex_solutions::append(first, last, points[k]);
  }
  return first;
}

// The records of the list as written, and "null" for a null link.
std::string written(const solution_list& l) {
  solution_list first, last;
  std::string nulls;
  integer k = 0;
  for (const auto& ls : items(l)) {
    ++k;
    if (ls)
      standard_complex_solutions::append(first, last, ls);
    else
      nulls += "null at " + std::to_string(k) + "\n";
  }
  const std::string text = nulls + solution_text::written(first);
  standard_complex_solutions::shallow_clear(first);
  return text;
}

// "raised ", what f raised and a line end; empty when f raises nothing.
template <class F>
std::string raised_by(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    return std::string("raised ") + e.what() + "\n";
  }
  return "";
}

// Both lists as written, released.
std::string released(solution_list& sols, solution_list& refsols) {
  const std::string text = written(sols) + written(refsols);
  standard_complex_solutions::deep_clear(sols);
  standard_complex_solutions::deep_clear(refsols);
  return text;
}

// The system, its unknowns x1 and x2 named in the symbol table.
standard_complex_poly_systems::poly_sys the_system() {
  symbol_table::clear();
  symbol_table::init(2);
  symbol_table::add(symbol_table::create("x1"));
  symbol_table::add(symbol_table::create("x2"));
  return standard_complex_poly_strings::parse(2, 2, "x1^3 - 3*x1^2 + 4; x2^2 - x1 - 7;");
}

std::string refined(const char* threads, bool reporting, bool named, odd_point odd) {
  const quellix_test::threads_setting setting(threads);
  const auto p = the_system();
  if (!named) symbol_table::clear();
  standard_random_numbers::set_seed(11);
  solution_list sols = start_points(odd), refsols;
  natural numit = 0;
  text_files::file_type report;
  text_files::create_string(report);
  const unsigned k = parallel_jobs::threads();
  const double eps = 1.0e-12, tolsing = 1.0e-8;
  namespace srr = standard_root_refiners;
  const std::string raised = raised_by([&] {
    reporting ? srr::reporting_root_refiner(k, report, p, sols, refsols, eps, eps, tolsing, numit,
                                            5, true, false)
              : srr::silent_root_refiner(k, p, sols, refsols, eps, eps, tolsing, numit, 5, true);
  });
  const std::string text = raised + released(sols, refsols) + std::to_string(numit) + " " +
                           std::to_string(standard_random_numbers::random()) + report.text();
  symbol_table::clear();
  return text;
}

TEST(RefinersOnThreads, ClustersRefineAndReportAsOnOneThread) {
  // What the refiners raise (nothing: empty) and what the list then holds.
  const struct {
    odd_point odd;
    const char* raised;
    const char* holds;
  } table[] = {
      {odd_point::none, "", "m : 12"},
      {odd_point::not_a_number, "raised number is not finite", "m : 0"},
      {odd_point::three_coordinates, "raised value vector and system have different ranges",
       "m : 0"},
      {odd_point::null_link, "raised null link to a solution", "null at 20"},
  };
  for (const auto& c : table)
    for (const bool reporting : {false, true})
      for (const bool named : {false, true}) {
        SCOPED_TRACE(std::string(c.raised) + (reporting ? ", reporting" : ", silent") +
                     (named ? ", named" : ""));
        const std::string one = refined("1", reporting, named, c.odd);
        EXPECT_EQ(one.rfind(c.raised, 0), 0u) << one;
        // Each cluster of 12 comes out once, with its multiplicity; the
        // list is left as it was when the refiners raise.
        EXPECT_NE(one.find(c.holds), std::string::npos) << one;
        if (c.raised[0] == '\0') {
          EXPECT_EQ(one.find("#deflations") != std::string::npos, reporting) << one;
        }
        for (const char* k : {"3", "8"})
          EXPECT_EQ(refined(k, reporting, named, c.odd), one) << k << " threads";
      }
}

// What the refinement of solution 20 does besides Newton's method: nothing,
// move it too far away for an index (the classification goes on in order
// from it), move it to infinity (its comparison with a later solution
// raises) or raise.
enum class twentieth { refined, moved_away, moved_to_infinity, raising };

// The walk of the refiners over the clusters, with Newton's method and the
// classification of the refiners with deflation: in order without an index
// (workers 0), or at once on workers with the classification after the
// refinements, at once or in order. The lists, numit and what was raised.
std::string walked(unsigned workers, bool at_once, twentieth what) {
  const auto p = the_system();
  symbol_table::clear();
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto jm = standard_complex_jaco_matrices::create(p);
  const auto jf = standard_complex_jaco_matrices::create(jm);
  namespace srr = standard_root_refiners;
  const srr::settings s{1.0e-12, 1.0e-12, 1.0e-8, 5};
  srr::detail::system_values values{f};
  srr::detail::system_jacobian jacobian{jf};
  const auto refine_one = [&](srr::newton_workspace& w, solution& ls, natural& count,
                              integer index) {
    srr::detail::silent_report report;
    const bool fail = srr::detail::newton(report, values, jacobian, w, ls, s, count);
    if (index == 20 && what == twentieth::moved_away) ls.v(1).re = 0x1p1023;
    if (index == 20 && what == twentieth::moved_to_infinity)
      ls.v(1).re = std::numeric_limits<double>::infinity();
    if (index == 20 && what == twentieth::raising) throw data_error("the twentieth");
    return fail;
  };
  const auto classify_one = [&](solution_array& sa, integer i,
                                const standard_list_refinement::point_refined& r,
                                const standard_multiple_solutions::near_solutions* near) {
    srr::detail::classify_deflated(sa, i, r.infinite, r.fail, s.epsxa, s.tolsing, near);
  };
  solution_list sols = start_points(odd_point::none), refsols;
  natural numit = 0;
  const std::string raised = raised_by([&] {
    namespace slr = standard_list_refinement;
    if (workers == 0) {
      integer index = 0;
      slr::list_refinement l{sols, &refsols, numit};
      slr::refine_list<srr::newton_workspace>(
          l, values,
          [&](srr::newton_workspace& w, solution& ls, natural& count) {
            return refine_one(w, ls, count, ++index);
          },
          classify_one);
    } else {
      slr::list_refinement l{sols, &refsols, numit, workers, slr::late_classes{s.epsxa, at_once}};
      slr::refine_list_at_once<srr::newton_workspace>(
          l, values,
          [&](srr::newton_workspace& w, solution& ls, natural& count, slr::point_job& job) {
            return refine_one(w, ls, count, job.index);
          },
          classify_one);
    }
  });
  return raised + released(sols, refsols) + std::to_string(numit);
}

TEST(RefinersOnThreads, ClassifiedAfterTheRefinementsAsByTheWalk) {
  // What the walk raises (nothing: empty) and what its list then holds.
  const struct {
    twentieth what;
    const char* raised;
    const char* holds;
  } table[] = {
      {twentieth::refined, "", "m : 12"},
      {twentieth::moved_away, "", " x1 :  8.98846567431158E+307"},
      {twentieth::moved_to_infinity, "raised number is not finite", "m : 0"},
      {twentieth::raising, "raised the twentieth", "m : 0"},
  };
  for (const auto& c : table) {
    const std::string reference = walked(0, false, c.what);
    EXPECT_EQ(reference.rfind(c.raised, 0), 0u) << reference;
    EXPECT_NE(reference.find(c.holds), std::string::npos) << reference;
    for (const unsigned workers : {1u, 3u, 8u})
      for (const bool at_once : {false, true})
        EXPECT_EQ(walked(workers, at_once, c.what), reference)
            << static_cast<int>(c.what) << " on " << workers << (at_once ? ", at once" : "");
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
