/*
 * Checks the tolerance tests on solutions at the edges of their bounds: whether a solution is
 * real, equal to another, clustered with others, or at infinity. Solutions are built in memory
 * from lists of coordinates, and the cluster searches run on an array and on a list made from it,
 * which must agree. The expected values pin down which comparisons are strict and what an empty
 * solution or a zero tolerance gives.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "solutions/standard_solution_diagnostics.hpp"

namespace test_standard_solution_diagnostics {

using namespace quellix;
using namespace quellix::standard_solution_diagnostics;
using standard_complex_numbers::complex_number;
using standard_complex_numbers::create;
using standard_complex_solutions::link_to_solution;
using standard_complex_solutions::new_copy;

// Coordinates are numbered from 1, so the first of the list goes to v(1). An empty list gives
// dimension 0.
solution make(std::initializer_list<complex_number> coordinates) {
  solution s(static_cast<integer>(coordinates.size()));
  integer i = 1;
  for (const complex_number& c : coordinates) s.v(i++) = c;
  return s;
}

// The bound is inclusive and the sign is ignored: -2.0e-8 fails in the second coordinate though
// the first is real. Without coordinates the answer is true, even for tol 0.
TEST(SolutionDiagnostics, IsRealAcceptsAnImaginaryPartOfExactlyTol) {
  EXPECT_TRUE(is_real(make({create(1.0, 1.0e-8), create(2.0)}), 1.0e-8));
  EXPECT_FALSE(is_real(make({create(1.0), create(2.0, -2.0e-8)}), 1.0e-8));
  EXPECT_TRUE(is_real(solution(0), 0.0));
}

TEST(SolutionDiagnostics, EqualComparesCoordinatesOnlyAndStrictly) {
  solution a = make({create(1.0), create(2.0)});
  // 1.25 - 1.0 is exactly 0.25 in binary, so the check with tol 0.25 below meets the strict
  // comparison without rounding.
  solution b = make({create(1.25), create(2.0)});
  b.t = create(0.5);
  b.m = 3;
  EXPECT_TRUE(standard_solution_diagnostics::equal(a, b, 0.5)) << "t and m play no part";
  EXPECT_FALSE(standard_solution_diagnostics::equal(a, b, 0.25))
      << "a difference of exactly tol does not coincide";
  // The first solution gives the dimension; the second must have as many.
  EXPECT_TRUE(standard_solution_diagnostics::equal(make({create(1.0)}), a, 0.1));
  EXPECT_THROW(standard_solution_diagnostics::equal(a, make({create(1.0)}), 0.1), constraint_error);
  // Non-finite coordinates are refused by the magnitude.
  EXPECT_THROW(standard_solution_diagnostics::equal(
                   make({create(std::numeric_limits<double>::infinity())}), a, 0.1),
               constraint_error);
}

TEST(SolutionDiagnostics, ClusteredAndMultiplicityOverArraysAndLists) {
  standard_complex_solutions::solution_array sa(1, 4);
  sa(1) = new_copy(make({create(1.0)}));
  sa(2) = new_copy(make({create(2.0)}));
  sa(3) = new_copy(make({create(1.0 + 1.0e-9)}));
  sa(4) = new_copy(make({create(3.0)}));
  const solution& s = *sa(3);
  // The result is the index of a coinciding solution other than number nb, or nb itself when there
  // is none. Here s is at 3 and sa(1) lies 1.0e-9 away, hence 1.
  EXPECT_EQ(is_clustered(s, 3, sa, 1.0e-8), 1);
  EXPECT_EQ(is_clustered(*sa(1), 1, sa, 1.0e-8), 3);
  EXPECT_EQ(is_clustered(*sa(2), 2, sa, 1.0e-8), 2) << "none other: nb";
  EXPECT_EQ(is_clustered(*sa(2), 7, sa, 1.0e-8), 2) << "nb outside skips nothing";
  // The count includes the solution itself: sa(1) and sa(3) make 2, the isolated sa(4) makes 1.
  EXPECT_EQ(multiplicity(s, sa, 1.0e-8), 2);
  EXPECT_EQ(multiplicity(*sa(4), sa, 1.0e-8), 1);
  // With tol 0 nothing coincides, not even a solution with itself.
  EXPECT_EQ(multiplicity(s, sa, 0.0), 0);
  EXPECT_EQ(is_clustered(s, 3, sa, 0.0), 3);
  // A solution of dimension 0 coincides with every other.
  EXPECT_EQ(is_clustered(solution(0), 1, sa, 1.0), 2);
  // The only element stands at index 5 and is skipped as nb, so nb comes back although a solution
  // of dimension 0 would match it.
  standard_complex_solutions::solution_array one(5, 5);
  one(5) = sa(1);
  EXPECT_EQ(is_clustered(solution(0), 5, one, 1.0), 5);

  standard_complex_solutions::solution_list sols = standard_complex_solutions::create(sa);
  EXPECT_EQ(is_clustered(s, 3, sols, 1.0e-8), 1);
  EXPECT_EQ(is_clustered(*sa(1), 1, sols, 1.0e-8), 3);
  EXPECT_EQ(is_clustered(*sa(2), 2, sols, 1.0e-8), 2);
  EXPECT_EQ(is_clustered(*sa(2), 9, sols, 1.0e-8), 2) << "nb beyond the length skips nothing";
  EXPECT_EQ(multiplicity(s, sols, 1.0e-8), 2);
  EXPECT_EQ(multiplicity(s, sols, 0.0), 0);
  standard_complex_solutions::deep_clear(sols);
}

TEST(SolutionDiagnostics, AtInfinityInAffineAndProjectiveCoordinates) {
  // Affine rows compare with 1.0e8 strictly: 6.0e7 + 6.0e7 = 1.2e8 is above it. Projective rows
  // look for a last coordinate below 1/1.0e8: 1.0e-9 is, but 6.0e-9 + 6.0e-9 = 1.2e-8 is not.
  struct row {
    complex_number last;
    bool prj;
    bool at_infinity;
  } rows[] = {
      {create(2.0e8), false, true},        {create(1.0e8), false, false},
      {create(6.0e7, 6.0e7), false, true},  // |re| + |im|, not the modulus
      {create(-3.0e8), false, true},       {create(1.0e-9), true, true},
      {create(1.0e-7), true, false},       {create(6.0e-9, 6.0e-9), true, false},
      {create(0.0), true, true},
  };
  for (const row& r : rows)
    EXPECT_EQ(at_infinity(make({create(1.0), r.last}), r.prj, 1.0e8), r.at_infinity)
        << r.last.re << " " << r.last.im << " " << r.prj;
  // Without projective coordinates any coordinate may be the large one.
  EXPECT_TRUE(at_infinity(make({create(3.0e8), create(1.0)}), false, 1.0e8));
  EXPECT_FALSE(at_infinity(make({create(3.0e8), create(1.0)}), true, 1.0e8));
}

}  // namespace test_standard_solution_diagnostics
