// The continuation stage of static lifting: the solutions of the cells
// appended after those given, the system cut down to the lifted supports by
// the integer continuation, the report with and without the per-cell
// reports, and the solutions of six binomials whose exponent matrix has
// determinant 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../cell_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "../static_lifting_test_helpers.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_cells.hpp"
#include "polyhedral/mixedvol/drivers_for_static_lifting_continuation.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_drivers_for_static_lifting_continuation {

using namespace quellix_test;
using static_lifting_test::golden;
using static_lifting_test::report;
using static_lifting_test::written;
namespace dsl = quellix::drivers_for_static_lifting;
namespace gl = quellix::generic_lists;
namespace scs = quellix::standard_complex_solutions;
using array_of_lists = quellix::arrays_of_integer_vector_lists::array_of_lists;
using complex_number = quellix::standard_complex_numbers::complex_number;
using cvector = quellix::standard_complex_vectors::vector;
using laurent_test::mono;
using laurent_test::terms;
using laurent_test::terms_of;
using quellix::test_support::seeded_random;

// A random coefficient of modulus 1: the angle is drawn over a full turn, so no coefficient is
// near zero. Each call takes one draw from the generator, so the order of the calls together with
// the seed fixes the systems.
complex_number on_circle(seeded_random& rng) {
  const double a = rng.uniform(0.0, 6.283185307179586);
  return {std::cos(a), std::sin(a)};
}

// One overload for each kind of polynomial, so that residual below can be written once for both
// kinds of system.
complex_number value(const laurent_test::poly& f, const cvector& x) {
  return quellix::standard_complex_poly_functions::eval(f, x);
}
complex_number value(const laurent_test::laur& f, const cvector& x) {
  return quellix::standard_complex_laur_functions::eval(f, x);
}
template <class System>
double residual(const System& q, const cvector& x) {
  // The generic lambda leaves the choice of the value overload to the type of the polynomial it is
  // handed.
  return cell_test::residual(q, x, [](const auto& f, const cvector& y) { return value(f, y); });
}

// The cells of the lifted supports by integer pruning, without report.
dsl::integer_subdivision cells_of(integer n, const ivector& mix, const array_of_lists& lifted) {
  // The cells leave through this captured variable, because written hands back the text of the
  // output, which is dropped here.
  dsl::integer_subdivision cells;
  written(
      [&](auto& f) { cells = dsl::integer_create_mixed_cells(f, n, mix, false, {}, lifted, {}); });
  return cells;
}

// A triangle and a square lifted to a subdivision of mixed volume 2.
array_of_lists triangle_and_square() {
  // The last coordinate of each point is its lifting: {1, 0, 3} is the exponent of x at height 3.
  // The mixed volume is the area of the sum less both areas, 3.5 - 0.5 - 1 = 2.
  return supports_of(
      {{{0, 0, 0}, {1, 0, 3}, {0, 1, 1}}, {{0, 0, 2}, {1, 0, 0}, {0, 1, 5}, {1, 1, 1}}});
}

// On the triangle and the square, the first polynomial with one more term,
// x*y, outside its lifted support.
std::vector<terms> system_terms(seeded_random& rng) {
  // Both polynomials get the four exponents of the unit square. The second needs them all; in the
  // first, (1, 1) is the one that the lifted triangle lacks.
  terms q1, q2;
  // The exponent (1, 1) must stay last: the first test gets its expected polynomial by cutting off
  // the last term.
  for (const laurent_test::exps& e :
       std::vector<laurent_test::exps>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
    q1.push_back({on_circle(rng), e});
    q2.push_back({on_circle(rng), e});
  }
  return {q1, q2};
}

// An empty fixture that only carries the system type, so each typed test runs on polynomial and on
// Laurent systems.
template <class System>
class IntegerContinuation : public ::testing::Test {};
using system_kinds = ::testing::Types<laurent_test::poly_sys, laurent_test::laur_sys>;
TYPED_TEST_SUITE(IntegerContinuation, system_kinds);

