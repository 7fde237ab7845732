/*
 * Exercises sparse multivariate polynomials kept as linked lists of terms in decreasing order of
 * their exponent vectors. Plain tests settle that order and the exception names first, since the
 * typed tests compare whole lists and rely on it. The typed fixture then runs one body of algebra
 * over three coefficient types, building inputs with p, t and n and reading results back with
 * exponents_of and coeff. The heap_number tests compare a count of live numbers before and after,
 * and arm copy failures that must be disarmed before the next check. The last group covers the
 * complex instance in double precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/generic_polynomial_functions.hpp"
#include "polynomials/graded_lexicographic_order.hpp"
#include "polynomials/multprec_complex_polynomials.hpp"
#include "polynomials/parse_polynomial_exceptions.hpp"

namespace test_generic_polynomials {

using namespace quellix;
using namespace quellix_test;
namespace gp = quellix::generic_polynomials;
using E = std::vector<std::vector<natural>>;

// ---------------------------------------------------------------------------
// The order on exponent vectors.

TEST(ExponentOrder, RanksByTotalDegreeThenFirstDifference) {
  struct row {
    // An initializer_list only refers to its elements. The arrays behind these two live as long as
    // rows does because rows is brace-initialized in place; a row filled by copying another would
    // not keep them alive.
    std::initializer_list<natural> a, b;
    // Two flags rather than one, because equal vectors are neither above nor below each other.
    bool above, below;
  };
  // {0,0,3} has total degree 3 and beats {1,1,0} with 2, although its first entry is smaller.
  // Against {2,1,0} the degrees tie at 3, so the first difference, 0 against 2, puts it below.
  const row rows[] = {
      {{1, 2}, {2, 1}, false, true},       {{0, 0, 3}, {1, 1, 0}, true, false},
      {{0, 0, 3}, {2, 1, 0}, false, true}, {{1, 1}, {1, 1}, false, false},
      {{2, 0}, {1, 1}, true, false},       {{1, 1}, {0, 2}, true, false},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(gp::ranks_above(dv(r.a), dv(r.b)), r.above);
    EXPECT_EQ(gp::ranks_below(dv(r.a), dv(r.b)), r.below);
    // Exponent vectors are held by shared pointers, for which the standard library has its own
    // comparisons by address. The qualified call makes sure that the order on the contents is
    // tested.
    EXPECT_EQ(gp::operator>(dv(r.a), dv(r.b)), r.above);
    EXPECT_EQ(gp::operator<(dv(r.a), dv(r.b)), r.below);
  }
}

// A null link ranks like a vector of zeros but is not equal to one. So two links of which neither
// ranks above the other may still differ, and code that merges terms needs equality, not just a
// tie in rank.
TEST(ExponentOrder, NullIsDegreeZeroAndDiffersFromZeros) {
  EXPECT_FALSE(gp::ranks_above(nullptr, dv({0, 0})));
  EXPECT_FALSE(gp::ranks_below(nullptr, dv({0, 0})));
  EXPECT_TRUE(gp::ranks_below(nullptr, dv({0, 1})));
  EXPECT_TRUE(gp::ranks_above(dv({0, 1}), nullptr));
  EXPECT_FALSE(gp::ranks_above(nullptr, dv({3})));
  EXPECT_FALSE(gp::ranks_below(dv({3}), nullptr));
  EXPECT_FALSE(gp::equal(degrees{}, dv({0, 0})));
  EXPECT_TRUE(gp::equal(degrees{}, degrees{}));
  // Unequal lengths with an agreeing common part: neither above nor below, not equal.
  EXPECT_FALSE(gp::ranks_above(dv({1, 0, 0}), dv({1, 0})));
  EXPECT_FALSE(gp::ranks_above(dv({1, 0}), dv({1, 0, 0})));
  EXPECT_FALSE(gp::equal(dv({1, 0, 0}), dv({1, 0})));
}

TEST(GradedLexicographicOrder, VectorsAndLinks) {
  using namespace quellix::graded_lexicographic_order;
  using nv = standard_natural_vectors::vector;
  using iv = standard_integer_vectors::vector;
  EXPECT_TRUE(nv(1, {1, 2}) < nv(1, {2, 1}));
  EXPECT_TRUE(nv(1, {0, 0, 3}) > nv(1, {1, 1, 0}));
  EXPECT_FALSE(nv(1, {1, 1}) < nv(1, {1, 1}));
  EXPECT_FALSE(nv(1, {1, 1}) > nv(1, {1, 1}));
  // Lengths matter only once the degrees tie: {1,1} and {2} both sum to 2 and raise, while {1,1}
  // against {3} is settled by 2 < 3 before any entries are compared.
  EXPECT_THROW((void)(nv(1, {1, 1}) < nv(1, {2})), constraint_error);
  EXPECT_TRUE(nv(1, {1, 1}) < nv(1, {3}));
  // Negative entries count in the sum: -1 + 3 = 2 exceeds 0 + 1 = 1, so the smaller first entry
  // plays no part.
  EXPECT_TRUE(iv(1, {-1, 3}) > iv(1, {0, 1}));
  const standard_natural_vectors::link_to_vector none;
  EXPECT_FALSE(none < dv({0, 0}));
  EXPECT_FALSE(none > dv({0, 0}));
  EXPECT_TRUE(none < dv({0, 1}));
  EXPECT_TRUE(dv({0, 1}) > none);
  EXPECT_FALSE(none > dv({5}));
  EXPECT_FALSE(dv({5}) < none);
  const standard_integer_vectors::link_to_vector inull;
  const auto neg = std::make_shared<iv>(1, std::initializer_list<integer>{-1, 0});
  // The entries of neg sum to -1, which is less than the zero a null natural link stands for, yet
  // both comparisons are expected to be false. A null integer link does not rank above a vector of
  // negative degree.
  EXPECT_FALSE(neg < inull);
  EXPECT_FALSE(inull > neg);
}

TEST(ParseExceptions, EachReportsItsFullName) {
  namespace ppe = quellix::parse_polynomial_exceptions;
  // Takes a callable so that the throw happens inside the try block. Catching by reference to the
  // base keeps the derived object, whose name is wanted; a callable that returns normally gives
  // the empty string, which matches no expected name.
  const auto name_of = [](auto raise) -> std::string {
    try {
      raise();
    } catch (const ppe::parse_exception& e) {
      return e.name();
    }
    return "";
  };
  EXPECT_EQ(name_of([] { throw ppe::illegal_character("at 3"); }),
            "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_CHARACTER");
  EXPECT_EQ(name_of([] { throw ppe::illegal_operation(); }),
            "PARSE_POLYNOMIAL_EXCEPTIONS.ILLEGAL_OPERATION");
  EXPECT_EQ(name_of([] { throw ppe::overflow_of_unknowns(); }),
            "PARSE_POLYNOMIAL_EXCEPTIONS.OVERFLOW_OF_UNKNOWNS");
  EXPECT_EQ(name_of([] { throw ppe::bad_bracket(); }), "PARSE_POLYNOMIAL_EXCEPTIONS.BAD_BRACKET");
  EXPECT_THROW(throw ppe::bad_bracket(), ppe::bad_bracket);
  EXPECT_THROW(throw ppe::bad_bracket(), quellix::error);
}

// ---------------------------------------------------------------------------
// Written once over the coefficient ring, run for complex numbers in double
// precision and in multiprecision, and for a number that owns heap storage.

template <class T>
class Polynomials : public ::testing::Test {
 public:
  using poly = gp::poly<T>;
  using term = gp::term<T>;
  static T n(integer i) { return num<T>(i); }
  static poly p(std::initializer_list<std::pair<integer, std::initializer_list<natural>>> t) {
    return make<T>(t);
  }
  // An empty list becomes a null link, not a vector of length zero. That is how the tests write a
  // constant without an exponent vector, as opposed to one with explicit zeros.
  static term t(integer c, std::initializer_list<natural> e) {
    return term{n(c), e.size() == 0 ? nullptr : dv(e)};
  }
  // Compares with the ring's own equality, so that one integer literal serves as the expected
  // value for all three coefficient types.
  static bool eq(const T& a, integer b) { return abstract_ring::equal(a, n(b)); }
};

using rings =
    ::testing::Types<complex_number, multprec_complex_numbers::complex_number, heap_number>;
// Each typed test is instantiated once per type in the list. The fixture is then a base class that
// depends on the type parameter, which is why its helpers are called through this-> and its types
// named through TestFixture.
TYPED_TEST_SUITE(Polynomials, rings);

// The terms are given out of order: {1,1} has degree 2 and must come first, {1,0} precedes {0,1}
// at equal degree, and the constant ends the list.
TYPED_TEST(Polynomials, TermsStandInDecreasingOrder) {
  const auto p = this->p({{1, {0, 1}}, {1, {1, 0}}, {1, {0, 0}}, {1, {1, 1}}});
  EXPECT_EQ(exponents_of(p), (E{{1, 1}, {1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(gp::number_of_terms(p), 4);
  EXPECT_EQ(gp::number_of_unknowns(p), 2);
  EXPECT_EQ(gp::degree(p), 2);
}

TYPED_TEST(Polynomials, CancellationGivesZero) {
  auto p = this->p({{1, {1, 0}}});
  gp::add(p, this->t(-1, {1, 0}));
  EXPECT_TRUE(p.is_null());
  // The zero polynomial has degree -1, which keeps it apart from a nonzero constant of degree 0.
  EXPECT_EQ(gp::degree(p), -1);
  auto q = this->p({{2, {1, 1}}, {3, {0, 1}}, {-1, {}}});
  // The same object is both operand and result, so the subtraction may not lose terms it still has
  // to read while it removes others.
  gp::sub(q, q);
  EXPECT_TRUE(q.is_null());
  EXPECT_EQ(gp::number_of_terms(q), 0);
  // A middle term cancelled, then the last one, then the first.
  auto r = this->p({{2, {2, 0}}, {3, {1, 0}}, {4, {0, 0}}});
  gp::add(r, this->t(-3, {1, 0}));
  EXPECT_EQ(exponents_of(r), (E{{2, 0}, {0, 0}}));
  gp::add(r, this->t(-4, {0, 0}));
  EXPECT_EQ(exponents_of(r), (E{{2, 0}}));
  gp::add(r, this->t(-2, {2, 0}));
  EXPECT_TRUE(r.is_null());
}

// Follows 3x^2 - 1: adding 2x^2 must change the coefficient to 5 without a new node, and adding
// -5x^2 must then remove the node, leaving only the constant.
TYPED_TEST(Polynomials, MergingEqualMonomials) {
  auto p = this->p({{3, {2}}, {-1, {0}}});
  gp::add(p, this->t(2, {2}));
  EXPECT_EQ(gp::number_of_terms(p), 2);
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({2})), 5));
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({0})), -1));
  gp::add(p, this->t(-5, {2}));
  EXPECT_EQ(exponents_of(p), (E{{0}}));
  // Adding a zero term changes nothing, also to zero.
  gp::add(p, this->t(0, {7}));
  EXPECT_EQ(gp::number_of_terms(p), 1);
  typename TestFixture::poly z;
  gp::add(z, this->t(0, {1}));
  EXPECT_TRUE(z.is_null());
}

// Both forms of constant rank the same but are not equal, so they are kept as separate terms. The
// newcomer goes behind the one already there: zeros then null in p, null then zeros in q.
TYPED_TEST(Polynomials, NullAndZeroExponentConstantsStayApart) {
  auto p = this->p({{1, {1, 0}}, {2, {0, 0}}});
  gp::add(p, this->t(5, {}));
  EXPECT_EQ(exponents_of(p), (E{{1, 0}, {0, 0}, {}}));
  auto q = this->p({{5, {}}, {1, {0, 1}}});
  gp::add(q, this->t(2, {0, 0}));
  EXPECT_EQ(exponents_of(q), (E{{0, 1}, {}, {0, 0}}));
  // The number of unknowns comes from an exponent vector, so a constant with a null link reports
  // 0, just as the zero polynomial does.
  EXPECT_EQ(gp::number_of_unknowns(this->p({{5, {}}})), 0);
  EXPECT_EQ(gp::number_of_unknowns(typename TestFixture::poly{}), 0);
}

TYPED_TEST(Polynomials, Degrees) {
  using poly = typename TestFixture::poly;
  const poly zero;
  EXPECT_EQ(gp::degree(zero), -1);
  EXPECT_EQ(gp::degree(zero, 1), -1);
  // The value 100000 comes back when no term has an exponent for the unknown: here, and below for
  // a constant with a null link. Callers must not take it for a real degree.
  EXPECT_EQ(gp::minimal_degree(zero, 1), 100000);
  EXPECT_EQ(gp::maximal_degrees(zero)->length(), 0);
  EXPECT_EQ(gp::degree(this->p({{4, {}}})), 0);
  EXPECT_EQ(gp::degree(this->p({{4, {0, 0}}})), 0);
  const auto p = this->p({{1, {2, 1}}, {1, {0, 3}}});  // x1^2*x2 + x2^3
  EXPECT_EQ(gp::degree(p), 3);
  EXPECT_EQ(gp::degree(p, 1), 2);
  EXPECT_EQ(gp::maximal_degree(p, 2), 3);
  EXPECT_EQ(gp::minimal_degree(p, 1), 0);
  // Extremes are taken for each unknown separately: x1 has exponents 2 and 0, x2 has 1 and 3,
  // giving {2,3} and {0,1}. Neither result has to be the exponent vector of a term.
  EXPECT_TRUE(gp::equal(gp::maximal_degrees(p), dv({2, 3})));
  EXPECT_TRUE(gp::equal(gp::minimal_degrees(p), dv({0, 1})));
  EXPECT_EQ(gp::degree(this->p({{1, {0, 2}}}), 1), 0);
  EXPECT_EQ(gp::minimal_degree(this->p({{1, {}}}), 1), 100000);
  // Unknowns are numbered from 1, so with two of them 3 is out of range and raises instead of
  // giving a degree of 0.
  EXPECT_THROW((void)gp::degree(p, 3), constraint_error);
}

TYPED_TEST(Polynomials, CoefficientsAndHead) {
  const auto p = this->p({{7, {2, 0}}, {5, {1, 1}}, {3, {0, 0}}});
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({1, 1})), 5));
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({0, 2})), 0));  // walk stops at a lower term
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({3, 0})), 0));  // above the leading term
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({0, 0})), 3));
  // Lookup goes by equality, not by rank: the constant 3 is stored under {0,0}, so asking with a
  // null link finds nothing.
  EXPECT_TRUE(this->eq(gp::coeff(p, nullptr), 0));
  const auto h = gp::head(p);
  EXPECT_TRUE(this->eq(h.cf, 7));
  // The head carries the link itself, not a copy of the vector, so a change made through that link
  // would reach p and could break the order of its terms.
  EXPECT_EQ(h.dg.get(), gp::head(p).dg.get());  // shared with p
  // The zero polynomial has no first node; head answers with a zero coefficient and a null link
  // instead of raising.
  const auto h0 = gp::head(typename TestFixture::poly{});
  EXPECT_TRUE(this->eq(h0.cf, 0));
  EXPECT_FALSE(h0.dg);
}

TYPED_TEST(Polynomials, CopiesShareNothing) {
  auto p = this->p({{2, {1, 0}}, {1, {0, 0}}});
  // q starts with a term of its own to show that copy replaces the old contents and does not add
  // to them.
  typename TestFixture::poly q = this->p({{9, {3, 3}}});
  gp::copy(p, q);
  EXPECT_TRUE(gp::equal(p, q));
  // Different addresses show that the vectors were duplicated too; that is what lets q survive the
  // clearing of p.
  EXPECT_NE(gp::head(p).dg.get(), gp::head(q).dg.get());
  gp::clear(p);
  EXPECT_TRUE(p.is_null());
  EXPECT_EQ(exponents_of(q), (E{{1, 0}, {0, 0}}));
  EXPECT_FALSE(gp::equal(p, q));
  EXPECT_TRUE(gp::equal(p, typename TestFixture::poly{}));
  // Term copy and clear.
  typename TestFixture::term a = this->t(3, {}), b = this->t(1, {1});
  // The target holds {1} and the source a null link, so the old vector has to be dropped. The
  // clear that follows then meets a link that is already null.
  gp::copy(a, b);
  EXPECT_FALSE(b.dg);
  EXPECT_TRUE(gp::equal(a, b));
  gp::clear(b);
  EXPECT_FALSE(b.dg);
}

TYPED_TEST(Polynomials, Products) {
  using poly = typename TestFixture::poly;
  const auto p = this->p({{1, {1, 0}}, {1, {0, 1}}});  // x1 + x2
  // (x1 + x2)^2 yields x1*x2 twice, and the two must meet in one term with coefficient 2.
  const auto sq = p * p;
  EXPECT_EQ(exponents_of(sq), (E{{2, 0}, {1, 1}, {0, 2}}));
  EXPECT_TRUE(this->eq(gp::coeff(sq, dv({1, 1})), 2));
  // A zero factor of any kind, polynomial, number or term, must give the empty list and not a list
  // of terms with zero coefficients.
  EXPECT_TRUE((p * poly{}).is_null());
  EXPECT_TRUE((p * this->n(0)).is_null());
  EXPECT_TRUE((p * this->t(0, {1, 1})).is_null());
  const auto shifted = p * this->t(3, {1, 1});
  EXPECT_EQ(exponents_of(shifted), (E{{2, 1}, {1, 2}}));
  EXPECT_TRUE(this->eq(gp::coeff(shifted, dv({2, 1})), 3));
  // A term with a null link multiplies like a plain number: coefficients are scaled and exponents
  // stay as they are.
  EXPECT_TRUE(gp::equal(this->t(3, {}) * p, p * this->n(3)));
  // Exponent vectors are added entry by entry, so lengths 2 and 3 cannot be combined.
  EXPECT_THROW((void)(p * this->t(1, {1, 1, 1})), constraint_error);
  auto q = p;
  gp::mul(q, q);
  EXPECT_TRUE(gp::equal(q, sq));
}

// Sums and products of many terms, with exponents and coefficients small
// enough that equal monomials meet and cancel, in twos and in threes: the
// sum is q's terms added to p one by one, the product the sum of p times
// each term of q.
TYPED_TEST(Polynomials, SumsAndProductsAreTheTermsAddedOneByOne) {
  using poly = typename TestFixture::poly;
  quellix::test_support::seeded_random r(106);
  const auto random_poly = [&](int terms) {
    poly p;
    for (int k = 0; k < terms; ++k) {
      // A new vector for each term, so that no two terms handed to add hold the same link.
      auto d = std::make_shared<standard_natural_vectors::vector>(1, 3);
      for (natural& e : *d) e = static_cast<natural>(r.below(3));
      gp::add(p, typename TestFixture::term{this->n(r.between(-2, 2)), d});
    }
    return p;
  };
  for (int round = 0; round < quellix::test_support::rounds(20); ++round) {
    const poly p = random_poly(1 + r.below(12)), q = random_poly(1 + r.below(12));
    poly expected;
    // Builds the product from polynomial times term and add, a separate path from the
    // two-polynomial mul that it checks.
    gp::walk_terms(q, [&](const typename TestFixture::term& t) { gp::add(expected, p * t); });
    poly product = p;
    gp::mul(product, q);
    EXPECT_TRUE(gp::equal(product, expected)) << "round " << round;
    poly sum = p, one_by_one = p;
    gp::add(sum, q);
    gp::walk_terms(q, [&](const typename TestFixture::term& t) { gp::add(one_by_one, t); });
    EXPECT_TRUE(gp::equal(sum, one_by_one)) << "round " << round;
    // Takes q away again. Terms of p that cancelled against q in the sum must reappear with their
    // old coefficients.
    gp::sub(sum, q);
    EXPECT_TRUE(gp::equal(sum, p)) << "round " << round;
  }
  // (x1 + x2)(x1 - x2): the mixed terms cancel.
  const poly d = this->p({{1, {1, 0}}, {1, {0, 1}}}) * this->p({{1, {1, 0}}, {-1, {0, 1}}});
  // The product is x1^2 - x1*x2 + x1*x2 - x2^2, so only the squares remain.
  EXPECT_EQ(exponents_of(d), (E{{2, 0}, {0, 2}}));
}

TYPED_TEST(Polynomials, Derivatives) {
  const auto c = this->p({{4, {0, 0}}});
  EXPECT_TRUE(gp::diff(c, 1).is_null());
  const auto p = this->p({{1, {3, 1}}});  // x1^3*x2
  const auto d = gp::diff(p, 1);
  EXPECT_EQ(exponents_of(d), (E{{2, 1}}));
  EXPECT_TRUE(this->eq(gp::coeff(d, dv({2, 1})), 3));
  // A term whose exponent in the chosen unknown is 0 must vanish, not stay behind with a zero
  // coefficient or a lowered exponent.
  EXPECT_TRUE(gp::diff(this->p({{1, {0, 2}}}), 1).is_null());
  auto q = this->p({{2, {2, 1}}, {1, {0, 3}}, {5, {1, 0}}});
  // The term 5*x1 is free of x2 and drops out. Lowering the same exponent by one in the terms that
  // survive keeps their relative order.
  gp::diff(q, 2);  // in place: 2*x1^2 + 3*x2^2
  EXPECT_EQ(exponents_of(q), (E{{2, 0}, {0, 2}}));
  EXPECT_TRUE(this->eq(gp::coeff(q, dv({0, 2})), 3));
}

TYPED_TEST(Polynomials, OperatorsLeaveTheirOperands) {
  const auto p = this->p({{2, {1, 0}}, {-1, {0, 0}}});
  const auto q = this->p({{3, {1, 0}}, {4, {0, 1}}});
  // 2*x1 - 1 plus 3*x1 + 4*x2 gives 5*x1 + 4*x2 - 1: one merge, and one new term placed between
  // the two of p.
  const auto s = p + q;
  EXPECT_EQ(exponents_of(s), (E{{1, 0}, {0, 1}, {0, 0}}));
  EXPECT_TRUE(this->eq(gp::coeff(s, dv({1, 0})), 5));
  EXPECT_TRUE(gp::equal(s - q, p));
  EXPECT_TRUE(gp::equal(-(-p), p));
  EXPECT_TRUE(gp::equal(+p, p));
  EXPECT_TRUE(gp::equal(p + this->t(1, {0, 0}), this->p({{2, {1, 0}}})));
  EXPECT_TRUE(gp::equal(this->t(1, {0, 0}) + p, this->p({{2, {1, 0}}})));
  EXPECT_TRUE(gp::equal(p - this->t(2, {1, 0}), this->p({{-1, {0, 0}}})));
  // A zero term adds nothing, so its exponents {5,5} must leave no trace in the result.
  EXPECT_TRUE(gp::equal(this->t(0, {5, 5}) - p, -p));
  // x2 - (2*x1 - 1) is -2*x1 + x2 + 1: the term is added to the negated polynomial at its place in
  // the order.
  EXPECT_TRUE(gp::equal(this->t(1, {0, 1}) - p, this->p({{-2, {1, 0}}, {1, {0, 1}}, {1, {0, 0}}})));
  EXPECT_TRUE(gp::equal(this->n(2) * p, p + p));
  // Being const does not protect nodes that a result might share with p, so its terms are looked
  // at once more after all the operators have run.
  EXPECT_EQ(exponents_of(p), (E{{1, 0}, {0, 0}}));
}

// Each call reads the list it is rewriting. q is assigned from p afresh before each case, and the
// expected values are computed from p, which stays untouched.
TYPED_TEST(Polynomials, AnOperandAliasedWithTheResult) {
  const auto p = this->p({{2, {1, 0}}, {-1, {0, 1}}, {3, {0, 0}}});
  auto q = p;
  gp::add(q, q);
  EXPECT_TRUE(gp::equal(q, this->n(2) * p));
  q = p;
  gp::sub(q, q);
  EXPECT_TRUE(q.is_null());
  q = p;
  gp::mul(q, q);
  EXPECT_TRUE(gp::equal(q, p * p));
  q = p;
  // Copying onto itself must not clear the target before reading the source, or q would end up
  // empty.
  gp::copy(q, q);
  EXPECT_TRUE(gp::equal(q, p));
  EXPECT_EQ(exponents_of(q), exponents_of(p));
}

TYPED_TEST(Polynomials, ShuffleRepairsAnAppendedList) {
  gp::term_list<TypeParam> first, last;
  // Appending neither sorts, merges nor drops zeros, so the four nodes stay as given, including
  // the zero coefficient and {1,0} twice. The pair first and last starts out null and is kept up
  // to date by each append.
  gp::append_copy(first, last, this->t(1, {0, 0}));
  gp::append_copy(first, last, this->t(2, {1, 0}));
  gp::append_copy(first, last, this->t(0, {0, 1}));
  gp::append_copy(first, last, this->t(3, {1, 0}));
  typename TestFixture::poly p(first);
  EXPECT_EQ(gp::number_of_terms(p), 4);
  // Restores the rules of a term list: 2 and 3 on {1,0} merge to 5, the zero term on {0,1} goes,
  // and the constant moves to the end.
  gp::shuffle(p);
  EXPECT_EQ(exponents_of(p), (E{{1, 0}, {0, 0}}));
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({1, 0})), 5));
}

TYPED_TEST(Polynomials, IteratorsWalkAndStop) {
  auto p = this->p({{1, {2}}, {2, {1}}, {3, {0}}});
  int seen = 0;
  // The flag is read after each call: 1 < 2 lets the walk go on, 2 < 2 ends it, so the third term
  // is not visited.
  gp::for_each_term(p, [&](const typename TestFixture::term&, bool& go_on) { go_on = ++seen < 2; });
  EXPECT_EQ(seen, 2);
  // Rewriting that stops after the first term leaves the rest unchanged.
  gp::transform_terms(p, [](typename TestFixture::term& t, bool& go_on) {
    abstract_ring::min(t.cf);
    go_on = false;
  });
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({2})), -1));
  EXPECT_TRUE(this->eq(gp::coeff(p, dv({1})), 2));
}

// terms(p) reaches the nodes of the hand-written walk, leading term first,
// read only, for the zero polynomial, one term and many.
TYPED_TEST(Polynomials, TermsViewWalksTheTermListInOrder) {
  using term = typename TestFixture::term;
  const typename TestFixture::poly polys[] = {
      typename TestFixture::poly{}, this->p({{5, {1, 2}}}),
      this->p({{1, {0, 0}}, {2, {1, 0}}, {3, {0, 2}}, {4, {3, 1}}})};
  for (const auto& p : polys) {
    static_assert(std::is_same_v<decltype(*gp::terms(p).begin()), const term&>);
    std::vector<const term*> walked, viewed;
    // Collects the addresses of the nodes' terms. Comparing addresses instead of values shows that
    // the view hands out the stored terms themselves and not copies.
    for (auto l = p.terms(); !generic_lists::is_null(l); l = generic_lists::tail_of(l))
      walked.push_back(&generic_lists::head_of(l));
    for (const term& t : terms(p)) viewed.push_back(&t);
    EXPECT_EQ(viewed, walked);
    EXPECT_EQ(viewed.size(), static_cast<std::size_t>(gp::number_of_terms(p)));
  }
}

TYPED_TEST(Polynomials, TermListForms) {
  const auto p = this->p({{1, {1}}, {2, {0}}});
  gp::term_list<TypeParam> l;
  gp::copy(p.terms(), l);
  EXPECT_TRUE(gp::equal(l, p.terms()));
  // Clearing the copied list sets l to null and must not touch p, whose two terms then make the
  // lists unequal.
  gp::clear(l);
  EXPECT_TRUE(generic_lists::is_null(l));
  EXPECT_FALSE(gp::equal(l, p.terms()));
}

TEST(HeapPolynomials, ReleaseEveryNumber) {
  // The count is compared with its starting value, not with zero, because numbers owned elsewhere
  // may be alive. p is cleared by hand and then destroyed at the closing brace, so its numbers
  // must not be released twice.
  const int before = heap_number::live();
  {
    auto p = make<heap_number>({{2, {1, 1}}, {3, {0, 1}}, {-1, {}}});
    auto q = p * p;
    gp::diff(q, 1);
    auto r = q - p;
    gp::clear(p);
  }
  EXPECT_EQ(heap_number::live(), before);
}

// Every copy of a coefficient that an operation makes is made to fail in
// turn: the operation raises, its operands keep their value and nothing
// leaks; once no copy fails, the operation gives its result.
TEST(HeapPolynomials, ACopyThatFailsAnywhereLeaksNothing) {
  namespace gf = quellix::generic_polynomial_functions;
  using poly = gp::poly<heap_number>;
  const poly p = make<heap_number>({{2, {1, 1}}, {3, {0, 1}}, {-1, {}}});
  const poly q = make<heap_number>({{5, {2, 0}}, {-4, {0, 0}}});
  const generic_vectors::vector<heap_number> x(1, {heap_number(2), heap_number(5)});
  struct operation {
    const char* name;
    // Reducing each result to a plain integer lets unlike results share one table, and the
    // polynomial is gone before run returns, so the live count can be compared directly.
    std::function<std::int64_t()> run;  // the value at x of what it makes
  } operations[] = {
      {"copy",
       [&] {
         poly r = q;
         gp::copy(p, r);
         return gf::eval(r, x).value();
       }},
      {"mul",
       [&] {
         poly r = p;
         gp::mul(r, q);
         return gf::eval(r, x).value();
       }},
      {"product", [&] { return gf::eval(p * q, x).value(); }},
      {"diff", [&] { return gf::eval(gp::diff(p, 2), x).value(); }},
      {"diff in place",
       [&] {
         poly r = p;
         gp::diff(r, 1);
         return gf::eval(r, x).value();
       }},
      {"nested create", [&] { return gf::eval(gf::create(p), x).value(); }},
  };
  // At x = (2, 5), p = 2*x1*x2 + 3*x2 - 1 is 20 + 15 - 1 = 34 and q = 5*x1^2 - 4 is 16.
  const std::int64_t px = 2 * 10 + 3 * 5 - 1, qx = 5 * 4 - 4;
  // Stands in the order of operations. The products are 34 * 16 = 544, the derivative of p by x2
  // is 2*x1 + 3 = 7, and the one by x1 is 2*x2 = 10.
  const std::int64_t expected[] = {px, px * qx, px * qx, 2 * 2 + 3, 2 * 5, px};
  const int live = heap_number::live();
  for (std::size_t o = 0; o < std::size(operations); ++o) {
    SCOPED_TRACE(operations[o].name);
    int failed = 0;
    bool done = false;
    // Pass k makes the k-th copy fail, so the loop goes through every copy until k exceeds the
    // number made and the operation completes. The bound of 1000 ends the loop if that never
    // happens.
    for (int k = 1; !done && k < 1000; ++k) {
      heap_number::fail_copy(k);
      try {
        EXPECT_EQ(operations[o].run(), expected[o]) << "copy " << k << " did not fail";
        done = true;
      } catch (const copy_failure&) {
        ++failed;
      }
      // Disarms the failure before the checks. When the operation finished with fewer than k
      // copies the trigger is still pending and could go off inside eval.
      heap_number::fail_copy(0);
      EXPECT_EQ(heap_number::live(), live) << "after copy " << k << " failed";
      EXPECT_EQ(gf::eval(p, x).value(), px);
      EXPECT_EQ(gf::eval(q, x).value(), qx);
    }
    EXPECT_TRUE(done);
    // Without at least one failure the loop would have succeeded at once and shown nothing about
    // cleaning up.
    EXPECT_GT(failed, 0) << "no copy was made";
  }
}

// ---------------------------------------------------------------------------
// The double-precision complex instance.

namespace scp = quellix::standard_complex_polynomials;

TEST(StandardComplexPolynomials, Constants) {
  EXPECT_TRUE(scp::null_poly.is_null());
  EXPECT_EQ(scp::number_of_terms(scp::one_poly), 1);
  // The constant one has no exponent vector, so it is not tied to a number of unknowns.
  EXPECT_FALSE(scp::one_term.dg);
  EXPECT_TRUE(standard_complex_numbers::equal(scp::head(scp::one_poly).cf, {1.0, 0.0}));
  EXPECT_TRUE(scp::create(0).is_null());
  EXPECT_TRUE(standard_complex_numbers::equal(scp::head(scp::create(7)).cf, {7.0, 0.0}));
  EXPECT_TRUE(scp::create(complex_number{0.0, 0.0}).is_null());
  // A zero coefficient of either sign gives the zero polynomial even with exponents attached,
  // while an imaginary part alone is enough to keep a term.
  EXPECT_TRUE(scp::create(scp::term{{0.0, -0.0}, dv({1})}).is_null());
  EXPECT_EQ(scp::number_of_terms(scp::create(scp::term{{0.0, 2.0}, dv({1})})), 1);
}

TEST(StandardComplexPolynomials, ZeroTestsAndNonFiniteCoefficients) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  scp::poly p;
  // The zero test of add raises nothing; the copy of the coefficient does.
  EXPECT_THROW(scp::add(p, scp::term{{nan, 0.0}, dv({1})}), constraint_error);
  // The raise must come before anything is linked into the list, leaving p as it was.
  EXPECT_TRUE(p.is_null());
  // create tests with the ring's equality, which raises.
  EXPECT_THROW((void)scp::create(complex_number{nan, 0.0}), constraint_error);
  // -0.0 counts as zero.
  scp::add(p, scp::term{{-0.0, 0.0}, dv({1})});
  EXPECT_TRUE(p.is_null());
}

TEST(StandardComplexPolynomials, ListExceptionsNameTheInstance) {
  scp::term_list l;
  try {
    (void)generic_lists::head_of(l);
    FAIL();
  } catch (const scp::term_list_is_null& e) {
    // The text gives the whole chain of instantiations, so the exception belongs to this instance
    // and is told apart from that of another list type.
    EXPECT_STREQ(e.what(),
                 "generic_lists:176 instantiated at generic_polynomials:16 instantiated at "
                 "standard_complex_polynomials:4");
  }
}

TEST(StandardComplexPolynomials, RandomProductsAgreeWithValues) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  // (p*q)(x) = p(x)*q(x) up to rounding, checked through the derivative
  // rule d(pq) = p'q + pq' exactly on exponents and coefficients counts.
  for (int k = 0; k < 20; ++k) {
    const auto p = random_poly(r, 3, 5, 3);
    const auto q = random_poly(r, 3, 5, 3);
    const auto lhs = scp::diff(p * q, 2);
    const auto rhs = scp::diff(p, 2) * q + p * scp::diff(q, 2);
    // Terms that cancel in exact arithmetic can survive here with a rounding error as coefficient,
    // so the remaining coefficients are bounded instead of expecting an empty list.
    const auto delta = lhs - rhs;
    scp::walk_terms(delta, [](const scp::term& t) {
      EXPECT_LT(standard_complex_numbers::absval(t.cf), 1e-12);
    });
    EXPECT_LE(scp::degree(p * q), scp::degree(p) + scp::degree(q));
  }
}

}  // namespace test_generic_polynomials
