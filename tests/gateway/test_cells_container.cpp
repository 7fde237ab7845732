// The cells container: its state before anything is stored, a
// configuration built point by point and cell by cell and read back as
// counts and labels, the appends after a configuration stored whole and
// after clear, and the solving of a random coefficient system cell by cell
// and path by path.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cells_test_helpers.hpp"
#include "gateway/cells_container.hpp"
#include "numbers/errors.hpp"
#include "polynomials/generic_polynomial_arithmetic.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "vectors/generic_lists.hpp"

namespace {

using namespace quellix;
using namespace cells_test;
namespace cc = cells_container;
namespace gl = generic_lists;
using fvector = standard_floating_vectors::vector;
using array_of_lists = arrays_of_floating_vector_lists::array_of_lists;

// The helpers are static and work on the one container that all calls of cells_container share. A
// test that reads a cell or a residual must first have stored it, or the system, there.
class CellsContainer : public CellsGateway {
 protected:
  // Two lifted supports of three points each in two unknowns, stored point
  // by point under the mixture (1, 1).
  static void store_supports() {
    // The mixture has to come first: without it append_to_support refuses the point and reports a
    // failure.
    cc::initialize(std::make_shared<standard_integer_vectors::vector>(ints({1, 1})));
    // The last coordinate is the lifting value, so (0, 1, 1) is the exponent vector (0, 1) lifted
    // to 1. The order of the appends fixes the labels 1, 2 and 3.
    for (const auto& x : {point({0, 0, 0}), point({1, 0, 0}), point({0, 1, 1})})
      ASSERT_FALSE(cc::append_to_support(1, x));
    for (const auto& x : {point({0, 0, 0}), point({2, 0, 1}), point({0, 1, 0})})
      ASSERT_FALSE(cc::append_to_support(2, x));
  }
  // Holds a cell as plain vectors, which the tests can compare with literal lists in one
  // expression.
  struct cell_text {
    std::vector<int> counts, labels;
    fvector normal;
  };
  // Labels come back in one flat list, cut up by the counts. The checks are EXPECT and not ASSERT
  // because an ASSERT needs a function that returns void.
  static cell_text read_cell(integer k) {
    bool fail = true;
    standard_integer_vectors::vector counts, labels;
    standard_floating_vectors::link_to_vector normal;
    cc::retrieve_mixed_cell(k, fail, counts, labels, normal);
    EXPECT_FALSE(fail);
    EXPECT_NE(normal, nullptr);
    // A missing normal becomes an empty vector, so the failed check above is reported without a
    // null link being followed.
    return {values(counts), values(labels), normal ? *normal : fvector()};
  }
  static natural points_of(integer s) { return gl::length_of((*cc::lifted_supports())(s)); }
  // The largest |q(i)(x)| of the random coefficient system at x.
  static double residual(const standard_complex_solutions::solution& s) {
    const auto q = cc::retrieve_random_coefficient_system();
    double r = 0.0;
    for (integer i = q->first(); i <= q->last(); ++i)
      r = std::max(
          r, standard_complex_numbers::absval(standard_complex_poly_functions::eval((*q)(i), s.v)));
    return r;
  }
};

TEST_F(CellsContainer, NothingIsStoredAtFirst) {
  EXPECT_EQ(cc::length(), 0);
  EXPECT_EQ(cc::dimension(), 0);
  EXPECT_EQ(cc::type_of_mixture(), nullptr);
  EXPECT_EQ(cc::lifted_supports(), nullptr);
  EXPECT_EQ(cc::retrieve_random_coefficient_system(), nullptr);
  cc::mixed_cell c;
  // The flag starts as false, the opposite of the expected answer, so a call that leaves it alone
  // is noticed.
  bool fail = false;
  cc::retrieve(1, c, fail);
  EXPECT_TRUE(fail);
  EXPECT_TRUE(cc::append_to_support(1, point({0, 0, 0})));
  // A refused append must not create the supports as a side effect.
  EXPECT_EQ(cc::lifted_supports(), nullptr);
  EXPECT_THROW(cc::generate_random_coefficient_system(), constraint_error);
  EXPECT_THROW(cc::create_polyhedral_homotopy(), constraint_error);
}

TEST_F(CellsContainer, AppendToSupportChecksTheMixtureAndMakesTheSupports) {
  // The mixture (2, 1) has two distinct supports, so the valid indices are 1 and 2. Index 3 is
  // refused although the occurrences add up to three.
  cc::initialize(std::make_shared<standard_integer_vectors::vector>(ints({2, 1})));
  EXPECT_TRUE(cc::append_to_support(3, point({1, 0, 0})));
  EXPECT_TRUE(cc::append_to_support(0, point({1, 0, 0})));
  EXPECT_EQ(cc::lifted_supports(), nullptr);
  fvector x = point({1, 2, 0.5});
  EXPECT_FALSE(cc::append_to_support(2, x));
  x(1) = 9.0;  // the container keeps a copy
  const auto lifsup = cc::lifted_supports();
  ASSERT_NE(lifsup, nullptr);
  EXPECT_EQ(lifsup->first(), 1);
  EXPECT_EQ(lifsup->last(), 2);
  // The first accepted append makes the lists of both supports, and the one that received no point
  // stays empty.
  EXPECT_TRUE(gl::is_null((*lifsup)(1)));
  ASSERT_EQ(points_of(2), 1);
  EXPECT_TRUE(standard_floating_vectors::equal(*gl::head_of((*lifsup)(2)), point({1, 2, 0.5})));
}

TEST_F(CellsContainer, CellsFromLabelsGiveTheirLabelsBack) {
  store_supports();
  // The counts (2, 2) cut the labels into {1, 3} for the first support and {2, 3} for the second.
  // The inner products of the normal with the last two points are 2 and -1; the container stores
  // the cell without comparing them.
  cc::append_mixed_cell(ints({2, 2}), ints({1, 3, 2, 3}), point({0.5, -1, 1}));
  // Labels of 1 or less select the first point.
  cc::append_mixed_cell(ints({2, 1}), ints({0, 2, -4}), point({1, 1, 1}));
  EXPECT_EQ(cc::length(), 2);
  EXPECT_EQ(cc::dimension(), 3);

  const cell_text first = read_cell(1);
  EXPECT_EQ(first.counts, (std::vector<int>{2, 2}));
  EXPECT_EQ(first.labels, (std::vector<int>{1, 3, 2, 3}));
  EXPECT_TRUE(standard_floating_vectors::equal(first.normal, point({0.5, -1, 1})));
  const cell_text second = read_cell(2);
  EXPECT_EQ(second.counts, (std::vector<int>{2, 1}));
  // The labels 0 and -4 come back as 1, because labels are found again from the points of the cell
  // and not kept as they were given.
  EXPECT_EQ(second.labels, (std::vector<int>{1, 2, 1}));

  // The cell holds the lifted support's own point records.
  cc::mixed_cell c;
  bool fail = true;
  cc::retrieve(1, c, fail);
  ASSERT_FALSE(fail);
  // Comparing the addresses shows that the cell shares the point with the support instead of
  // holding an equal copy.
  EXPECT_EQ(gl::head_of((*c.pts)(1)).get(), gl::head_of((*cc::lifted_supports())(1)).get());
  cc::retrieve(3, c, fail);
  EXPECT_TRUE(fail);
}

TEST_F(CellsContainer, LabelsOfForeignAndRepeatedPoints) {
  cc::initialize(std::make_shared<standard_integer_vectors::vector>(ints({1, 1})));
  for (const auto& x : {point({0, 0, 0}), point({1, 0, 2}), point({0, 0, 0})})
    ASSERT_FALSE(cc::append_to_support(1, x));
  ASSERT_FALSE(cc::append_to_support(2, point({0, 1, 0})));
  // Point 3 equals point 1: its label is the position of the first.
  cc::append_mixed_cell(ints({2, 1}), ints({3, 2, 1}), point({0, 0, 1}));
  // The cell was given {3, 2} and {1}. Searching the first support for the point (0, 0, 0) stops
  // at position 1, so the 3 is lost.
  EXPECT_EQ(read_cell(1).labels, (std::vector<int>{1, 2, 1}));
  // A point that no lifted support holds gets the label 0.
  cc::mixed_cell foreign;
  foreign.nor = std::make_shared<fvector>(point({0, 0, 1}));
  foreign.pts = std::make_shared<array_of_lists>(1, 2);
  // These follow the end of each list while it is being built, so that append can add behind the
  // last point.
  lists_of_floating_vectors::list last1, last2;
  lists_of_floating_vectors::append((*foreign.pts)(1), last1, point({7, 7, 7}));
  lists_of_floating_vectors::append((*foreign.pts)(2), last2, point({0, 1, 0}));
  cc::append(foreign);
  EXPECT_EQ(read_cell(2).labels, (std::vector<int>{0, 1}));
}

// The first call asks for point 4 of a support with three points; the second has counts that add
// up to 4 but gives three labels. Both must throw before anything is stored, so the length stays 0
// and the next valid cell is the first.
TEST_F(CellsContainer, AnImpossibleLabelStoresNoCell) {
  store_supports();
  EXPECT_THROW(cc::append_mixed_cell(ints({1, 1}), ints({1, 4}), point({0, 0, 1})),
               constraint_error);
  EXPECT_THROW(cc::append_mixed_cell(ints({2, 2}), ints({1, 2, 3}), point({0, 0, 1})),
               constraint_error);
  EXPECT_EQ(cc::length(), 0);
  cc::append_mixed_cell(ints({1, 1}), ints({1, 3}), point({0, 0, 1}));
  EXPECT_EQ(cc::length(), 1);
}

TEST_F(CellsContainer, ClearKeepsTheMixtureAndStartsNewSupports) {
  store_supports();
  cc::append_mixed_cell(ints({2, 2}), ints({1, 2, 1, 3}), point({0, 0, 1}));
  // The link is kept to compare it after the clear: the very same mixture has to survive, not an
  // equal one.
  const auto mix = cc::type_of_mixture();
  cc::clear();
  EXPECT_EQ(cc::length(), 0);
  EXPECT_EQ(cc::lifted_supports(), nullptr);
  EXPECT_EQ(cc::type_of_mixture(), mix);
  // No new initialize is needed, as the mixture is still there. Starting with support 2 checks
  // that the lists for both supports are made anew.
  ASSERT_FALSE(cc::append_to_support(2, point({0, 1, 0})));
  EXPECT_EQ(cc::lifted_supports()->first(), 1);
  EXPECT_EQ(cc::lifted_supports()->last(), 2);
  EXPECT_EQ(points_of(1), 0);
  EXPECT_EQ(points_of(2), 1);
  ASSERT_FALSE(cc::append_to_support(1, point({1, 0, 0})));
  cc::append_mixed_cell(ints({1, 1}), ints({1, 1}), point({0, 0, 1}));
  EXPECT_EQ(cc::length(), 1);
  // Labels now refer to the new supports: label 1 of the first is (1, 0, 0), which was point 2
  // before the clear.
  EXPECT_EQ(read_cell(1).labels, (std::vector<int>{1, 1}));
}

// Appending needs the last node of each list, which the container has to find itself for lists it
// did not build. If it did not, the added points would be lost or would displace those already
// there.
TEST_F(CellsContainer, AppendsExtendAConfigurationStoredWhole) {
  // The lists handed over have ends that no append has seen.
  auto lifsup = std::make_shared<array_of_lists>(1, 2);
  lists_of_floating_vectors::list l1, l2;
  lists_of_floating_vectors::append((*lifsup)(1), l1, point({0, 0, 0}));
  lists_of_floating_vectors::append((*lifsup)(1), l1, point({1, 0, 0}));
  lists_of_floating_vectors::append((*lifsup)(2), l2, point({0, 1, 0}));
  cc::initialize(std::make_shared<standard_integer_vectors::vector>(ints({1, 1})), lifsup,
                 cc::mixed_subdivision());
  // Giving up the caller's link leaves the supports to the container's own share of them.
  lifsup.reset();
  cc::append_mixed_cell(ints({1, 1}), ints({2, 1}), point({0, 0, 1}));
  ASSERT_FALSE(cc::append_to_support(1, point({3, 3, 3})));
  ASSERT_FALSE(cc::append_to_support(2, point({4, 4, 4})));
  // The counts go from 2 to 3 and from 1 to 2, so the points handed over are kept and the new ones
  // follow them.
  EXPECT_EQ(points_of(1), 3);
  EXPECT_EQ(points_of(2), 2);
  // The labels 3 and 2 select the two points just appended, which shows that they can be reached
  // by position.
  cc::append_mixed_cell(ints({1, 1}), ints({3, 2}), point({1, 1, 1}));
  EXPECT_EQ(cc::length(), 2);
  EXPECT_EQ(read_cell(1).labels, (std::vector<int>{2, 1}));
  EXPECT_EQ(read_cell(2).labels, (std::vector<int>{3, 2}));
  // A new configuration replaces the old; a link handed out stays valid.
  const auto old = cc::retrieve();
  cc::initialize(cc::mixed_subdivision());
  EXPECT_EQ(cc::length(), 0);
  // The old list still has its two cells because the shared link keeps it alive after the
  // container has let go of it.
  EXPECT_EQ(gl::length_of(*old), 2);
}

TEST_F(CellsContainer, TheDimensionSizesTheRandomSystem) {
  store_supports();
  // The supports alone do not give the dimension; it comes from the stored cells and is 0 until
  // the first one is appended.
  EXPECT_THROW(cc::generate_random_coefficient_system(), constraint_error);
  cc::append_mixed_cell(ints({2, 2}), ints({1, 2, 1, 3}), point({0, 0, 1}));
  ASSERT_EQ(cc::dimension(), 3);
  cc::generate_random_coefficient_system();
  const auto q = cc::retrieve_random_coefficient_system();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->first(), 1);
  EXPECT_EQ(q->last(), 2);
  for (integer i = 1; i <= 2; ++i) {
    // Each of the three points of a support gives one term. The dimension 3 counts the lifting
    // coordinate, so the polynomials have 3 - 1 = 2 unknowns.
    EXPECT_EQ(generic_polynomials::number_of_terms((*q)(i)), 3) << i;
    EXPECT_EQ(generic_polynomials::number_of_unknowns((*q)(i)), 2) << i;
  }
  // The value form is a copy of its own.
  standard_complex_poly_systems::poly_sys copy;
  cc::retrieve_random_coefficient_system(copy);
  EXPECT_EQ(copy.first(), 1);
  EXPECT_EQ(copy.last(), 2);
  for (integer i = 1; i <= 2; ++i) {
    EXPECT_TRUE(generic_polynomials::equal(copy(i), (*q)(i))) << i;
    // Equal polynomials at different addresses: changing the copy leaves the stored system as it
    // is.
    EXPECT_NE(&copy(i), &(*q)(i));
  }
}