TYPED_TEST(IntegerContinuation, DropsTheTermsOutsideTheLiftedSupports) {
  seeded_random rng(1661);
  const std::vector<terms> ts = system_terms(rng);
  // Not const, because the integer continuation replaces q by the system restricted to the lifted
  // supports.
  TypeParam q = laurent_test::system<TypeParam>(ts);
  array_of_lists lifted = triangle_and_square();
  dsl::integer_subdivision cells = cells_of(2, vec({1, 1}), lifted);
  // The point (5, 6) stands for a solution the caller already had. It need not satisfy q, and its
  // residual is not checked.
  scs::solution_list sols = cell_test::solutions({{{5.0, 0.0}, {6.0, 0.0}}}, {1}, {1.0, 0.0});
  // Keeps hold of the first record itself, so the later comparison shows that the same record is
  // still in front, not merely one with equal values.
  const auto given = gl::head_of(sols);
  const std::string out = report([&](auto& f) {
    sols = dsl::integer_polyhedral_homotopy_continuation(f, false, 2, vec({1, 1}), q, sols, lifted,
                                                         cells);
  });
  // With the flag false there are no per-cell reports, just the heading and one timing block,
  // whose time is masked since it differs from run to run.
  EXPECT_EQ(out,
            "\nPOLYHEDRAL HOMOTOPY CONTINUATION :\n\nTIMING INFORMATION for Polyhedral "
            "Continuation\nThe elapsed time in seconds was <masked>\n");
  // Four terms become three: 1, x and y stay with their coefficients. The second polynomial below
  // keeps all four, since the square contains each of its exponents.
  terms kept(ts[0].begin(), ts[0].end() - 1);  // without x*y
  EXPECT_EQ(terms_of(q(1)), terms_of(laurent_test::make<typename TypeParam::value_type>(kept)));
  EXPECT_EQ(terms_of(q(2)), terms_of(laurent_test::make<typename TypeParam::value_type>(ts[1])));
  const auto found = cell_test::links(sols);
  ASSERT_EQ(found.size(), 3u) << "the given solution and the mixed volume 2";
  EXPECT_EQ(found[0], given) << "the solutions given stay first";
  // Starts at 1 to skip the given point (5, 6). The residuals are taken on q as replaced, without
  // x*y in the first polynomial.
  for (std::size_t k = 1; k < found.size(); ++k) {
    EXPECT_LT(residual(q, found[k]->v), 1.0E-8) << "solution " << k;
    // An exact comparison: each path must end with its continuation parameter at 1.0, not just
    // close to it.
    EXPECT_EQ(found[k]->t.re, 1.0);
  }
  // Two small residuals alone would also pass if both paths ended at the same root, so the roots
  // must lie apart.
  EXPECT_GT(cell_test::distance(found[1]->v, found[2]->v), 1.0E-6);
  // The clearing comes last, since found still refers to the records of this list.
  scs::deep_clear(sols);
  quellix::integer_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_integer_vector_lists::deep_clear(lifted);
}

TYPED_TEST(IntegerContinuation, EmptySubdivisionLeavesTheSolutions) {
  seeded_random rng(1662);
  const std::vector<terms> ts = system_terms(rng);
  TypeParam q = laurent_test::system<TypeParam>(ts);
  array_of_lists lifted = triangle_and_square();
  scs::solution_list sols = cell_test::solutions({{{5.0, 0.0}, {6.0, 0.0}}});
  // A second handle on the same list, not a second list; it serves for the comparison below, and
  // the list is cleared once, through sols.
  const scs::solution_list given = sols;
  const auto record = gl::head_of(sols);
  const std::string out = report([&](auto& f) {
    // An empty subdivision together with the report flag set: there is no cell to report on or to
    // solve.
    sols =
        dsl::integer_polyhedral_homotopy_continuation(f, true, 2, vec({1, 1}), q, sols, lifted, {});
  });
  EXPECT_EQ(out, golden("integer_polyhedral_continuation_empty.expected"));
  // The handle, the length and the head record are all compared, so neither a rebuilt list nor an
  // appended solution would pass.
  EXPECT_EQ(sols, given);
  EXPECT_EQ(gl::length_of(sols), 1);
  EXPECT_EQ(gl::head_of(sols), record);
  // The cut to the lifted supports does not depend on the cells: the first polynomial still goes
  // from four terms to three.
  EXPECT_EQ(terms_of(q(1)).size(), 3u) << "q is replaced all the same";
  scs::deep_clear(sols);
  quellix::arrays_of_integer_vector_lists::deep_clear(lifted);
}

TEST(IntegerPolyhedralContinuation, ReportOfEveryCellBetweenHeadingAndTimes) {
  seeded_random rng(1663);
  laurent_test::laur_sys q = laurent_test::system<laurent_test::laur_sys>(system_terms(rng));
  array_of_lists lifted = triangle_and_square();
  dsl::integer_subdivision cells = cells_of(2, vec({1, 1}), lifted);
  // Starts empty, so the length 2 checked below counts just the solutions from the cells.
  scs::solution_list sols;
  const std::string out = report([&](auto& f) {
    sols = dsl::integer_polyhedral_homotopy_continuation(f, true, 2, vec({1, 1}), q, sols, lifted,
                                                         cells);
  });
  const std::size_t heading = out.find("POLYHEDRAL HOMOTOPY CONTINUATION :\n");
  const std::size_t first = out.find("*** PROCESSING SUBSYSTEM 1 ***");
  const std::size_t second = out.find("*** PROCESSING SUBSYSTEM 2 ***");
  const std::size_t times = out.find("TIMING INFORMATION for Polyhedral Continuation\n");
  // Position 1, not 0, because the report opens with an empty line.
  EXPECT_EQ(heading, 1u);
  EXPECT_LT(heading, first);
  // A missing marker gives npos, the largest position, so this also fails when the first subsystem
  // is not reported.
  EXPECT_LT(first, second);
  EXPECT_LT(second, times);
  EXPECT_EQ(out.find("TIMING INFORMATION for Polyhedral Continuation\n", times + 1),
            std::string::npos);
  EXPECT_EQ(gl::length_of(sols), 2);
  scs::deep_clear(sols);
  quellix::integer_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_integer_vector_lists::deep_clear(lifted);
}

