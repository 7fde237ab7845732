// The BKK bound of a square polynomial system and its solutions by static
// lifting: the count, the solutions against the system, equal supports
// grouped, a system without mixed cells, the report and the given system
// left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../../common/text_capture.hpp"
#include "../cell_test_helpers.hpp"
#include "continuation/continuation_parameters.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polyhedral/continuation/bkk_bound_computations.hpp"
#include "polyhedral/continuation/random_coefficient_systems.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_bkk_bound_computations {

using namespace laurent_test;
using namespace cell_test;
namespace bkk = quellix::bkk_bound_computations;
namespace cp = quellix::continuation_parameters;
using cvector = quellix::standard_complex_vectors::vector;
using quellix::test_support::seeded_random;

// Sums the magnitudes over the whole system, so one small bound on the result limits every
// equation. The call must stay qualified, as this function hides the template of the same name
// that the using directive brings in.
double residual(const poly_sys& p, const cvector& x) {
  return cell_test::residual(p, x, [](const laurent_test::poly& f, const cvector& y) {
    return quellix::standard_complex_poly_functions::eval(f, y);
  });
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Each search resumes one character after the last hit, so overlapping hits count too: "aa"
  // occurs twice in "aaa".
  for (auto k = text.find(what); k != std::string::npos; k = text.find(what, k + 1)) ++n;
  return n;
}

// A system on the supports with random coefficients of modulus one.
poly_sys random_system(const std::vector<std::vector<point>>& sups) {
  auto a = quellix_test::supports_of(sups);
  // The number of supports is also passed as the dimension, which makes the system square; the
  // points therefore need as many coordinates as there are supports.
  poly_sys p = quellix::random_coefficient_systems::create(static_cast<integer>(sups.size()), a);
  quellix::arrays_of_integer_vector_lists::deep_clear(a);
  return p;
}

// Solving may re-tune the global continuation parameters, so they are reset on both sides of each
// test. The random seed is not reset here: each test sets its own before it draws coefficients.
class BkkBound : public ::testing::Test {
 protected:
  void SetUp() override { cp::initialise(); }
  void TearDown() override { cp::initialise(); }
};

// Checks that sols holds count distinct solutions of p.
void expect_solutions(const poly_sys& p, const scs::solution_list& sols, integer count) {
  const auto xs = links(sols);
  // A failed assertion leaves only this helper, not the calling test, so the caller still goes on
  // to release its list.
  ASSERT_EQ(static_cast<integer>(xs.size()), count);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    EXPECT_LT(residual(p, xs[i]->v), 1e-8) << "solution " << i + 1;
    // Each pair is compared once, 6 pairs for 4 solutions. Two paths that ended in the same root
    // would pass the count and the residuals, and fail only here.
    for (std::size_t j = i + 1; j < xs.size(); ++j)
      EXPECT_GT(distance(xs[i]->v, xs[j]->v), 1e-6) << i + 1 << " and " << j + 1;
  }
}

// Two dense quadrics in two unknowns have the mixed volume 2 * 2 = 4, which is also their Bezout
// number, so the count can be fixed in advance.
TEST_F(BkkBound, TwoDenseQuadricsHaveFourSolutions) {
  seeded_random rng(4820);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const poly_sys p = random_system({dense(2, 2), dense(2, 2)});
  // Declared outside the lambda, which fills it by reference, so the list is still at hand for the
  // checks after the output has been captured.
  scs::solution_list sols;
  // The silent forms write nothing on the current output.
  EXPECT_EQ(text_capture::messages([&] {
              EXPECT_EQ(bkk::bkk_by_static_lifting(p), 4);
              sols = bkk::solve_by_static_lifting(p);
            }),
            "");
  expect_solutions(p, sols, 4);
  scs::deep_clear(sols);
}

TEST_F(BkkBound, EqualSupportsAreGroupedAndTheSolutionsAreThoseOfTheSystem) {
  seeded_random rng(4821);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  // Supports A, B, A: the first and the third polynomial share A.
  const std::vector<point> a = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 0, 2}};
  const std::vector<point> b = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const poly_sys p = random_system({a, b, a});
  const integer mv = bkk::bkk_by_static_lifting(p);
  // The bound has no fixed value here, but it must be positive: with zero, an empty list would
  // pass the check of the solutions below.
  EXPECT_GT(mv, 0);
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols = bkk::solve_by_static_lifting(f, p);
  // The mixture counts the polynomials per distinct support: two with A, one with B.
  EXPECT_NE(f.text().find("Type of mixture :  2 1\n"), std::string::npos) << f.text();
  // Lifted in another order (p(1), p(3), p(2)), the polynomials must still
  // be those of p: the solutions solve p.
  expect_solutions(p, sols, mv);
  scs::deep_clear(sols);
}

