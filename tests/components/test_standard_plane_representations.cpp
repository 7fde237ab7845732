// Planes by equations and by generators.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "components/standard_plane_representations.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "witness_test_helpers.hpp"

namespace test_standard_plane_representations {

using namespace witness_test;
namespace spr = quellix::standard_plane_representations;
using quellix::constraint_error;
using vector = quellix::standard_complex_vectors::vector;
using vecvec = quellix::standard_complex_vecvecs::vecvec;
using matrix = quellix::standard_complex_matrices::matrix;

// The index range is first to first + size - 1, so the same helper builds points and directions
// (first = 1) and equations (first = 0, with the constant at index 0). Four entries with first = 0
// give the range 0..3; an empty list gives last = first - 1.
vector vec(integer first, const std::vector<complex_number>& entries) {
  vector v(first, first + static_cast<integer>(entries.size()) - 1);
  for (std::size_t i = 0; i < entries.size(); ++i) v(first + static_cast<integer>(i)) = entries[i];
  return v;
}

// Each vector is copied into a shared pointer of its own, so later changes to the arguments do not
// reach the result. Indices run from 1, hence the shift by one into vs.
vecvec vv(const std::vector<vector>& vs) {
  vecvec r(1, static_cast<integer>(vs.size()));
  for (integer i = 1; i <= r.last(); ++i)
    r(i) = std::make_shared<vector>(vs[static_cast<std::size_t>(i - 1)]);
  return r;
}

// c(0) + c(1) x(1) + ... + c(n) x(n).
complex_number value(const vector& c, const vector& x) {
  // The sum starts at the constant c(0), so c must start at 0 and reach x.last(), while x is read
  // from 1. A result near zero means that x lies on the hyperplane.
  complex_number s = c(0);
  for (integer i = 1; i <= x.last(); ++i) s = s + c(i) * x(i);
  return s;
}

// b + t v.
vector along(const vector& b, const complex_number& t, const vector& v) {
  // The result takes its range from b, so v must cover at least the same indices.
  vector r(b.first(), b.last());
  for (integer i = b.first(); i <= b.last(); ++i) r(i) = b(i) + t * v(i);
  return r;
}

// The comparison is exact on purpose: it tells an entry that was set to zero from one that merely
// came out small after rounding.
bool is_zero(const complex_number& c) { return c.re == 0.0 && c.im == 0.0; }

TEST(PlaneRepresentations, LineToHyperplanesWithThePivotRule) {
  const vector b = vec(1, {{1.0, 2.0}, {-1.0, 0.5}, {0.0, 3.0}, {2.0, 0.0}});
  // Moduli (2, 3, 1, 2.5): the pivot is 4, the last entry larger than the
  // first, not 2.
  const vector v = vec(1, {{2.0, 0.0}, {0.0, 3.0}, {1.0, 0.0}, {1.5, 2.0}});
  const vecvec h = spr::equations1(b, v);
  ASSERT_EQ(h.length(), 3);
  // Hyperplane j pairs one coordinate of its own with the pivot 4. For j = 2, c(2) and c(4) are
  // nonzero, while c(1) and c(3) must be exactly zero.
  const integer own[] = {1, 2, 3};
  for (integer j = 1; j <= 3; ++j) {
    const vector& c = *h(j);
    ASSERT_EQ(c.first(), 0);
    ASSERT_EQ(c.last(), 4);
    for (integer i = 1; i <= 4; ++i) EXPECT_EQ(is_zero(c(i)), i != own[j - 1] && i != 4) << j;
    // With t = 0 the point b itself is tested; the other two values move along the direction, one
    // of them by a complex step.
    for (const complex_number t : {complex_number{0.0, 0.0}, {0.5, 0.0}, {1.0, 2.0}})
      EXPECT_LT(modulus(value(c, along(b, t, v))), 1.0E-14);
  }
  // Moduli (3, 1, 2): the pivot is 1, and in 3-space two hyperplanes.
  const vecvec g = spr::equations1(vec(1, {{1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}}),
                                   vec(1, {{3.0, 0.0}, {1.0, 0.0}, {2.0, 0.0}}));
  // No later modulus exceeds the 3 of the first entry, so the pivot stays there. Coordinates 2 and
  // 3 remain: g(1) ties x2 to x1, and g(2) ties x3 to x1.
  ASSERT_EQ(g.length(), 2);
  EXPECT_TRUE(is_zero((*g(1))(3)) && !is_zero((*g(1))(1)) && !is_zero((*g(1))(2)));
  EXPECT_TRUE(is_zero((*g(2))(2)) && !is_zero((*g(2))(1)) && !is_zero((*g(2))(3)));
  // A line fills 1-space, so n - 1 = 0 hyperplanes remain. The result is an empty list, not an
  // error.
  EXPECT_EQ(spr::equations1(vec(1, {{1.0, 0.0}}), vec(1, {{1.0, 0.0}})).length(), 0);
}

TEST(PlaneRepresentations, HyperplaneToGenerators) {
  // Coordinates of b are drawn at random, so the seed is fixed to make the run repeatable.
  quellix::standard_random_numbers::set_seed(5);
  const vector c = vec(0, {{1.0, 1.0}, {0.5, 0.0}, {0.0, 2.0}, {-1.0, 0.0}});
  vector b;
  vecvec v;
  spr::generators1(c, b, v);
  ASSERT_EQ(b.last(), 3);
  ASSERT_EQ(v.length(), 2);
  // The pivot coordinate is not free: with the coefficient -1 at x3, the equation gives b(3) =
  // c(0) + 0.5 b(1) + 2i b(2), whatever was drawn for b(1) and b(2).
  EXPECT_LT(modulus(value(c, b)), 1.0E-14);
  // Moduli (0.5, 2, 1): the pivot is 3, the last one larger than the
  // first; the other coordinates are the random ones.
  EXPECT_NEAR(modulus(b(1)), 1.0, 1.0E-14);
  EXPECT_NEAR(modulus(b(2)), 1.0, 1.0E-14);
  // Each direction has a one in its own free coordinate, and its pivot entry must cancel that
  // coordinate's term. For v(1), 0.5 - x3 = 0 gives 0.5 at index 3; for v(2) the entry is 2i.
  EXPECT_TRUE(is_zero((*v(1))(2)) && same((*v(1))(1), {1.0, 0.0}));
  EXPECT_TRUE(same((*v(2))(2), {1.0, 0.0}));
  for (integer j = 1; j <= 2; ++j)
    EXPECT_LT(modulus(value(c, along(b, {1.5, -0.5}, *v(j)))), 1.0E-14);
  // With the constant alone there is no coordinate to solve for, so the call must throw instead of
  // dividing by a zero pivot.
  vector zero_plane(0, 3);
  zero_plane(0) = {1.0, 0.0};
  EXPECT_THROW(spr::generators1(zero_plane, b, v), constraint_error);
}

TEST(PlaneRepresentations, EquationsAndGeneratorsOfOnePlane) {
  // Two equations in 4-space: a plane of dimension 2.
  const vecvec c = vv({vec(0, {{1.0, 0.0}, {2.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {3.0, 0.0}}),
                       vec(0, {{-2.0, 0.0}, {1.0, -1.0}, {4.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}})});
  vector b;
  vecvec v;
  // The second argument is the number of equations, not the dimension of the plane. Both are 2
  // here, but the singular case below passes 2 equations in 3 unknowns.
  spr::generators(4, 2, c, b, v);
  ASSERT_EQ(v.length(), 2);
  // Coordinates 3 and 4 are free and zero in the base point, so b(1) and b(2) solve the leading
  // block with rows (2, 1 + i) and (1 - i, 4). Its determinant is 8 - 2 = 6, which gives b(1) = -1
  // - i/3 and b(2) = (5 - i)/6.
  EXPECT_TRUE(is_zero(b(3)) && is_zero(b(4)));
  for (integer j = 1; j <= 2; ++j) {
    // In the free rows 3 and 4 the directions form an identity matrix: v(1) has its one at index
    // 3, v(2) at index 4.
    for (integer i = 3; i <= 4; ++i) EXPECT_TRUE(same((*v(j))(i), {i == j + 2 ? 1.0 : 0.0, 0.0}));
    for (integer e = 1; e <= 2; ++e)
      EXPECT_LT(modulus(value(*c(e), along(b, {0.5, 1.0}, *v(j)))), 1.0E-13);
  }
  // Many pairs of equations describe the same plane, so the result is tested by vanishing on
  // points of the plane and not by comparing coefficients with c.
  const vecvec back = spr::equations(b, v);
  ASSERT_EQ(back.length(), 2);
  for (integer e = 1; e <= 2; ++e)
    for (integer j = 1; j <= 2; ++j)
      EXPECT_LT(modulus(value(*back(e), along(b, {-2.0, 0.25}, *v(j)))), 1.0E-13);
  // The matrix forms give the same numbers.
  const matrix g = spr::generators(spr::equations_to_matrix(c));
  // In the matrix form column 0 is the base point and columns 1 and 2 are the directions.
  const matrix gv = spr::generators_to_matrix(b, v);
  for (integer i = 1; i <= 4; ++i)
    for (integer j = 0; j <= 2; ++j) EXPECT_TRUE(same(g(i, j), gv(i, j)));
  // Row i holds one equation, with its constant in column 0.
  const matrix h = spr::equations(g);
  for (integer i = 1; i <= 2; ++i)
    for (integer j = 0; j <= 4; ++j) EXPECT_TRUE(same(h(i, j), (*back(i))(j)));
  const vecvec round = spr::equations_to_vecvec(spr::equations_to_matrix(c));
  EXPECT_TRUE(same((*round(2))(1), (*c(2))(1)));
  // A point alone (k = n) has no hyperplanes; a point with no direction
  // has n.
  EXPECT_EQ(
      spr::equations(b, vv({*v(1), *v(2), vec(1, {{0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}}),
                            vec(1, {{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}})}))
          .length(),
      0);
  EXPECT_EQ(spr::equations(b, vecvec(1, 0)).length(), 4);
}

TEST(PlaneRepresentations, SingularBlocksAreRefused) {
  // The coefficients of x1 and x2 form the rows (1, 1) and (2, 2), whose determinant is 0, so
  // those two unknowns cannot be solved for.
  const vecvec c = vv({vec(0, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}}),
                       vec(0, {{-1.0, 0.0}, {2.0, 0.0}, {2.0, 0.0}, {0.0, 0.0}})});
  vector b;
  vecvec v;
  EXPECT_THROW(spr::generators(3, 2, c, b, v), constraint_error);
  EXPECT_THROW((void)spr::generators(spr::equations_to_matrix(c)), constraint_error);
  const vector p = vec(1, {{1.0, 0.0}, {2.0, 0.0}, {3.0, 0.0}});
  // These directions are independent, since the third coordinates are 0 and 5. Their first two
  // coordinates still give a block with rows (1, 2) and (1, 2), determinant 0, and that is enough
  // for the refusal.
  const vecvec parallel = vv(
      {vec(1, {{1.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}}), vec(1, {{2.0, 0.0}, {2.0, 0.0}, {5.0, 0.0}})});
  EXPECT_THROW((void)spr::equations(p, parallel), constraint_error);
}