TEST(IntegerPolyhedralContinuation, SixBinomialsOfDeterminantSevenHaveSevenSolutions) {
  // Each row c gives a binomial a + b*x^c. Such a system has as many solutions with nonzero
  // components as the absolute value of the determinant of its exponents, here 7.
  const std::vector<point> rows{{1, 8, 4, 0, 9, 2}, {4, 1, 1, 5, 5, 2}, {0, 3, 9, 7, 6, 8},
                                {3, 0, 2, 1, 0, 0}, {3, 9, 6, 7, 0, 4}, {3, 3, 3, 9, 4, 5}};
  seeded_random rng(1664);
  std::vector<terms> ts;
  std::vector<std::vector<point>> sups;
  integer height = 1;
  for (const point& c : rows) {
    // The constant term comes first, then the monomial with the row as its exponents.
    ts.push_back({{on_circle(rng), {0, 0, 0, 0, 0, 0}}, {on_circle(rng), {c.begin(), c.end()}}});
    point lifted_c = c;
    // The heights run from 1 to 6 while the constants stay at 0; the first row becomes {1, 8, 4,
    // 0, 9, 2, 1}.
    lifted_c.push_back(height++);
    sups.push_back({{0, 0, 0, 0, 0, 0, 0}, lifted_c});
  }
  laurent_test::poly_sys q = laurent_test::system<laurent_test::poly_sys>(ts);
  array_of_lists lifted = supports_of(sups);
  // Six different supports, each used once.
  const ivector mix = vec({1, 1, 1, 1, 1, 1});
  dsl::integer_subdivision cells = cells_of(6, mix, lifted);
  // Every support has just two points, so the only choice of one edge per support is the whole of
  // each: a single cell of volume 7. The test stops here if that fails, since the rest builds on
  // this cell.
  ASSERT_EQ(gl::length_of(cells), 1);
  scs::solution_list sols;
  report([&](auto& f) {
    sols = dsl::integer_polyhedral_homotopy_continuation(f, false, 6, mix, q, sols, lifted, cells);
  });
  const auto found = cell_test::links(sols);
  // The list started empty, so one cell alone must deliver all seven solutions.
  ASSERT_EQ(found.size(), 7u);
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_LT(residual(q, found[k]->v), 1.0E-8) << "solution " << k;
    // Compares each pair once, 7*6/2 = 21 in all, as seven good residuals could still hide a
    // repeated root.
    for (std::size_t j = 0; j < k; ++j)
      EXPECT_GT(cell_test::distance(found[k]->v, found[j]->v), 1.0E-6) << k << " and " << j;
  }
  scs::deep_clear(sols);
  quellix::integer_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_integer_vector_lists::deep_clear(lifted);
}

// ---------------------------------------------------------------------------
// The floating continuation.

using floating_array = quellix::arrays_of_floating_vector_lists::array_of_lists;

// The triangle and the square lifted in doubles, with their cells.
floating_array floating_triangle_and_square() {
  // The supports are numbered from 1, in the order of the polynomials.
  floating_array a(1, 2);
  a(1) = laurent_test::flist_of({{0, 0, 0.0}, {1, 0, 0.7}, {0, 1, 0.3}});
  // The lower hull has two mixed cells of volume 1. The normal (-0.7, -0.1, 1) picks (0,0), (1,0)
  // at height 0 and (1,0), (1,1) at -0.6; the normal (0.6, -0.3, 1) picks (0,0), (0,1) at 0 and
  // (0,0), (1,1) at 0.5.
  a(2) = laurent_test::flist_of({{0, 0, 0.5}, {1, 0, 0.1}, {0, 1, 0.9}, {1, 1, 0.2}});
  return a;
}

// Unlike cells_of, this is fixed to two unknowns and two different supports.
dsl::floating_subdivision floating_cells_of(const floating_array& lifted) {
  dsl::floating_subdivision cells;
  written([&](auto& f) {
    cells = dsl::floating_create_mixed_cells(f, 2, vec({1, 1}), {}, nullptr, lifted, {});
  });
  return cells;
}