TEST_F(BkkBound, DistinctSupportsKeepTheirOrder) {
  seeded_random rng(4822);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  std::vector<point> second = dense(2, 2);
  // Without {0, 2} the second support keeps five points: {0, 0}, {0, 1}, {1, 0}, {1, 1} and {2,
  // 0}. It differs from the first, so each type of the mixture holds one polynomial.
  std::erase(second, point{0, 2});
  const poly_sys p = random_system({dense(2, 3), second});
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols = bkk::solve_by_static_lifting(f, p);
  EXPECT_NE(f.text().find("Type of mixture :  1 1\n"), std::string::npos) << f.text();
  // The bound comes from a separate run with its own random lifting. The two can be compared
  // because the mixed volume does not depend on the lifting.
  expect_solutions(p, sols, bkk::bkk_by_static_lifting(p));
  scs::deep_clear(sols);
}

// The support of the first polynomial is the single point {1, 1}. It has no edge to contribute to
// a mixed cell, so the mixed volume is 0; likewise c x y = 0 has no root with both coordinates
// nonzero.
TEST_F(BkkBound, AOneTermPolynomialGivesNoCellAndNoSolution) {
  quellix::standard_random_numbers::set_seed(4823);
  const complex_number c{0.6, 0.8};
  const poly_sys p = system<poly_sys>({{{c, {1, 1}}}, {{c, {2, 0}}, {c, {1, 1}}, {c, {0, 0}}}});
  EXPECT_EQ(bkk::bkk_by_static_lifting(p), 0);
  scs::solution_list silent = bkk::solve_by_static_lifting(p);
  EXPECT_TRUE(sl::is_null(silent));
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols = bkk::solve_by_static_lifting(f, p);
  EXPECT_TRUE(sl::is_null(sols));
  const std::string text = f.text();
  // The solver writes the subdivision in two formats under the same heading, and does so even when
  // there is no cell to list.
  EXPECT_EQ(count_of(text, "THE MIXED SUBDIVISION :\n"), 2u) << text;
  EXPECT_EQ(count_of(text, "THE LIFTED SUPPORTS :\n"), 1u) << text;
  EXPECT_NE(text.find("\n\nPOLYHEDRAL HOMOTOPY CONTINUATION\n"), std::string::npos) << text;
  // The heading of the continuation is written all the same, but no subsystem may follow it.
  EXPECT_EQ(text.find("*** PROCESSING SUBSYSTEM"), std::string::npos) << text;
}

TEST_F(BkkBound, TheReportShowsLiftingSubdivisionsAndEveryCell) {
  seeded_random rng(4824);
  quellix::standard_random_numbers::set_seed(static_cast<integer>(rng.seed % 100000));
  const poly_sys p = random_system({dense(2, 2), dense(2, 1)});
  quellix::text_files::file_type g;
  quellix::text_files::create_string(g);
  EXPECT_EQ(bkk::bkk_by_static_lifting(g, p), 2);
  // A backward search from position 0 can match only at the start, so this tests that the report
  // begins with the heading.
  EXPECT_EQ(g.text().rfind("\nTHE LIFTED SUPPORTS :\n\n", 0), 0u) << g.text();
  EXPECT_EQ(count_of(g.text(), "THE MIXED SUBDIVISION :\n"), 1u) << g.text();
  quellix::text_files::file_type f;
  quellix::text_files::create_string(f);
  scs::solution_list sols = bkk::solve_by_static_lifting(f, p);
  const std::string text = f.text();
  const std::size_t user = text.find("THE MIXED SUBDIVISION :\n\nDimension without lifting : 2\n");
  // Each search starts from the hit before it, so finding all four also proves their order. The
  // dimension directly under the heading, with no blank line between, tells this format from the
  // first.
  const std::size_t machine = text.find("THE MIXED SUBDIVISION :\n2\n", user + 1);
  const std::size_t heading = text.find("\nPOLYHEDRAL HOMOTOPY CONTINUATION\n", machine);
  const std::size_t first = text.find("\n*** PROCESSING SUBSYSTEM 1 ***\n", heading);
  EXPECT_NE(user, std::string::npos) << text;
  EXPECT_NE(machine, std::string::npos) << text;
  EXPECT_NE(heading, std::string::npos) << text;
  EXPECT_NE(first, std::string::npos) << text;
  expect_solutions(p, sols, 2);
  scs::deep_clear(sols);
}

TEST_F(BkkBound, TheGivenSystemIsLeftAlone) {
  quellix::standard_random_numbers::set_seed(4825);
  const poly_sys p = random_system({dense(2, 2), dense(2, 2)});
  // The terms are stored apart from p, since comparing p with itself after the calls would show no
  // change.
  std::vector<terms> before;
  for (integer i = p.first(); i <= p.last(); ++i) before.push_back(terms_of(p(i)));
  scs::solution_list sols = bkk::solve_by_static_lifting(p);
  bkk::bkk_by_static_lifting(p);
  // The index i - 1 relies on the polynomials being numbered from 1.
  for (integer i = p.first(); i <= p.last(); ++i)
    EXPECT_EQ(terms_of(p(i)), before[static_cast<std::size_t>(i - 1)]) << i;
  scs::deep_clear(sols);
}

}  // namespace test_bkk_bound_computations