TEST(PlaneRepresentations, OrthogonalizeKeepsThePoint) {
  matrix g(1, 3, 0, 2);
  // Column 0 is the point. In every row column 2 exceeds column 1 by 1 + 0.3i, and the two are not
  // multiples of each other, so there are two independent directions to orthogonalize.
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 0; j <= 2; ++j) g(i, j) = {0.1 * i + j, 0.3 * j - i};
  const matrix o = spr::orthogonalize(g);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(same(o(i, 0), g(i, 0)));
  // The first factor is conjugated. Without that, the product of a complex column with itself
  // would not be its squared length, and the test for 1 would mean nothing.
  const auto dot = [&](integer a, integer b) {
    complex_number s{0.0, 0.0};
    for (integer i = 1; i <= 3; ++i) s = s + complex_number{o(i, a).re, -o(i, a).im} * o(i, b);
    return s;
  };
  EXPECT_NEAR(dot(1, 1).re, 1.0, 1.0E-14);
  EXPECT_NEAR(modulus(dot(1, 2)), 0.0, 1.0E-14);
  // The targets get their sizes before the call, unlike the empty b and v handed to the generators
  // routines above.
  vector b(1, 3);
  vecvec v(1, 2);
  spr::generators_to_vecvec(g, b, v);
  // The second direction is the one to compare, because it depends on the first through the
  // orthogonalization.
  const vecvec ov = spr::orthogonalize(v);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(same((*ov(2))(i), o(i, 2)));
}

}  // namespace test_standard_plane_representations
