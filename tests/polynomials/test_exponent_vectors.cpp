/*
 * Checks how polynomials and systems turn into plain integer exponent vectors, and how monomials,
 * polynomials and systems are evaluated from those vectors. create yields the vectors in term
 * order, and eval pairs them by index with coefficient vectors kept apart, so the coefficients
 * must be collected in that same order. The random tests collect them with walk_terms and compare
 * the result with direct evaluation of the polynomials. Other tests pin down ownership, index
 * ranges, position, and what clear leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "laurent_test_helpers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/exponent_vectors.hpp"
#include "polynomials/standard_complex_laur_functions.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"

namespace test_exponent_vectors {

using namespace quellix;
using namespace quellix::exponent_vectors;
using quellix_test::cp;
namespace scp = quellix::standard_complex_polynomials;
using cvec = standard_complex_vectors::vector;
using ivec = standard_integer_vectors::vector;
using vecvec = standard_integer_vecvecs::vecvec;
using poly_sys = standard_complex_poly_systems::poly_sys;

// Copies the entries out so that tests compare values alone. Index ranges are lost, and each
// pointer is dereferenced, so no entry may be null.
std::vector<std::vector<integer>> entries_of(const vecvec& v) {
  std::vector<std::vector<integer>> r;
  for (const auto& e : v) {
    r.emplace_back();
    for (integer x : *e) r.back().push_back(x);
  }
  return r;
}

// The terms are passed out of order and come back with the highest total degree first: 2, 1, 0.
TEST(ExponentVectors, OnePolynomialInTermOrder) {
  const scp::poly p = cp({{2, {0, 1}}, {3, {2, 0}}, {-1, {0, 0}}});
  const vecvec v = create(p);
  EXPECT_EQ(v.first(), 1);
  EXPECT_EQ(v.last(), 3);
  EXPECT_EQ(entries_of(v), (std::vector<std::vector<integer>>{{2, 0}, {0, 1}, {0, 0}}));
  const vecvec z = create(scp::poly{});
  EXPECT_EQ(z.first(), 1);
  EXPECT_EQ(z.last(), 0);
  // A vector that is not found gives last() + 1. For the empty range 1..0 that is 1, which equals
  // first(), so the result has to be compared with last() to tell a hit from a miss.
  EXPECT_EQ(position(z, ivec(1, {0})), 1);
}

// The system is still alive when the use counts are read, so a vector shared with one of its terms
// would count at least 2.
TEST(ExponentVectors, NothingIsSharedWithThePolynomials) {
  poly_sys s(1, 2);
  s(1) = cp({{1, {1, 1}}, {1, {0, 0}}});
  s(2) = cp({{4, {0, 3}}});
  exponent_vectors_array a = create(s);
  ASSERT_EQ(a.first(), 1);
  ASSERT_EQ(a.last(), 2);
  EXPECT_EQ(entries_of(*a(1)), (std::vector<std::vector<integer>>{{1, 1}, {0, 0}}));
  EXPECT_EQ(entries_of(*a(2)), (std::vector<std::vector<integer>>{{0, 3}}));
  for (const auto& vv : a) {
    EXPECT_EQ(vv.use_count(), 1) << "each vecvec is the array's own";
    for (const auto& e : *vv) EXPECT_EQ(e.use_count(), 1);
  }
  // Changing and freeing the polynomials leaves the vectors as they were.
  (*scp::head(s(2)).dg)(2) = 9;
  standard_complex_poly_systems::clear(s);
  EXPECT_EQ(entries_of(*a(2)), (std::vector<std::vector<integer>>{{0, 3}}));
  EXPECT_EQ(entries_of(*a(1)), (std::vector<std::vector<integer>>{{1, 1}, {0, 0}}));
}

// The constant one_poly has a term without an exponent vector. As s(1) it offers no length, so the
// 3 has to come from s(2), a later polynomial of the system.
TEST(ExponentVectors, AMissingExponentVectorIsZerosOfTheSystemsLength) {
  poly_sys s(1, 2);
  s(1) = scp::one_poly;
  s(2) = cp({{1, {1, 0, 2}}});
  // Here the term without a vector sits beside one that has three entries, and must be filled up
  // to three zeros as well.
  scp::add(s(2), scp::one_term);
  const exponent_vectors_array a = create(s);
  EXPECT_EQ(entries_of(*a(1)), (std::vector<std::vector<integer>>{{0, 0, 0}}));
  EXPECT_EQ(entries_of(*a(2)), (std::vector<std::vector<integer>>{{1, 0, 2}, {0, 0, 0}}));
  EXPECT_EQ(create(scp::one_poly)(1)->length(), 0) << "no length to take";
}

// Entries 2 and 4 are equal, while entries 1 and 3 hold the same values but start at index 1 and
// index 0.
TEST(ExponentVectors, Position) {
  vecvec v(1, 4);
  v(1) = std::make_shared<ivec>(1, std::initializer_list<integer>{1, 2});
  v(2) = std::make_shared<ivec>(1, std::initializer_list<integer>{3, -1});
  v(3) = std::make_shared<ivec>(0, std::initializer_list<integer>{1, 2});
  v(4) = std::make_shared<ivec>(1, std::initializer_list<integer>{3, -1});
  EXPECT_EQ(position(v, ivec(1, {3, -1})), 2) << "the first of two";
  EXPECT_EQ(position(v, ivec(1, {1, 2})), 1);
  EXPECT_EQ(position(v, ivec(0, {1, 2})), 3) << "the range counts";
  // No entry matches, so the result is one past the end: 4 + 1 = 5.
  EXPECT_EQ(position(v, ivec(1, {2, 1})), 5);
}

TEST(ExponentVectors, EvaluatingMonomials) {
  const cvec x(1, {{2.0, 0.0}, {4.0, 0.0}});
  const complex_number one{1.0, 0.0};
  const complex_number c{3.0, -1.0};
  // With no exponents nothing is multiplied, and the coefficient comes back unchanged although x
  // has two coordinates.
  const complex_number r0 = eval(ivec(), c, x);
  EXPECT_EQ(r0.re, 3.0);
  EXPECT_EQ(r0.im, -1.0);
  // 2^2 / 4 = 1. Powers of two keep these results exact, which is why plain equality works.
  const complex_number r1 = eval(ivec(1, {2, -1}), one, x);
  EXPECT_EQ(r1.re, 1.0);
  EXPECT_EQ(r1.im, 0.0);
  // 2^3 * 4 = 32, and 32 * (3 - i) = 96 - 32i.
  const complex_number r2 = eval(ivec(1, {3, 1}), c, x);
  EXPECT_EQ(r2.re, 96.0);
  EXPECT_EQ(r2.im, -32.0);
  const complex_number r3 = eval(ivec(1, {-2, -1}), one, x);
  EXPECT_EQ(r3.re, 1.0 / 16.0);
  // One multiplication at a time, in increasing order, as the plain loop.
  const cvec y(1, {{0.3, 0.7}, {-1.1, 0.2}});
  // The comparison is to the bit, so the order matters: start from the coefficient, multiply three
  // times by y(1), then divide twice by y(2). Forming the powers first could round differently.
  complex_number want = c;
  for (int k = 0; k < 3; ++k) standard_complex_numbers::mul(want, y(1));
  for (int k = 0; k < 2; ++k) standard_complex_numbers::div(want, y(2));
  const complex_number got = eval(ivec(1, {3, -2}), c, y);
  EXPECT_TRUE(quellix_test::same_bits(got, want));
  // A zero under a negative exponent meets the division's own handling.
  const complex_number inf = eval(ivec(1, {-1}), one, cvec(1, {{0.0, 0.0}}));
  // Infinity and NaN both pass; only a finite result fails.
  EXPECT_FALSE(std::isfinite(inf.re));
}

TEST(ExponentVectors, EvaluatingPolynomialsAndSystems) {
  // 3 x1^2 x2 - x2^-1 at (2, 4) with the coefficients (3, -1): 48 - 0.25.
  vecvec v(1, 2);
  v(1) = std::make_shared<ivec>(1, std::initializer_list<integer>{2, 1});
  v(2) = std::make_shared<ivec>(1, std::initializer_list<integer>{0, -1});
  const cvec x(1, {{2.0, 0.0}, {4.0, 0.0}});
  const cvec c(1, {{3.0, 0.0}, {-1.0, 0.0}});
  EXPECT_EQ(eval(v, c, x).re, 47.75);
  // An empty coefficient vector makes the sum zero, even though v has two exponent vectors.
  const complex_number zero = eval(v, cvec(), x);
  EXPECT_EQ(zero.re, 0.0);
  EXPECT_EQ(zero.im, 0.0);

  exponent_vectors_array a(1, 2);
  a(1) = std::make_shared<vecvec>(v);
  a(2) = std::make_shared<vecvec>(1, 1);
  (*a(2))(1) = std::make_shared<ivec>(1, std::initializer_list<integer>{1, 1});
  standard_complex_vecvecs::vecvec cs(1, 2);
  cs(1) = std::make_shared<cvec>(c);
  // The single coefficient is i, so the second polynomial gives i * 2 * 4 = 8i.
  cs(2) = std::make_shared<cvec>(1, std::initializer_list<complex_number>{{0.0, 1.0}});
  const cvec y = eval(a, cs, x);
  ASSERT_EQ(y.first(), 1);
  ASSERT_EQ(y.last(), 2);
  EXPECT_EQ(y(1).re, 47.75);
  EXPECT_EQ(y(2).re, 0.0);
  EXPECT_EQ(y(2).im, 8.0);

  // Entry 2 stays null, and eval has to raise constraint_error instead of dereferencing it.
  standard_complex_vecvecs::vecvec missing(1, 2);
  missing(1) = cs(1);
  EXPECT_THROW((void)eval(a, missing, x), constraint_error);
}

TEST(ExponentVectors, AgreesWithPolynomialEvaluation) {
  quellix_test::seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  for (int round = 0; round < 20; ++round) {
    poly_sys s(1, 3);
    for (auto& p : s) p = quellix_test::random_poly(r, 3, 6, 4);
    const exponent_vectors_array a = create(s);
    standard_complex_vecvecs::vecvec cs(1, 3);
    cvec x(1, 3);
    for (auto& xi : x) xi = r.cnum();
    for (integer i = 1; i <= 3; ++i) {
      cvec c(1, static_cast<integer>(scp::number_of_terms(s(i))));
      integer k = 0;
      // k starts at 0 and is raised before use, filling 1..number_of_terms. Coefficient k then
      // belongs to exponent vector k, because create keeps the term order too.
      scp::walk_terms(s(i), [&](const scp::term& t) { c(++k) = t.cf; });
      cs(i) = std::make_shared<cvec>(std::move(c));
    }
    const cvec y = eval(a, cs, x);
    for (integer i = 1; i <= 3; ++i) {
      const complex_number want = standard_complex_poly_functions::eval(s(i), x);
      EXPECT_NEAR(y(i).re, want.re, 1.0e-12);
      EXPECT_NEAR(y(i).im, want.im, 1.0e-12);
    }
  }
}

TEST(ExponentVectors, LaurentSystems) {
  namespace laur = quellix::standard_complex_laurentials;
  standard_complex_laur_systems::laur_sys s(1, 2);
  s(1) = quellix_test::lp({{2.0, {1, -2}}, {-1.0, {0, 0}}});
  s(2) = laur::one_poly;
  laur::add(s(2), quellix_test::lterm({1.0, 0.0}, {-1, -1}));
  const exponent_vectors_array a = create(s);
  // The constant comes first although it was given last: its degree 0 is above 1 - 2 = -1.
  EXPECT_EQ(entries_of(*a(1)), (std::vector<std::vector<integer>>{{0, 0}, {1, -2}}));
  EXPECT_EQ(entries_of(*a(2)), (std::vector<std::vector<integer>>{{0, 0}, {-1, -1}}))
      << "the constant without exponent vector is zeros of the system's length";
  // Fresh copies: the polynomial's vectors are not the array's.
  laur::walk_terms(s(1), [&](const laur::term& t) {
    // This compares addresses, since the entries themselves are expected to be equal.
    for (const auto& e : *a(1)) EXPECT_NE(e, t.dg);
  });
  EXPECT_EQ(entries_of(create(s(1))), entries_of(*a(1)));
}

TEST(ExponentVectors, AgreesWithLaurentEvaluation) {
  quellix_test::seeded r;
  SCOPED_TRACE(testing::Message() << "seed " << r.seed);
  namespace laur = quellix::standard_complex_laurentials;
  for (int round = 0; round < 20; ++round) {
    standard_complex_laur_systems::laur_sys s(1, 3);
    for (auto& p : s) p = quellix_test::random_laurent(r, 3, 6, 3);
    const exponent_vectors_array a = create(s);
    standard_complex_vecvecs::vecvec cs(1, 3);
    cvec x(1, 3);
    // The offset of 1 moves the coordinates away from zero, where negative exponents would make
    // the values huge.
    for (auto& xi : x) xi = {1.0 + 0.5 * r.uniform(), 0.5 * r.uniform()};
    for (integer i = 1; i <= 3; ++i) {
      cvec c(1, static_cast<integer>(laur::number_of_terms(s(i))));
      integer k = 0;
      laur::walk_terms(s(i), [&](const laur::term& t) { c(++k) = t.cf; });
      cs(i) = std::make_shared<cvec>(std::move(c));
    }
    const cvec y = eval(a, cs, x);
    for (integer i = 1; i <= 3; ++i) {
      const complex_number want = standard_complex_laur_functions::eval(s(i), x);
      // The tolerance grows with the value: 1e-9 near zero, about 1e-6 for a value of 1000.
      EXPECT_NEAR(y(i).re, want.re, 1.0e-9 * (1 + std::abs(want.re)));
      EXPECT_NEAR(y(i).im, want.im, 1.0e-9 * (1 + std::abs(want.im)));
    }
  }
}

TEST(ExponentVectors, Clearing) {
  poly_sys s(1, 2);
  s(1) = cp({{1, {1, 1}}});
  s(2) = cp({{1, {0, 1}}});
  exponent_vectors_array a = create(s);
  // A weak pointer does not keep the vector alive. It expires only if clear released the last
  // owner, while s still exists.
  const std::weak_ptr<ivec> watched = (*a(1))(1);
  clear(a);
  EXPECT_EQ(a.first(), 1);
  EXPECT_EQ(a.last(), 2);
  // Clearing an array keeps its range 1..2 and sets the entries to null.
  for (const auto& e : a) EXPECT_FALSE(e);
  EXPECT_TRUE(watched.expired());

  link_to_exponent_vectors_array l = std::make_shared<exponent_vectors_array>(create(s));
  const std::weak_ptr<vecvec> inner = (*l)(2);
  // Clearing a link frees the whole array and nulls the link itself.
  clear(l);
  EXPECT_FALSE(l);
  EXPECT_TRUE(inner.expired());
  // A second clear meets a null link and must leave it null.
  clear(l);
  EXPECT_FALSE(l);
}

}  // namespace test_exponent_vectors