template <class System>
class FloatingContinuation : public ::testing::Test {};
TYPED_TEST_SUITE(FloatingContinuation, system_kinds);

TYPED_TEST(FloatingContinuation, KeepsEveryTermOfTheSystem) {
  seeded_random rng(1665);
  const std::vector<terms> ts = system_terms(rng);
  // Const here, in contrast to the integer tests: the floating continuation works on q without
  // replacing it.
  const TypeParam q = laurent_test::system<TypeParam>(ts);
  floating_array lifted = floating_triangle_and_square();
  dsl::floating_subdivision cells = floating_cells_of(lifted);
  scs::solution_list sols = cell_test::solutions({{{5.0, 0.0}, {6.0, 0.0}}}, {1}, {1.0, 0.0});
  const auto given = gl::head_of(sols);
  const std::string out = report([&](auto& f) {
    sols = dsl::floating_polyhedral_homotopy_continuation(f, false, 2, vec({1, 1}), q, sols, lifted,
                                                          cells);
  });
  // The timing title says Homotopy Continuation, where the integer version says only Continuation.
  EXPECT_EQ(out,
            "\nPOLYHEDRAL HOMOTOPY CONTINUATION :\n\nTIMING INFORMATION for Polyhedral "
            "Homotopy Continuation\nThe elapsed time in seconds was <masked>\n");
  // The term x*y of the first polynomial must still be there, although the lifted triangle has no
  // point for it.
  for (integer i = 1; i <= 2; ++i)
    EXPECT_EQ(terms_of(q(i)),
              terms_of(laurent_test::make<typename TypeParam::value_type>(ts[std::size_t(i - 1)])));
  const auto found = cell_test::links(sols);
  // With x*y kept, both polynomials live on the unit square, whose mixed volume with itself is 4 -
  // 1 - 1 = 2, so the two paths still match the number of roots.
  ASSERT_EQ(found.size(), 3u) << "the given solution and the mixed volume 2";
  EXPECT_EQ(found[0], given);
  for (std::size_t k = 1; k < found.size(); ++k)
    EXPECT_LT(residual(q, found[k]->v), 1.0E-8) << "solution " << k << " of all the terms";
  EXPECT_GT(cell_test::distance(found[1]->v, found[2]->v), 1.0E-6);
  scs::deep_clear(sols);
  quellix::floating_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

TYPED_TEST(FloatingContinuation, EmptySubdivisionLeavesTheSolutions) {
  seeded_random rng(1666);
  const TypeParam q = laurent_test::system<TypeParam>(system_terms(rng));
  floating_array lifted = floating_triangle_and_square();
  scs::solution_list sols = cell_test::solutions({{{5.0, 0.0}, {6.0, 0.0}}});
  // Shares the list with sols, so the comparison below tells whether the very same list came back.
  const scs::solution_list given = sols;
  const std::string out = report([&](auto& f) {
    sols = dsl::floating_polyhedral_homotopy_continuation(f, true, 2, vec({1, 1}), q, sols, lifted,
                                                          {});
  });
  EXPECT_EQ(out, golden("floating_polyhedral_continuation_empty.expected"));
  EXPECT_EQ(sols, given);
  EXPECT_EQ(gl::length_of(sols), 1);
  scs::deep_clear(sols);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

TEST(FloatingPolyhedralContinuation, ReportOfEveryCellBetweenHeadingAndTimes) {
  seeded_random rng(1667);
  const laurent_test::laur_sys q = laurent_test::system<laurent_test::laur_sys>(system_terms(rng));
  floating_array lifted = floating_triangle_and_square();
  dsl::floating_subdivision cells = floating_cells_of(lifted);
  scs::solution_list sols;
  const std::string out = report([&](auto& f) {
    sols = dsl::floating_polyhedral_homotopy_continuation(f, true, 2, vec({1, 1}), q, sols, lifted,
                                                          cells);
  });
  const std::size_t heading = out.find("POLYHEDRAL HOMOTOPY CONTINUATION :\n");
  const std::size_t first = out.find("*** PROCESSING SUBSYSTEM 1 ***");
  const std::size_t times = out.find("TIMING INFORMATION for Polyhedral Homotopy Continuation\n");
  EXPECT_EQ(heading, 1u);
  EXPECT_LT(heading, first);
  EXPECT_LT(first, times);
  // The order check above would hold for a missing timing heading too, because npos exceeds every
  // position, so its presence is checked separately.
  EXPECT_NE(times, std::string::npos);
  EXPECT_EQ(gl::length_of(sols), 2);
  scs::deep_clear(sols);
  quellix::floating_mixed_subdivisions::deep_clear(cells);
  quellix::arrays_of_floating_vector_lists::deep_clear(lifted);
}

}  // namespace test_drivers_for_static_lifting_continuation