TEST_F(CellsContainer, AStartSystemWithoutARandomSystemIsReported) {
  store_supports();
  cc::append_mixed_cell(ints({1, 1}), ints({1, 1}), point({0, 0, 1}));
  // The exception leaves the assignment undone, so m still has its 7 at the end.
  natural m = 7;
  const std::string said = text_capture::messages(
      [&] { EXPECT_THROW(m = cc::solve_start_system(1), constraint_error); });
  EXPECT_EQ(said.rfind("Exception raised for mixed cell with supports :\n", 0), 0u) << said;
  // The heading for the supported subsystem is absent, unlike in the failure before the homotopy
  // further down, where a random system exists.
  EXPECT_EQ(said.find("supported subsystem"), std::string::npos);
  EXPECT_EQ(m, 7);
}

// The coefficient system is given directly, so no cells are needed to make the homotopy. Solving
// then counts 0 solutions, while reading or tracking throws: there is no cell 1 whose list could
// be looked up.
TEST_F(CellsContainer, AHomotopyOverNoCells) {
  store_system(2, {"x^2 + y - 3;", "x - y + 1;"});
  cc::initialize_random_coefficient_system(*systems_container::retrieve());
  EXPECT_NO_THROW(cc::create_polyhedral_homotopy());
  EXPECT_EQ(cc::solve_start_system(1), 0);
  EXPECT_THROW(cc::retrieve_start_solution(1, 1), constraint_error);
  EXPECT_THROW(cc::retrieve_target_solution(1, 1), constraint_error);
  EXPECT_THROW(cc::track_solution_path(1, 1, false), constraint_error);
}

