/*
 * Checks the evaluation of polynomials and polynomial systems by several routes: nested forms,
 * nested forms that look their coefficients up in a separate vector, and term by term. Where two
 * routes perform the same operations in the same order, results are compared bit for bit with a
 * value built by the local mul and add; where they differ in rounding, a small bound is used.
 * Further tests cover the shape of the forms, operations on systems, clearing of links, and
 * coefficients that own storage.
 */
#include <gtest/gtest.h>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"
#include "polynomials/standard_complex_poly_systems.hpp"

namespace test_poly_functions {

using namespace quellix;
using namespace quellix_test;
namespace scp = quellix::standard_complex_polynomials;
namespace scf = quellix::standard_complex_poly_functions;
namespace sys = quellix::standard_complex_poly_systems;
namespace ssf = quellix::standard_complex_poly_sysfun;
using vec = standard_complex_vectors::vector;
using kind = scf::kind;
using c = complex_number;

// Taking the first operand by value lets the in-place library routine work on a copy. Nested calls
// then spell out the order of operations, which matters because floating-point results depend on
// it.
c mul(c a, const c& b) {
  standard_complex_numbers::mul(a, b);
  return a;
}
c add(c a, const c& b) {
  standard_complex_numbers::add(a, b);
  return a;
}

// Parts such as 0.3 and 0.45 have no exact binary form, so products round and a changed order of
// operations can show in the bits.
const c a{0.3, -1.7};
const c b{-2.1, 0.45};
const c one{1.0, 0.0};

// ---------------------------------------------------------------------------
// Shapes and values of the nested forms.

TEST(NestedForms, ZeroAndConstantsWithoutUnknowns) {
  const scp::poly zero;
  const scf::eval_poly f = scf::create(zero);
  EXPECT_TRUE(f.is_null());
  EXPECT_TRUE(scf::create_coeff(zero).is_null());
  EXPECT_TRUE(same_bits(scf::eval(f, vec(1, {a})), {0.0, 0.0}));
  // The coefficient vector of the zero polynomial is empty but still starts at index 1.
  EXPECT_EQ(scf::coeff(zero).length(), 0);
  EXPECT_EQ(scf::coeff(zero).first(), 1);
  // A leading term without exponent vector: zero unknowns, the null form.
  EXPECT_TRUE(scf::create(cp({{5, {}}})).is_null());
  EXPECT_TRUE(same_bits(scf::eval(scf::create(cp({{5, {}}})), vec(1, {a})), {0.0, 0.0}));
  scf::eval_poly g;
  scf::clear(g);
  EXPECT_TRUE(g.is_null());
}

TEST(NestedForms, ConstantWithZeroExponents) {
  const auto p = cp({{4, {0, 0, 0}}});
  const auto f = scf::create(p);
  // Since the remaining exponents are all zero, the nested form stops at the root: one array 0..0
  // with the coefficient as its leaf, in spite of the three unknowns.
  const auto r = f.root();
  ASSERT_EQ(r.last(), 0);
  EXPECT_EQ(r.entry_kind(0), kind::coefficient);
  EXPECT_TRUE(same_bits(r.leaf(0), {4.0, 0.0}));
  EXPECT_TRUE(same_bits(scf::eval(f, vec(1, {a, b, a})), {4.0, 0.0}));
  // The coefficient-parametric form: a chain of three arrays 0..0.
  const auto g = scf::create_coeff(p);
  // Two steps down from the root reach the third array, one array for each unknown; only the last
  // holds a leaf.
  auto v = g.root();
  for (int level = 1; level < 3; ++level) {
    ASSERT_EQ(v.last(), 0);
    ASSERT_EQ(v.entry_kind(0), kind::polynomial);
    v = v.subform(0);
  }
  ASSERT_EQ(v.last(), 0);
  EXPECT_EQ(v.entry_kind(0), kind::coefficient);
  // A leaf of this form is a position in the coefficient vector, not a value. That is why the
  // evaluation below returns the b passed in and not the 4 of p.
  EXPECT_EQ(v.leaf(0), 1);
  EXPECT_TRUE(same_bits(scf::eval(g, vec(1, {b}), vec(1, {a, b, a})), b));
}

TEST(NestedForms, UnivariateCube) {
  const auto f = scf::create(cp({{1, {3}}}));
  const auto r = f.root();
  // The array index is the exponent of x1, so x1^3 needs 0..3. Missing powers are null subforms
  // rather than zero coefficients.
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(r.entry_kind(3), kind::coefficient);
  for (integer j = 0; j < 3; ++j) {
    EXPECT_EQ(r.entry_kind(j), kind::polynomial);
    EXPECT_TRUE(r.subform(j).is_null());
  }
  // Evaluation starts from the highest coefficient and multiplies by the unknown once per step
  // down; the null entries add nothing.
  EXPECT_TRUE(same_bits(scf::eval(f, vec(1, {a})), mul(mul(mul(one, a), a), a)));
}

TEST(NestedForms, WorkedExampleEvaluatesInItsOwnOrder) {
  const auto p = cp({{1, {1, 1}}, {3, {0, 0}}});  // x1*x2 + 3
  const auto f = scf::create(p);
  const auto r = f.root();
  ASSERT_EQ(r.last(), 1);
  // The exponent of x1 chooses the subform in x2: index 0 holds the constant 3 as a direct leaf,
  // index 1 holds x2 with coefficient 1 at its own index 1.
  const auto low = r.subform(0), high = r.subform(1);
  ASSERT_EQ(low.last(), 0);
  EXPECT_EQ(low.entry_kind(0), kind::coefficient);
  EXPECT_TRUE(same_bits(low.leaf(0), {3.0, 0.0}));
  ASSERT_EQ(high.last(), 1);
  EXPECT_EQ(high.entry_kind(1), kind::coefficient);
  EXPECT_TRUE(high.subform(0).is_null());
  // Inner forms come first, so the coefficient is multiplied by x2 before x1, and the 3 is added
  // last. Swapping a and b here could change the last bits.
  const c expected = add(mul(mul(one, b), a), c{3.0, 0.0});
  EXPECT_TRUE(same_bits(scf::eval(f, vec(1, {a, b})), expected));
  // Read from the first index on: a point indexed from 0 gives the same.
  EXPECT_TRUE(same_bits(scf::eval(f, vec(0, {a, b})), expected));
  EXPECT_TRUE(same_bits(scf::eval(scf::create_coeff(p), scf::coeff(p), vec(1, {a, b})), expected));
  // A point with fewer coordinates than the form has unknowns is refused.
  EXPECT_THROW((void)scf::eval(f, vec(1, {a})), constraint_error);
}

TEST(NestedForms, EarlyLeafOnlyInTheNestedForm) {
  const auto p = cp({{1, {2, 0, 0}}});  // x1^2 in three unknowns
  const auto f = scf::create(p);
  const auto r = f.root();
  ASSERT_EQ(r.last(), 2);
  EXPECT_TRUE(r.subform(0).is_null());
  EXPECT_TRUE(r.subform(1).is_null());
  // After x1^2 the other exponents are zero, so the leaf sits in the second array already.
  const auto s = r.subform(2);
  ASSERT_EQ(s.last(), 0);
  EXPECT_EQ(s.entry_kind(0), kind::coefficient);
  // The coefficient-parametric form does not stop early: it goes on to the third array, where the
  // leaf is position 1.
  const auto g = scf::create_coeff(p);
  const auto t = g.root().subform(2);
  ASSERT_EQ(t.last(), 0);
  ASSERT_EQ(t.entry_kind(0), kind::polynomial);
  const auto u = t.subform(0);
  ASSERT_EQ(u.last(), 0);
  EXPECT_EQ(u.entry_kind(0), kind::coefficient);
  EXPECT_EQ(u.leaf(0), 1);
}

TEST(NestedForms, NullAndZeroConstantsAreSummed) {
  scp::poly p = cp({{1, {1, 0}}, {2, {0, 0}}});
  // A term without exponent vector is not merged with the one whose exponents are zero, so the
  // polynomial has three terms, two of them constants. The nested form adds them: 2 + 5 = 7.
  scp::add(p, scp::term{{5.0, 0.0}, nullptr});
  ASSERT_EQ(scp::number_of_terms(p), 3);
  const c x = scf::eval(scf::create(p), vec(1, {a, b}));
  EXPECT_TRUE(same_bits(x, add(mul(one, a), c{7.0, 0.0})));
  // The coefficient-parametric form refuses such a polynomial, and the nested form refuses terms
  // whose exponent vectors differ in length.
  EXPECT_THROW((void)scf::create_coeff(p), constraint_error);
  EXPECT_THROW((void)scf::create(cp({{1, {1, 0}}, {1, {1}}})), constraint_error);
}

TEST(NestedForms, CoefficientParametricDerivatives) {
  const auto p = cp({{2, {2, 1}}, {3, {0, 2}}, {5, {1, 0}}});
  scf::eval_coeff_poly d;
  vec m(1, 3);
  // The derivative comes in two parts: a form d and a multiplier per term, here the exponents 2, 0
  // and 1 of x1.
  scf::diff(p, 1, d, m);
  EXPECT_TRUE(same_bits(m(1), {2.0, 0.0}));
  EXPECT_TRUE(same_bits(m(2), {0.0, 0.0}));
  EXPECT_TRUE(same_bits(m(3), {1.0, 0.0}));
  vec w = scf::coeff(p);
  // Scaling gives the coefficients 4, 0 and 5, so d with w evaluates 4*x1*x2 + 5, the same
  // polynomial as differentiating first.
  for (integer k = 1; k <= 3; ++k) w(k) = mul(m(k), w(k));
  const vec x(1, {a, b});
  const c expected = scf::eval(scf::create(scp::diff(p, 1)), x);
  EXPECT_LT(standard_complex_numbers::absval(scf::eval(d, w, x) - expected), 1e-14);
  // No term has unknown 3... of two: diff with respect to an absent unknown.
  const auto q = cp({{1, {1, 0}}, {1, {0, 0}}});
  scf::eval_coeff_poly e;
  vec f(1, 2);
  // The nines must be overwritten: even when the derivative is null, each multiplier has to be set
  // to zero.
  f(1) = f(2) = c{9.0, 9.0};
  scf::diff(q, 2, e, f);
  EXPECT_TRUE(e.is_null());
  EXPECT_TRUE(same_bits(f(1), {0.0, 0.0}));
  EXPECT_TRUE(same_bits(f(2), {0.0, 0.0}));
}

TEST(TermByTerm, MonomialsAndSubstitution) {
  const vec x(1, {a, b});
  // The coefficient is the starting value, multiplied by x1 twice and then by x2.
  EXPECT_TRUE(
      same_bits(scf::eval(dv({2, 1}), c{3.0, 0.0}, x), mul(mul(mul(c{3.0, 0.0}, a), a), b)));
  EXPECT_TRUE(same_bits(scf::eval(degrees{}, b, x), b));
  const scp::term t{{2.0, 1.0}, dv({0, 2})};
  EXPECT_TRUE(same_bits(scf::eval(t, x), mul(mul(c{2.0, 1.0}, b), b)));
  // The extra argument takes the place of the term's own coefficient 2 + i.
  EXPECT_TRUE(same_bits(scf::eval(t, a, x), mul(mul(a, b), b)));
  const auto p = cp({{1, {1, 1}}, {1, {0, 1}}});  // x1*x2 + x2
  // Setting x1 to 1 removes that unknown, so both terms become y1 and merge into 2*y1.
  const auto s = scf::eval(p, one, 1);
  EXPECT_EQ(exponents_of(s), (std::vector<std::vector<natural>>{{1}}));
  EXPECT_TRUE(same_bits(scp::coeff(s, dv({1})), {2.0, 0.0}));
  // At x1 = 0 the first term disappears altogether, and 4*x2 is left as the only term.
  const auto z = scf::eval(cp({{1, {1, 1}}, {4, {0, 1}}}), c{0.0, 0.0}, 1);
  EXPECT_EQ(exponents_of(z), (std::vector<std::vector<natural>>{{1}}));
  const auto last = scf::eval(cp({{1, {1, 2}}}), b, 2);
  EXPECT_EQ(exponents_of(last), (std::vector<std::vector<natural>>{{1}}));
  EXPECT_TRUE(same_bits(scp::coeff(last, dv({1})), mul(mul(one, b), b)));
  const vec cf(1, {a, b});
  // Entry k of cf replaces the coefficient of term k, giving a*x1*x2 + b*x2, summed from zero in
  // term order.
  EXPECT_TRUE(same_bits(scf::eval(p, cf, x), add(add(c{0, 0}, mul(mul(a, a), b)), mul(b, b))));
}

TEST(NestedForms, RandomPolynomialsAgreeWithTermByTerm) {
  seeded r;
  // Puts the seed into the message of a failing check, so the random case can be repeated.
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int k = 0; k < 200; ++k) {
    const integer n = 1 + r.below(5);
    const auto p = random_poly(r, n, 1 + r.below(15), r.below(6));
    vec x(1, n);
    for (auto& xi : x) xi = r.cnum();
    const c horner = scf::eval(scf::create(p), x);
    const c plain = scf::eval(p, x);
    // The two routes round differently, so only closeness can be asked for here, unlike the bit
    // comparison below.
    EXPECT_LT(standard_complex_numbers::absval(horner - plain), 1e-12) << "case " << k;
    // The coefficient-parametric form with p's own coefficients takes the
    // same steps as the nested form.
    EXPECT_TRUE(same_bits(scf::eval(scf::create_coeff(p), scf::coeff(p), x), horner))
        << "case " << k;
    // Substituting x(n) for the last unknown leaves a polynomial with the
    // same value at the remaining coordinates.
    if (n > 1) {
      // Removing the last unknown leaves the numbers of the others unchanged, so the first n - 1
      // coordinates of x fit the result as they are.
      const auto s = scf::eval(p, x(n), n);
      vec y(1, n - 1);
      for (integer j = 1; j < n; ++j) y(j) = x(j);
      EXPECT_LT(standard_complex_numbers::absval(scf::eval(s, y) - plain), 1e-12) << "case " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// Systems and their forms.

TEST(PolySystems, RangesAndOperations) {
  sys::poly_sys p(0, 2), q(0, 2);
  p(0) = cp({{1, {1, 0}}});
  p(1) = cp({{2, {0, 1}}, {1, {0, 0}}});
  p(2) = cp({{1, {1, 1}}});
  q(0) = cp({{1, {0, 1}}});
  // Entries 1 and 2 of q are null, and adding a null polynomial must leave those of p as they
  // were.
  const auto s = p + q;
  EXPECT_EQ(s.first(), 0);
  EXPECT_EQ(s.last(), 2);
  EXPECT_TRUE(scp::equal(s(0), cp({{1, {1, 0}}, {1, {0, 1}}})));
  EXPECT_TRUE(scp::equal(s(1), p(1)));
  // The derivative of x1 is the constant 1 with zero exponents, while 2*x2 + 1 has no x1 and gives
  // the null polynomial.
  const auto d = sys::diff(std::as_const(p), 1);
  EXPECT_TRUE(scp::equal(d(0), cp({{1, {0, 0}}})));
  EXPECT_TRUE(d(1).is_null());
  EXPECT_TRUE(scp::equal(d(2), cp({{1, {0, 1}}})));
  auto e = p;
  // p is used again below, so subtracting in place from the copy must not change p itself.
  sys::sub(e, p);
  for (const auto& ei : e) EXPECT_TRUE(ei.is_null());
  const auto m = c{2.0, 0.0} * p;
  EXPECT_TRUE(scp::equal(m(1), cp({{4, {0, 1}}, {2, {0, 0}}})));
  EXPECT_TRUE(scp::equal((p * c{2.0, 0.0})(2), cp({{2, {1, 1}}})));
  EXPECT_TRUE(scp::equal((-p)(0), cp({{-1, {1, 0}}})));
  EXPECT_TRUE(scp::equal((s - q)(0), p(0)));
  sys::poly_sys short_one(0, 1);
  // The ranges 0..2 and 0..1 differ, so the sum is refused instead of being cut to the common
  // part.
  EXPECT_THROW((void)(p + short_one), constraint_error);
  // The range 1..0 has no entries; operations on it give empty results.
  const sys::poly_sys empty(1, 0);
  EXPECT_EQ((empty + empty).length(), 0);
  EXPECT_EQ(ssf::eval(ssf::create(empty), vec(1, {a})).length(), 0);
}

TEST(PolySystems, CopyAndClear) {
  sys::poly_sys p(1, 2), q(1, 3);
  p(1) = cp({{1, {1}}});
  p(2) = cp({{3, {0}}});
  q(1) = cp({{7, {2}}});
  q(3) = cp({{8, {1}}});
  // Only the range of p is written: q(1) loses its old 7 x^2, while q(3) lies beyond p and keeps
  // its value.
  sys::copy(p, q);
  EXPECT_TRUE(scp::equal(q(1), p(1)));
  EXPECT_TRUE(scp::equal(q(3), cp({{8, {1}}})));
  // Clearing makes the polynomials null but keeps the range. q(1) still has its term, so the copy
  // does not depend on p.
  sys::clear(p);
  EXPECT_TRUE(p(1).is_null());
  EXPECT_EQ(p.length(), 2);
  EXPECT_EQ(scp::number_of_terms(q(1)), 1);
  sys::link_to_poly_sys none;
  sys::clear(none);
  auto l = std::make_shared<sys::poly_sys>(q);
  auto other = l;
  // This gives up one link only; the system stays reachable through other.
  sys::shallow_clear(l);
  EXPECT_FALSE(l);
  EXPECT_TRUE(scp::equal((*other)(3), cp({{8, {1}}})));
  sys::clear(other);
  EXPECT_FALSE(other);
}

TEST(PolySystemForms, ValuesIntoACallersVector) {
  // Entry 1 is left null on purpose for the checks below: its value must be exactly zero, at its
  // own index.
  sys::poly_sys p(0, 2);
  p(0) = cp({{1, {2, 0}}, {1, {0, 1}}});
  p(2) = cp({{1, {1, 1}}, {3, {0, 0}}});
  const auto f = ssf::create(p);
  const vec x(1, {a, b});
  const vec y = ssf::eval(f, x);
  ASSERT_EQ(y.first(), 0);
  ASSERT_EQ(y.last(), 2);
  EXPECT_TRUE(same_bits(y(1), {0.0, 0.0}));
  EXPECT_TRUE(same_bits(y(2), add(mul(mul(one, b), a), c{3.0, 0.0})));
  vec z(0, 2);
  ssf::eval(z, f, x);
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(same_bits(z(i), y(i)));
  // The length is right but the range is not: the caller's vector must run over 0..2 like the
  // system.
  vec wrong(1, 3);
  EXPECT_THROW(ssf::eval(wrong, f, x), constraint_error);
  const vec t = ssf::eval(p, x);
  for (integer i = 0; i <= 2; ++i) EXPECT_LT(standard_complex_numbers::absval(t(i) - y(i)), 1e-14);
  // Coefficient-parametric forms with the system's own coefficients.
  const auto g = ssf::create_coeff(p);
  std::vector<std::shared_ptr<vec>> store;
  // The evaluator calls this with an equation index and gets a link to the coefficients of that
  // equation. It keeps only a pointer, so store must outlive it, and indexing from 0 fits because
  // the system starts at 0.
  struct cvv {
    std::vector<std::shared_ptr<vec>>* v;
    const std::shared_ptr<vec>& operator()(integer i) const {
      return (*v)[static_cast<std::size_t>(i)];
    }
  };
  for (integer i = 0; i <= 2; ++i) store.push_back(std::make_shared<vec>(scf::coeff(p(i))));
  const vec u = ssf::eval(g, cvv{&store}, x);
  for (integer i = 0; i <= 2; ++i) EXPECT_TRUE(same_bits(u(i), y(i)));
  const auto s = ssf::eval(p, b, 2);
  EXPECT_TRUE(scp::equal(s(2), scp::poly(scf::eval(p(2), b, 2))));
  ssf::link_to_eval_poly_sys l = std::make_shared<ssf::eval_poly_sys>(ssf::create(p));
  ssf::clear(l);
  EXPECT_FALSE(l);
  // A second clear meets a null link and must be accepted.
  ssf::clear(l);
  auto h = ssf::create(p);
  ssf::clear(h);
  // Unlike the link, the system object keeps its range, with null forms as entries.
  EXPECT_TRUE(h(0).is_null());
}

}  // namespace test_poly_functions

namespace test_poly_functions {

// x1 + x2 + ... + xn + 1: every level leaves a sum pending, so the values
// wait on a stack as deep as n; deep forms take the recursive walk.
TEST(NestedForms, LongLinearFormsInBothEvaluators) {
  seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (const integer n : {30, 60}) {
    scp::poly p;
    for (integer j = 1; j <= n; ++j) {
      standard_natural_vectors::vector e(1, n);
      // The new vector counts on zero entries, so setting one exponent yields the monomial of
      // unknown j alone.
      e(j) = 1;
      scp::add(p, scp::term{one, std::make_shared<standard_natural_vectors::vector>(std::move(e))});
    }
    scp::add(p, scp::term{one, std::make_shared<standard_natural_vectors::vector>(1, n)});
    vec x(1, n);
    for (auto& xi : x) xi = r.cnum();
    c acc = one;
    // The innermost form belongs to the last unknown, so the sum starts from the constant and runs
    // from x(n) back to x(1). The other direction would round differently and fail the bit
    // comparison.
    for (integer j = n; j >= 1; --j) acc = add(mul(one, x(j)), acc);
    EXPECT_TRUE(same_bits(scf::eval(scf::create(p), x), acc)) << n << " unknowns";
    EXPECT_TRUE(same_bits(scf::eval(scf::create_coeff(p), scf::coeff(p), x), acc))
        << n << " unknowns";
  }
}

TEST(NestedForms, OverNumbersThatOwnStorage) {
  namespace gf = quellix::generic_polynomial_functions;
  // The count is taken before the inner block and compared after it, when the locals are gone. A
  // number never released would leave the final count higher.
  const int before = heap_number::live();
  {
    const auto p = make<heap_number>({{1, {1, 1}}, {3, {0, 0}}, {2, {2, 0}}});
    const generic_vectors::vector<heap_number> x(1, {heap_number(2), heap_number(5)});
    // At (2, 5) the terms are 2*5 = 10, the constant 3 and 2*2^2 = 8, in total 21.
    EXPECT_EQ(gf::eval(gf::create(p), x).value(), 10 + 3 + 8);
    EXPECT_EQ(gf::eval(gf::create_coeff(p), gf::coeff(p), x).value(), 21);
    EXPECT_EQ(gf::eval(p, x).value(), 21);
    auto f = gf::create(p);
    gf::clear(f);
    EXPECT_TRUE(f.is_null());
  }
  EXPECT_EQ(heap_number::live(), before);
}

}  // namespace test_poly_functions
