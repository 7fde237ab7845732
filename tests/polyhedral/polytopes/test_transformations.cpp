// Unimodular transformations and the coordinate changes of vectors and
// point lists: the constructions of their design, inverses and
// determinants (also where 32-bit elimination overflows), exact products,
// the monomial map against exponents, and projections there and back.
#include <cmath>
#include <vector>

#include "../../common/seeded_random.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/polytopes/integer_vectors_utilities.hpp"
#include "polyhedral/polytopes/transformations.hpp"
#include "polyhedral/polytopes/transforming_integer_vector_lists.hpp"

namespace quellix_test {
namespace test_transformations {

namespace tr = quellix::transformations;
namespace ivu = quellix::integer_vectors_utilities;
namespace tivl = quellix::transforming_integer_vector_lists;
using quellix::constraint_error;
using quellix::test_support::seeded_random;
using imatrix = quellix::standard_integer_matrices::matrix;
using ilink = quellix::standard_integer_vectors::link_to_vector;

// Copies row i of the matrix behind t into a plain point, so that a test can compare it with a
// literal. t must hold a matrix, since it is dereferenced without a check.
point row(const tr::transformation& t, integer i) {
  point r;
  for (integer j = t->first_column(); j <= t->last_column(); ++j) r.push_back((*t)(i, j));
  return r;
}

// Takes the index ranges from the matrix itself, so a matrix without rows counts as an identity.
// Squareness is not checked: a 2 by 3 matrix with rows (1,0,0) and (0,1,0) would pass too.
bool is_identity(const tr::transformation& t) {
  for (integer i = t->first_row(); i <= t->last_row(); ++i)
    for (integer j = t->first_column(); j <= t->last_column(); ++j)
      if ((*t)(i, j) != (i == j ? 1 : 0)) return false;
  return true;
}

TEST(transformations, identity_create_and_rotate) {
  EXPECT_EQ(tr::dimension(tr::id(3)), 3);
  EXPECT_EQ(tr::id(0)->rows(), 0);
  // With a zero at the chosen index, or with nothing but zeros elsewhere, there is nothing to
  // eliminate and the identity is expected.
  EXPECT_TRUE(is_identity(tr::create(vec({0, 5}), 1)));
  EXPECT_TRUE(is_identity(tr::create(vec({4, 0}), 1)));
  EXPECT_TRUE(is_identity(tr::rotate(vec({2, 0, 3}), 2)));
  // An entry that stands alone keeps its sign: -4 is not turned into the gcd 4.
  const auto r0 = tr::rotate(vec({-4, 0, 0}), 1);
  EXPECT_TRUE(is_identity(r0));
  EXPECT_EQ(entries(r0 * vec({-4, 0, 0})), (point{-4, 0, 0}));
  const auto r = tr::rotate(vec({4, 6}), 1);
  // The second row must be orthogonal to (4, 6): -3*4 + 2*6 = 0. Any first row (a, b) with 4a + 6b
  // = 2 then gives the determinant 2a + 3b = 1, so the first row need not be compared.
  EXPECT_EQ(row(r, 2), (point{-3, 2}));
  EXPECT_EQ(entries(r * vec({4, 6})), (point{2, 0}));
  EXPECT_EQ(tr::sign(r), 1);
  // two steps: index 2, then index 3
  const ivector v = vec({6, 10, 15});
  // Each create clears one further entry against index 1: (6, 10, 15) becomes (2, 0, 15) by gcd(6,
  // 10) = 2, and then (1, 0, 0) by gcd(2, 15) = 1.
  const auto e1 = tr::create(v, 1);
  const auto e2 = tr::create(e1 * v, 1);
  const auto r3 = tr::rotate(v, 1);
  EXPECT_EQ(entries(r3 * v), (point{1, 0, 0}));
  // The step applied first stands on the right of the product; the other order would not reproduce
  // rotate.
  const auto both = e2 * e1;
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(row(r3, i), row(both, i));
  // A null vector gives a null transformation, and the sign of a null transformation is 0, a value
  // no unimodular matrix has.
  EXPECT_FALSE(tr::rotate(ilink(), 1));
  EXPECT_EQ(tr::sign(tr::transformation()), 0);
}

TEST(transformations, build_transfo_cases) {
  // Row i is the vector divided by its positive gcd: (0, -3) / 3 = (0, -1). The sign of the
  // entries stays, here and for (-2, -4) below.
  const auto a = tr::build_transfo(vec({0, -3}), 1);
  EXPECT_EQ(row(a, 1), (point{0, -1}));
  EXPECT_EQ(row(a, 2), (point{1, 0}));
  const auto b = tr::build_transfo(vec({0, -3}), 2);
  EXPECT_EQ(row(b, 1), (point{1, 0}));
  EXPECT_EQ(row(b, 2), (point{0, -1}));
  // The chosen component is 0 here, yet row 2 is still the whole vector. The determinant is -1, so
  // callers may count on unimodularity but not on a positive sign.
  const auto c = tr::build_transfo(vec({3, 0, 5}), 2);
  EXPECT_EQ(row(c, 2), (point{3, 0, 5}));
  EXPECT_EQ(tr::sign(c), -1);
  EXPECT_EQ(row(tr::build_transfo(vec({-2, -4}), 2), 2), (point{-1, -2}));
  // A zero vector has gcd 0 and no primitive direction to put in a row; the identity is expected
  // instead.
  EXPECT_TRUE(is_identity(tr::build_transfo(vec({0, 0, 0}), 2)));
}

// Random vectors: rotate and build_transfo are unimodular, invert gives
// their inverses, and build_transfo's row i gives <v, x>/gcd.
TEST(transformations, random_constructions_inverses_and_rows) {
  // The fixed seed makes a trial number in a failure message reproducible.
  seeded_random rnd(1120);
  for (int trial = 0; trial < quellix::test_support::rounds(200); ++trial) {
    const integer n = 1 + rnd.below(5);
    ivector v(1, n), x(1, n);
    for (integer k = 1; k <= n; ++k) {
      // Extra zeros are mixed in so that the special cases, such as a zero at index i or a lone
      // nonzero entry, come up often.
      v(k) = rnd.below(3) == 0 ? 0 : rnd.between(-30, 30);
      x(k) = rnd.between(-9, 9);
    }
    const integer i = 1 + rnd.below(n);
    integer g = 0;
    std::int64_t vx = 0;
    // Starting from 0, std::gcd gives a nonnegative result that stays 0 only for the zero vector,
    // which the check on g further down relies on. The inner product is summed in 64 bits.
    for (integer k = 1; k <= n; ++k) g = std::gcd(g, v(k)), vx += std::int64_t{v(k)} * x(k);
    for (const auto& t : {tr::rotate(v, i), tr::build_transfo(v, i)}) {
      EXPECT_TRUE(is_identity(tr::invert(t) * t)) << "trial " << trial;
      EXPECT_TRUE(is_identity(t * tr::invert(t))) << "trial " << trial;
      EXPECT_EQ(std::abs(tr::sign(t)), 1);
    }
    EXPECT_EQ(tr::sign(tr::rotate(v, i)), 1);
    // With v(i) = 0 the image need not have the gcd at i: create on (0, 5) at index 1 is the
    // identity and leaves 5 at index 2.
    if (v(i) != 0) {
      // the positive gcd at i, or v(i) itself when it is alone
      bool alone = true;
      for (integer k = 1; k <= n; ++k) alone = alone && (k == i || v(k) == 0);
      const ivector image = tr::rotate(v, i) * v;
      for (integer k = 1; k <= n; ++k)
        EXPECT_EQ(image(k), k != i ? 0 : alone ? v(i) : g) << "trial " << trial;
    }
    // Row i is v / g, so component i of the image is <v, x> / g. The division is exact because g
    // divides each v(k); the zero vector is left out to avoid dividing by 0.
    if (g != 0) {
      EXPECT_EQ((tr::build_transfo(v, i) * x)(i), vx / g) << "trial " << trial;
    }
  }
}

TEST(transformations, exact_inverse_past_32_bit_elimination_and_exact_products) {
  const imatrix m = matrix_by_rows<imatrix>(
      6, 6, std::vector<integer>{1, 2, 9, 3, 3, 9, 9, 0, 6, 4, 4, 7, 4, 8, 4, 3, 3, 6,
                                 8, 9, 4, 0, 3, 8, 8, 8, 4, 6, 6, 3, 8, 8, 0, 7, 2, 6});
  const auto t = tr::create(m);
  EXPECT_EQ(tr::sign(t), 1);
  const auto inverse = tr::invert(t);
  EXPECT_TRUE(is_identity(t * inverse));
  EXPECT_TRUE(is_identity(inverse * t));
  // The determinant is 2, so the inverse would hold 1/2 and is no integer matrix; invert must
  // raise instead of rounding.
  EXPECT_THROW(
      tr::invert(tr::create(matrix_by_rows<imatrix>(2, 2, std::vector<integer>{2, 0, 0, 1}))),
      constraint_error);
  // The determinant is 65537*1 - 65536*1 = 1, so the matrix is unimodular although its products
  // overflow easily.
  const auto big =
      tr::create(matrix_by_rows<imatrix>(2, 2, std::vector<integer>{65537, 65536, 1, 1}));
  EXPECT_EQ(tr::sign(big), 1);
  // 65537 * 65536 = 4295032832 does not fit in 32 bits. Reduced modulo 2^32 it would be 65536, a
  // plausible but wrong value, hence the demand for an exception.
  EXPECT_THROW(big * vec({65536, 0}), constraint_error);
  ivector w = vec({65536, 0});
  EXPECT_THROW(tr::apply(big, w), constraint_error);
  // The failed apply must leave its argument as it was, with no component already overwritten.
  EXPECT_EQ(entries(w), (point{65536, 0}));
  auto p = big;
  EXPECT_THROW(tr::mult1(p, big), constraint_error);
  const auto tt = tr::transpose(big);
  EXPECT_EQ(row(tt, 1), (point{65537, 1}));
}

TEST(transformations, monomial_map_pairs_with_exponents) {
  using quellix::standard_complex_numbers::complex_number;
  quellix::standard_complex_vectors::vector x(1, 1);
  x(1) = complex_number{2.0, 1.0};
  // The exponent -1 makes the map x -> 1/x. The parts are compared for equality, without a
  // tolerance, so the result has to agree with the plain complex division to the last bit.
  const auto y = tr::create(matrix_by_rows<imatrix>(1, 1, std::vector<integer>{-1})) * x;
  const complex_number inv = complex_number{1.0, 0.0} / x(1);
  EXPECT_EQ(y(1).re, inv.re);
  EXPECT_EQ(y(1).im, inv.im);
  seeded_random rnd(1121);
  for (int trial = 0; trial < quellix::test_support::rounds(50); ++trial) {
    const integer n = 1 + rnd.below(4);
    ivector v(1, n), b(1, n);
    quellix::standard_complex_vectors::vector z(1, n);
    for (integer k = 1; k <= n; ++k) {
      v(k) = rnd.between(-4, 4);
      b(k) = rnd.between(-2, 2);
      const double a = rnd.uniform(-3.0, 3.0);
      // Points on the unit circle keep modulus 1 under all powers, so an absolute tolerance of
      // 1e-9 suits each trial.
      z(k) = complex_number{std::cos(a), std::sin(a)};
    }
    const auto t = tr::build_transfo(v, 1 + rnd.below(n));
    const auto image = t * z;
    const ivector tb = t * b;
    complex_number lhs{1.0, 0.0}, rhs{1.0, 0.0};
    for (integer k = 1; k <= n; ++k) {
      // Both sides are monomials in z. If image(k) is the product over j of z(j)^t(j,k), raising
      // it to b(k) and multiplying over k gives z(j) the exponent sum of t(j,k)*b(k), which is
      // (t*b)(j). The columns of t thus act as exponents; using the rows would break the equality
      // for a t that is not symmetric.
      lhs = lhs * power(image(k), b(k));
      rhs = rhs * power(z(k), tb(k));
    }
    EXPECT_NEAR(lhs.re, rhs.re, 1e-9) << "trial " << trial;
    EXPECT_NEAR(lhs.im, rhs.im, 1e-9) << "trial " << trial;
  }
  auto identity_map = tr::id(2);
  quellix::standard_complex_vectors::vector u(1, 2);
  u(1) = complex_number{0.5, -2.0};
  u(2) = complex_number{3.0, 0.0};
  const auto same = identity_map * u;
  EXPECT_EQ(same(1).re, 0.5);
  EXPECT_EQ(same(2).re, 3.0);
}

TEST(integer_vectors_utilities, pivot_reduce_insert) {
  // The pivot is the index of the first nonzero entry. A zero vector of length 3 gives 4, one past
  // its end, and a null link gives 0.
  EXPECT_EQ(ivu::pivot(vec({0, 0, 0})), 4);
  EXPECT_EQ(ivu::pivot(vec({0, -2, 5})), 2);
  EXPECT_EQ(ivu::pivot(ilink()), 0);
  const ivector r = ivu::reduce(vec({7, 8, 9}), 3);
  EXPECT_EQ(entries(r), (point{7, 8}));
  EXPECT_EQ(r.first(), 1);
  EXPECT_EQ(r.last(), 2);
  EXPECT_EQ(entries(ivu::reduce(vec({7, 8, 9}), 1)), (point{8, 9}));
  EXPECT_EQ(entries(ivu::insert(vec({7, 8}), 2, 0)), (point{7, 0, 8}));
  // An index one past the end is allowed and appends.
  EXPECT_EQ(entries(ivu::insert(vec({7, 8}), 3, 0)), (point{7, 8, 0}));
  // For a null link, inserted makes a vector of one component whose range starts at the given
  // index, here 4.
  const auto one = ivu::inserted(ilink(), 4, 9);
  EXPECT_EQ(one->first(), 4);
  EXPECT_EQ((*one)(4), 9);
  ilink null;
  // The in-place insert leaves a null link null, whereas insert_and_transform creates the vector
  // before it transforms.
  ivu::insert(null, 1, 1);
  EXPECT_EQ(null, nullptr);
  ivu::insert_and_transform(null, 1, 5, tr::id(1));
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(entries(*null), (point{5}));
}

TEST(transforming_integer_vector_lists, shifts_projections_and_back) {
  ilist l = list_of({{1, 2, 3}, {4, 5, 6}, {1, 2, 3}});
  // Shifting subtracts the vector from each point, and equal points stay in the list as separate
  // entries, in order.
  const ilist s = tivl::shifted(l, vec({1, 1, 1}));
  EXPECT_EQ(points_of(s), (std::vector<point>{{0, 1, 2}, {3, 4, 5}, {0, 1, 2}}));
  EXPECT_EQ(points_of(tivl::shifted(l, ilink())), points_of(l));
  tivl::shift(l, ilink());
  tivl::shift(l, vec({1, 2, 3}));
  EXPECT_EQ(points_of(l), (std::vector<point>{{0, 0, 0}, {3, 3, 3}, {0, 0, 0}}));
  EXPECT_TRUE(quellix::lists_of_integer_vectors::is_null(tivl::reduced(ilist(), 1)));
  // there and back: points of a plane <v, x> = c projected and lifted back
  const ivector v = vec({2, 3, -1});
  // The gcd of v is 1, so s2 sends each point of the plane to one with second component 5.
  // Dropping that constant loses nothing: putting 5 back at index 2 and applying the inverse t2
  // restores the points.
  const auto s2 = tr::build_transfo(v, 2);
  const auto t2 = tr::invert(s2);
  const ilist plane = list_of({{1, 1, 0}, {0, 2, 1}, {3, 0, 1}, {-1, 2, -1}});  // <v, x> = 5
  const ilist reduced = tivl::transformed_and_reduced(s2, 2, plane);
  for (const point& p : points_of(reduced)) EXPECT_EQ(p.size(), 2u);
  const ilist back = tivl::inserted_and_transformed(reduced, 2, 5, t2);
  EXPECT_EQ(points_of(back), points_of(plane));
  ilist q = list_of({{4, 7}, {-2, 0}, {1, 1}});
  const auto sq = tr::rotate(vec({3, 5, 2}), 1);
  tivl::insert_and_transform(q, 3, 6, sq);
  // Undoes the line above in reverse order: the inverse brings the 6 back to index 3, and only
  // then may that component be dropped.
  tivl::transform_and_reduce(tr::invert(sq), 3, q);
  EXPECT_EQ(points_of(q), (std::vector<point>{{4, 7}, {-2, 0}, {1, 1}}));
  ilist m = list_of({{1, 2}, {3, 4}});
  // The rows are (0, 1) and (1, 0), a swap of the two coordinates.
  tivl::apply(m, tr::build_transfo(vec({0, 1}), 1));
  EXPECT_EQ(points_of(m), (std::vector<point>{{2, 1}, {4, 3}}));
  EXPECT_EQ(points_of(tivl::operator*(m, tr::id(2))), points_of(m));
  // The points become (9, 2, 1) and (9, 4, 3); dropping component 2 then leaves (9, 1) and (9, 3).
  tivl::insert(m, 1, 9);
  tivl::reduce(m, 2);
  EXPECT_EQ(points_of(m), (std::vector<point>{{9, 1}, {9, 3}}));
}

}  // namespace test_transformations
}  // namespace quellix_test