// The calls depend on their order: the mixed volume supplies the cells, the random system takes
// its size from them, the homotopy makes the lists per cell, the start solutions fill these, and
// tracking moves one of them to a target solution.
TEST_F(CellsContainer, SolvesCellByCellAndPathByPath) {
  store_system(2, {"x^2*y + 3*x - 2*y + 1;", "x*y^2 - x + 5*y - 3;"});
  const int mv = mixed_volume();
  ASSERT_GT(mv, 0);
  cc::generate_random_coefficient_system();
  // Before the homotopy there are no per-cell lists to store into.
  const std::string said =
      text_capture::messages([] { EXPECT_THROW(cc::solve_start_system(1), constraint_error); });
  // Both headings appear, as the exception passes through the handler for the subsystem and then
  // through the one for the cell.
  EXPECT_NE(said.find("Exception raised for supported subsystem :\n"), std::string::npos);
  EXPECT_NE(said.find("Exception raised for mixed cell with supports :\n"), std::string::npos);

  cc::create_polyhedral_homotopy();
  const natural cells = cc::length();
  // The indices just outside 1 to the number of cells give a count of 0 and no exception.
  EXPECT_EQ(cc::solve_start_system(0), 0);
  EXPECT_EQ(cc::solve_start_system(static_cast<integer>(cells) + 1), 0);
  // The lists exist from here on but are empty, so reading gives null where it threw for a
  // homotopy without cells.
  for (integer k = 1; k <= static_cast<integer>(cells); ++k)
    EXPECT_EQ(cc::retrieve_start_solution(k, 1), nullptr) << k;

  const natural m = cc::solve_start_system(1);
  ASSERT_GE(m, 1);
  const auto start = cc::retrieve_start_solution(1, 1);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(cc::retrieve_target_solution(1, 1), nullptr);
  // Tracking the same path twice adds a second end point to the list of the cell; it does not
  // replace the first.
  cc::track_solution_path(1, 1, false);
  cc::track_solution_path(1, 1, false);
  const auto first = cc::retrieve_target_solution(1, 1);
  const auto second = cc::retrieve_target_solution(1, 2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  // Position 0 gives the first solution as position 1 does, whereas position 3, past the end,
  // gives null.
  EXPECT_EQ(cc::retrieve_target_solution(1, 0), first);
  EXPECT_EQ(cc::retrieve_target_solution(1, 3), nullptr);
  EXPECT_LT(residual(*first), 1.0e-8);
  EXPECT_TRUE(standard_complex_solutions::equal(*first, *second, 1.0e-10));
  // The start list keeps its own record.
  EXPECT_EQ(cc::retrieve_start_solution(1, 1), start);
  // The start solution still has t = 0 after two trackings, so the path was followed on a copy.
  EXPECT_EQ(start->t.re, 0.0);

  // Every path of every cell: as many regular end points as the mixed volume.
  natural total = 0;
  for (integer k = 1; k <= static_cast<integer>(cells); ++k) {
    // Cell 1 was solved above, so its count is reused instead of solving it a second time.
    const natural mk = k == 1 ? m : cc::solve_start_system(k);
    for (integer i = 1; i <= static_cast<integer>(mk); ++i) {
      if (k == 1 && i == 1) continue;  // tracked twice above
      cc::track_solution_path(k, i, false);
      // Cell 1 already holds two end points of its first path, so its path 2 ends at position 3.
      // In the other cells path i ends at position i.
      EXPECT_LT(residual(*cc::retrieve_target_solution(k, k == 1 ? i + 1 : i)), 1.0e-8);
    }
    total += mk;
  }
  EXPECT_EQ(total, static_cast<natural>(mv));
  // A new homotopy discards the lists.
  cc::create_polyhedral_homotopy();
  EXPECT_EQ(cc::retrieve_target_solution(1, 1), nullptr);
  EXPECT_EQ(cc::retrieve_start_solution(1, 1), nullptr);
}

}  // namespace
