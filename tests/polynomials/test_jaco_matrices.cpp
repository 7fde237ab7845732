/*
 * Compares several ways to get the Jacobian matrix of a polynomial system and its values at a
 * point. A system is differentiated into a matrix of polynomials, which can be evaluated as it
 * stands or turned into Horner forms first. A second path fills a matrix of coefficient-parametric
 * forms together with vectors of factors, and needs the coefficient vectors of the system again at
 * evaluation. Values from these paths are held against each other, against hand-made derivatives
 * and against diff on random systems. Index ranges, null entries and the clearing of matrices and
 * links are checked too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"

namespace test_jaco_matrices {

using namespace quellix;
using namespace quellix_test;
namespace scp = quellix::standard_complex_polynomials;
namespace scf = quellix::standard_complex_poly_functions;
namespace sys = quellix::standard_complex_poly_systems;
namespace jm = quellix::standard_complex_jaco_matrices;
using vec = standard_complex_vectors::vector;
using mat = standard_complex_matrices::matrix;
using c = complex_number;

// The coefficient vectors of a system, as a vecvec over its range.
standard_complex_vecvecs::vecvec coefficients(const sys::poly_sys& p) {
  // The range is the system's own, so v(i) belongs to equation i whatever index the system starts
  // at.
  standard_complex_vecvecs::vecvec v(p.first(), p.last());
  for (integer i = p.first(); i <= p.last(); ++i) v(i) = std::make_shared<vec>(scf::coeff(p(i)));
  return v;
}

// Evaluates the Jacobian at x by the coefficient-parametric path: create fills forms in j and
// factors in m per equation and unknown, and eval joins them with the coefficients, taken from p
// separately. Both matrices must have their ranges before create is called.
mat coefficient_jacobian(const sys::poly_sys& p, const vec& x) {
  // The symbolic Jacobian is made just for its column count. The maximum with 1 keeps j and m from
  // having an empty column range when no equation has unknowns.
  const integer n = std::max<integer>(1, jm::create(p).last_column());
  jm::eval_coeff_jaco_mat j(p.first(), p.last(), 1, n);
  jm::mult_factors m(p.first(), p.last(), 1, n);
  jm::create(p, j, m);
  return jm::eval(j, m, coefficients(p), x);
}

TEST(JacobianMatrices, OfASmallSystem) {
  sys::poly_sys p(1, 2);
  p(1) = cp({{1, {2, 0}}, {1, {0, 1}}});  // x1^2 + x2
  p(2) = cp({{1, {1, 1}}});               // x1*x2
  const jm::jaco_mat j = jm::create(p);
  ASSERT_EQ(j.first_row(), 1);
  ASSERT_EQ(j.last_row(), 2);
  ASSERT_EQ(j.first_column(), 1);
  ASSERT_EQ(j.last_column(), 2);
  EXPECT_TRUE(scp::equal(j(1, 1), cp({{2, {1, 0}}})));
  EXPECT_TRUE(scp::equal(j(1, 2), cp({{1, {0, 0}}})));
  EXPECT_TRUE(scp::equal(j(2, 1), cp({{1, {0, 1}}})));
  EXPECT_TRUE(scp::equal(j(2, 2), cp({{1, {1, 0}}})));
  const c a{0.25, -1.5}, b{3.0, 0.5};
  const vec x(1, {a, b});
  const c two_a = standard_complex_numbers::create(2) * a;
  // Rows are equations and columns unknowns: (2*x1, 1) and (x2, x1) at x = (a, b), where 2a = 0.5
  // - 3i. The array counts from 0 and the matrices from 1, hence the shifts by one below.
  const c expected[2][2] = {{two_a, {1.0, 0.0}}, {b, a}};
  const jm::eval_jaco_mat f = jm::create(j);
  // The Horner values must stay first, since the bitwise checks after the loop read values[0].
  const mat values[] = {jm::eval(f, x), jm::eval(j, x), coefficient_jacobian(p, x)};
  for (const mat& v : values)
    for (integer i = 1; i <= 2; ++i)
      for (integer k = 1; k <= 2; ++k) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(k));
        // A tolerance instead of equal bits, so that a path may order its multiplications
        // differently.
        EXPECT_LT(standard_complex_numbers::absval(v(i, k) - expected[i - 1][k - 1]), 1e-15);
      }
  // The Horner values are exact here: 2a is formed as (2*1)*a.
  EXPECT_TRUE(same_bits(values[0](1, 1), standard_complex_numbers::create(2) * a));
  // The factor 1 is multiplied in explicitly, so the expected value goes through a complex product
  // as the form does.
  EXPECT_TRUE(same_bits(values[0](2, 1), c{1.0, 0.0} * b));
}

TEST(JacobianMatrices, ColumnsFromTheFirstEquationWithUnknowns) {
  // p(0) stays null and p(2) is the constant 4 with an empty exponent list, so the three columns
  // can come from p(1) = x1*x3^2 alone.
  sys::poly_sys p(0, 2);
  p(1) = cp({{1, {1, 0, 2}}});
  p(2) = cp({{4, {}}});
  const jm::jaco_mat j = jm::create(p);
  EXPECT_EQ(j.first_row(), 0);
  EXPECT_EQ(j.last_row(), 2);
  EXPECT_EQ(j.first_column(), 1);
  EXPECT_EQ(j.last_column(), 3);
  for (integer k = 1; k <= 3; ++k) {
    EXPECT_TRUE(j(0, k).is_null());
    EXPECT_TRUE(j(2, k).is_null());
  }
  // x2 has exponent 0 in x1*x3^2, so this derivative vanishes although the equation itself is not
  // null.
  EXPECT_TRUE(j(1, 2).is_null());
  const jm::eval_jaco_mat f = jm::create(j);
  EXPECT_TRUE(f(1, 2).is_null());
  const mat v = jm::eval(f, vec(1, {c{1, 1}, c{2, 2}, c{3, 3}}));
  EXPECT_TRUE(same_bits(v(1, 2), {0.0, 0.0}));
  EXPECT_TRUE(same_bits(v(0, 1), {0.0, 0.0}));
  // The coefficient-parametric matrix: null forms and zero factors where
  // the unknown does not occur.
  jm::eval_coeff_jaco_mat cj(0, 2, 1, 3);
  // The factors take the same row and column ranges as the forms, since entry (i, k) of one is
  // used with entry (i, k) of the other.
  jm::mult_factors m(0, 2, 1, 3);
  jm::create(p, cj, m);
  EXPECT_TRUE(cj(1, 2).is_null());
  ASSERT_TRUE(m(1, 2));
  // A factor vector has one element per term of its equation, also where the derivative is zero:
  // p(1) has one term, so the length is 1. The null p(0) has no terms and gets length 0.
  EXPECT_EQ(m(1, 2)->length(), 1);
  EXPECT_TRUE(same_bits((*m(1, 2))(1), {0.0, 0.0}));
  // The factor is the exponent that differentiation brings down, 2 for x3^2.
  EXPECT_TRUE(same_bits((*m(1, 3))(1), {2.0, 0.0}));
  EXPECT_EQ(m(0, 1)->length(), 0);
  // Two columns cannot hold the derivatives by three unknowns; create refuses the matrix even
  // though m has the right ranges.
  jm::eval_coeff_jaco_mat small(0, 2, 1, 2);
  EXPECT_THROW(jm::create(p, small, m), constraint_error);
  // No equation with unknowns: no columns.
  sys::poly_sys z(1, 2);
  EXPECT_EQ(jm::create(z).columns(), 0);
}

TEST(JacobianMatrices, IntoACallersMatrix) {
  sys::poly_sys p(1, 2);
  p(1) = cp({{3, {2, 1}}, {1, {0, 1}}, {2, {0, 0}}});
  p(2) = cp({{1, {1, 1}}, {-1, {1, 0}}});
  const jm::eval_jaco_mat f = jm::create(jm::create(p));
  const vec x(1, {c{0.5, 0.25}, c{-1.0, 2.0}});
  mat a(1, 2, 1, 2);
  // The caller's matrix is filled in place and must agree bit for bit with the returned one, not
  // just closely.
  jm::eval(a, f, x);
  const mat b = jm::eval(f, x);
  for (integer i = 1; i <= 2; ++i)
    for (integer k = 1; k <= 2; ++k) EXPECT_TRUE(same_bits(a(i, k), b(i, k)));
  // Two rows by two columns as needed, but with rows 0..1 in place of 1..2: the ranges have to
  // match, not only the sizes.
  mat wrong(0, 1, 1, 2);
  EXPECT_THROW(jm::eval(wrong, f, x), constraint_error);
}

TEST(JacobianMatrices, RandomSystemsAgreeWithDerivatives) {
  seeded r;
  // The seed appears in each failure message, so a failing random run can be repeated.
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 30; ++round) {
    const integer n = 1 + r.below(4);
    sys::poly_sys p(1, n);
    for (auto& pi : p) pi = random_poly(r, n, 1 + r.below(8), 1 + r.below(4));
    vec x(1, n);
    for (auto& xi : x) xi = r.cnum();
    const jm::jaco_mat j = jm::create(p);
    const mat horner = jm::eval(jm::create(j), x);
    const mat parametric = coefficient_jacobian(p, x);
    // The loops below index columns up to n, so a wrong column count has to end the test here.
    ASSERT_EQ(horner.columns(), n) << "round " << round;
    for (integer i = 1; i <= n; ++i)
      for (integer k = 1; k <= n; ++k) {
        // The derivative, made again and evaluated term by term.
        const c d = scf::eval(scp::diff(std::as_const(p)(i), k), x);
        EXPECT_LT(standard_complex_numbers::absval(horner(i, k) - d), 1e-12) << "round " << round;
        EXPECT_LT(standard_complex_numbers::absval(parametric(i, k) - d), 1e-12)
            << "round " << round;
      }
  }
}

// Whether a and b hold the same terms in the same order: the same
// coefficient bits and equal exponent vectors (or both null).
bool same_terms(const scp::poly& a, const scp::poly& b) {
  // Pointers to the terms are collected, not copies, so they are valid only while a and b live.
  std::vector<const scp::term*> ta, tb;
  generic_polynomials::walk_terms(a, [&](const scp::term& t) { ta.push_back(&t); });
  generic_polynomials::walk_terms(b, [&](const scp::term& t) { tb.push_back(&t); });
  // Equal lengths must be settled first, because the loop indexes tb by the positions of ta.
  if (ta.size() != tb.size()) return false;
  for (std::size_t k = 0; k < ta.size(); ++k) {
    // A null exponent vector and an all-zero one count as different here, although both stand for
    // a constant term.
    if (!same_bits(ta[k]->cf, tb[k]->cf) || bool(ta[k]->dg) != bool(tb[k]->dg)) return false;
    // The check above made both pointers null or both non-null, so testing one of them is enough.
    if (ta[k]->dg && !generic_vectors::equal(ta[k]->dg, tb[k]->dg)) return false;
  }
  return true;
}

// The derivative that copies only the terms holding its unknown is diff's
// polynomial, term for term: on random polynomials, on polynomials with
// null exponent vectors beside all-zero ones, and on a term list out of
// order, which diff sorts.
TEST(JacobianMatrices, DerivativeIsDiffTermForTerm) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  // Fixed cases come first: the null polynomial, a lone constant with null exponents, null beside
  // all-zero exponents, null between terms with unknowns, and three terms of equal total degree 3.
  std::vector<scp::poly> cases = {scp::poly(), cp({{3, {}}}), cp({{2, {}}, {5, {0, 0}}}),
                                  cp({{1, {1, 0}}, {4, {}}, {-2, {0, 3}}}),
                                  cp({{1, {2, 1}}, {1, {1, 2}}, {1, {3, 0}}})};
  {
    // x1*x2 before x1^3 (against the term order): diff sorts its terms.
    generic_polynomials::term_list<complex_number, degrees> first, last;
    // By x1 these two terms give 1.5*x2 and (6+3i)*x1^2; in sorted order the second comes first,
    // so a derivative that kept the list order would differ from diff's.
    generic_lists::append(first, last, scp::term{c{1.5, 0.0}, dv({1, 1})});
    generic_lists::append(first, last, scp::term{c{2.0, 1.0}, dv({3, 0})});
    cases.emplace_back(first);
  }
  for (int round = 0; round < 40; ++round) {
    const integer n = 1 + r.below(5);
    cases.push_back(random_poly(r, n, 1 + r.below(10), 1 + r.below(5)));
  }
  for (std::size_t k = 0; k < cases.size(); ++k)
    for (integer i = 1; i <= 2; ++i) {
      const scp::poly& p = cases[k];
      // A polynomial in one unknown has no derivative by unknown 2, so that pair is passed over.
      if (generic_polynomials::number_of_unknowns(p) < i) continue;
      EXPECT_TRUE(same_terms(jm::derivative(p, i), scp::diff(p, i)))
          << "case " << k << ", unknown " << i;
    }
}

// The Jacobian of x1 - 1, ..., xn - 1 holds its diagonal alone: every
// other entry is the null polynomial and the null form, evaluates to zero,
// and the diagonal evaluates as the forms of diff's derivatives.
TEST(JacobianMatrices, DiagonalSystemHoldsItsDiagonalAlone) {
  const integer n = 9;
  sys::poly_sys p(1, n);
  for (integer i = 1; i <= n; ++i) {
    standard_natural_vectors::vector e(1, n);
    e(i) = 1;
    add(p(i), scp::term{c{1.0, 0.0}, std::make_shared<standard_natural_vectors::vector>(e)});
    // The constant gets an all-zero vector of length n, not a null one, so both terms of an
    // equation have n exponents.
    add(p(i), scp::term{c{-1.0, 0.0}, std::make_shared<standard_natural_vectors::vector>(1, n)});
  }
  const jm::jaco_mat j = jm::create(p);
  const jm::eval_jaco_mat f = jm::create(j);
  // The copy is compared below bit for bit with its source, so copying has to carry over the null
  // entries as well as the diagonal.
  const jm::eval_jaco_mat copy = f;
  vec x(1, n);
  for (integer k = 1; k <= n; ++k) x(k) = c{0.5 * k, -0.25 * k};
  const mat values = jm::eval(f, x), copied = jm::eval(copy, x);
  for (integer i = 1; i <= n; ++i)
    for (integer k = 1; k <= n; ++k) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(k));
      EXPECT_EQ(j(i, k).is_null(), i != k);
      EXPECT_EQ(f(i, k).is_null(), i != k);
      // The reference is built from diff without the Jacobian code; as_const hands it a const
      // polynomial, so p is unchanged for later entries.
      const auto form = scf::create(scp::diff(std::as_const(p)(i), k));
      EXPECT_TRUE(same_bits(values(i, k), scf::eval(form, x)));
      EXPECT_TRUE(same_bits(copied(i, k), values(i, k)));
      if (i != k) {
        EXPECT_TRUE(same_bits(values(i, k), {0.0, 0.0}));
      }
    }
}

TEST(JacobianMatrices, ClearingAndLinks) {
  sys::poly_sys p(1, 1);
  p(1) = cp({{1, {2}}});
  jm::jaco_mat j = jm::create(p);
  jm::eval_jaco_mat f = jm::create(j);
  // Clearing a matrix nulls its entries but keeps its ranges, which is why (1, 1) can still be
  // indexed afterwards.
  jm::clear(j);
  jm::clear(f);
  EXPECT_TRUE(j(1, 1).is_null());
  EXPECT_TRUE(f(1, 1).is_null());
  // Both ways of clearing have to accept a link that points to nothing.
  jm::link_to_jaco_mat none;
  jm::clear(none);
  jm::shallow_clear(none);
  auto l = std::make_shared<jm::jaco_mat>(jm::create(p));
  auto other = l;
  // Two links share one matrix here. The shallow clear resets l alone, and the matrix with its
  // entry 2*x1 lives on through other.
  jm::shallow_clear(l);
  EXPECT_FALSE(l);
  EXPECT_TRUE(scp::equal((*other)(1, 1), cp({{2, {1}}})));
  jm::clear(other);
  EXPECT_FALSE(other);
  jm::mult_factors m(1, 1, 1, 1);
  m(1, 1) = std::make_shared<vec>(1, 1);
  // For factors, an entry is itself a link, so clearing leaves null pointers in place of vectors.
  jm::clear(m);
  EXPECT_FALSE(m(1, 1));
}

}  // namespace test_jaco_matrices
