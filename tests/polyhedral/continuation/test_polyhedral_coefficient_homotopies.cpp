// Polyhedral coefficient homotopies: the powers of t of the terms under a
// cell's normal in both twins (absent terms, shifts, groups of a type of
// mixture, exact integer powers), their minimum and scaling, the
// evaluation of the coefficients at t in place, without allocation, and
// the blocks of coefficient forms that the cell homotopies evaluate.
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "../../common/allocation_counting.hpp"
#include "../cell_test_helpers.hpp"
#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "numbers/errors.hpp"
#include "polyhedral/continuation/polyhedral_coefficient_homotopies.hpp"
#include "polyhedral/subdivisions/floating_integer_convertors.hpp"

namespace laurent_test {
namespace test_polyhedral_coefficient_homotopies {

namespace pch = quellix::polyhedral_coefficient_homotopies;
namespace fic = quellix::floating_integer_convertors;
using quellix_test::entries;
using quellix_test::list_of;
using quellix_test::point;
using quellix_test::points;
using quellix_test::vec;
using ivecvec = pch::ivecvec;
using fvecvec = pch::fvecvec;
using cvector = pch::cvector;
using reals = std::vector<double>;

reals values(const fvector& v) { return {v.begin(), v.end()}; }

fvecvec fvv(const std::vector<reals>& vs) {
  fvecvec r(1, static_cast<integer>(vs.size()));
  for (integer i = 1; i <= r.last(); ++i)
    r(i) = std::make_shared<fvector>(fvec(vs[std::size_t(i - 1)]));
  return r;
}

cvector cvec(const std::vector<complex_number>& cs) {
  cvector r(1, static_cast<integer>(cs.size()));
  for (integer i = 1; i <= r.last(); ++i) r(i) = cs[std::size_t(i - 1)];
  return r;
}

TEST(polyhedral_coefficient_homotopies, powers_of_one_polynomial) {
  // Terms x1^2*x2, x1, 1 with liftings 5, 3 and 0; normal (1, 2, 1).
  const ivecvec e = points({{2, 1}, {1, 0}, {0, 0}});
  const auto s = list_of({{0, 0, 0}, {1, 0, 3}, {2, 1, 5}});
  // 2 + 2 + 5 = 9, 1 + 3 = 4, 0: already with minimum 0.
  EXPECT_EQ(entries(pch::power_transform(e, s, vec({1, 2, 1}))), (point{9, 4, 0}));
  EXPECT_EQ(values(pch::power_transform(e, fic::convert(s), fvec({1, 2, 1}))), (reals{9, 4, 0}));
  // Negative normal entries: -1 - 5 = -6, -3 and 0, shifted by -6.
  EXPECT_EQ(entries(pch::power_transform(e, s, vec({0, -1, -1}))), (point{0, 3, 6}));
  // x1 absent: 100000 before the shift by the smallest power 0.
  const auto t = list_of({{0, 0, 1}, {2, 1, 5}});
  EXPECT_EQ(entries(pch::power_transform(e, t, vec({1, 2, 1}))), (point{8, 99999, 0}));
  EXPECT_EQ(values(pch::power_transform(e, fic::convert(t), fvec({1, 2, 1}))),
            (reals{8, 99999, 0}));
  // No term found: all 100000, shifted to 0; one term: power 0.
  const auto none = list_of({{5, 5, 1}});
  EXPECT_EQ(entries(pch::power_transform(e, none, vec({1, 2, 1}))), (point{0, 0, 0}));
  EXPECT_EQ(values(pch::power_transform(e, fic::convert(none), fvec({1, 2, 1}))), (reals{0, 0, 0}));
  EXPECT_EQ(entries(pch::power_transform(points({{2, 1}}), s, vec({3, 4, 7}))), (point{0}));
  // Floating lifting and normal.
  const auto f =
      quellix::lists_of_floating_vectors::list(flist_of({{2, 1, 0.5}, {1, 0, 0.25}, {0, 0, 0}}));
  EXPECT_EQ(values(pch::power_transform(e, f, fvec({0.5, 1, 2}))), (reals{3, 1, 0}));
}

TEST(polyhedral_coefficient_homotopies, integer_powers_are_exact) {
  // x1^65536 + 1, liftings 0, normal (32768, 0, 1): 2^31 leaves 32 bits.
  const ivecvec e = points({{65536, 0}, {0, 0}});
  const auto s = list_of({{65536, 0, 0}, {0, 0, 0}});
  EXPECT_THROW(pch::power_transform(e, s, vec({32768, 0, 1})), quellix::constraint_error);
  EXPECT_EQ(entries(pch::power_transform(e, s, vec({32767, 0, 1}))), (point{65536 * 32767, 0}));
  // A shift that leaves 32 bits.
  auto v = vec({2147483647, -2});
  EXPECT_THROW(pch::shift(v), quellix::constraint_error);
}

TEST(polyhedral_coefficient_homotopies, powers_by_a_type_of_mixture) {
  pch::exponent_vectors_array e(1, 3);
  e(1) = std::make_shared<ivecvec>(points({{1, 0}, {0, 0}}));
  e(2) = std::make_shared<ivecvec>(points({{0, 1}, {0, 0}}));  // not consulted
  e(3) = std::make_shared<ivecvec>(points({{0, 1}, {1, 0}}));
  quellix::arrays_of_integer_vector_lists::array_of_lists lifted(1, 2);
  lifted(1) = list_of({{1, 0, 2}, {0, 0, 1}});
  lifted(2) = list_of({{0, 1, 0}, {1, 0, 4}});
  const auto normal = vec({1, 1, 1});
  const ivecvec r = pch::power_transform(e, lifted, vec({2, 1}), normal);
  EXPECT_EQ(entries(*r(1)), (point{2, 0}));  // 3 and 1, shifted
  EXPECT_EQ(entries(*r(2)), (point{2, 0}));  // a copy
  EXPECT_NE(r(1), r(2));
  EXPECT_EQ(entries(*r(3)), (point{0, 4}));  // 1 and 5
  const fvecvec f = pch::power_transform(e, fic::convert(lifted), vec({2, 1}), fvec({1, 1, 1}));
  EXPECT_EQ(values(*f(2)), (reals{2, 0}));
  EXPECT_EQ(values(*f(3)), (reals{0, 4}));
  EXPECT_THROW(pch::power_transform(e, lifted, vec({2, 2}), normal), quellix::constraint_error);
  EXPECT_THROW(pch::power_transform(e, lifted, vec({1, 1, 1}), normal), quellix::constraint_error);
}

TEST(polyhedral_coefficient_homotopies, minimum_and_scale) {
  ivecvec z(1, 2);
  z(1) = std::make_shared<quellix_test::ivector>(vec({0, 0}));
  z(2) = std::make_shared<quellix_test::ivector>(vec({0}));
  EXPECT_EQ(pch::minimum(z), 0);
  EXPECT_EQ(values(*pch::scale(z)(1)), (reals{0, 0}));
  ivecvec w(1, 2);
  w(1) = std::make_shared<quellix_test::ivector>(vec({0, -4, 6}));
  w(2) = std::make_shared<quellix_test::ivector>(vec({0, 3}));
  EXPECT_EQ(pch::minimum(w), 3);
  EXPECT_EQ(values(*pch::scale(w)(1)), (reals{0, -4.0 / 3, 2}));
  EXPECT_EQ(values(pch::scale(vec({0, 4, 6}), 2)), (reals{0.0, 2.0, 3.0}));
  EXPECT_EQ(values(pch::scale(vec({0, 4, 6}), 1)), (reals{0.0, 4.0, 6.0}));
  EXPECT_EQ(values(pch::scale(vec({0, 4, 6}), 0)), (reals{0.0, 4.0, 6.0}));
  const fvecvec f = fvv({{0, 2, 3}, {0, 4}});
  EXPECT_EQ(pch::minimum(f), 2.0);
  const fvecvec g = pch::scale(f);
  EXPECT_EQ(values(*g(1)), (reals{0, 1, 1.5}));
  EXPECT_EQ(values(*g(2)), (reals{0, 2}));
  const fvecvec one = pch::scale(fvv({{0, 1, 3}}));
  EXPECT_EQ(values(*one(1)), (reals{0, 1, 3}));
  const fvecvec tiny = fvv({{0, 1e-8, -1e-9}});
  EXPECT_EQ(pch::minimum(tiny), 0.0);
  EXPECT_EQ(values(*pch::scale(tiny)(1)), (reals{0, 1e-8, -1e-9}));
  EXPECT_EQ(pch::minimum(fvv({{0, -2e-8, 5}})), 2e-8);
  EXPECT_EQ(values(pch::scale(fvec({3, 6}), 5e-9)), (reals{3, 6}));
  EXPECT_EQ(values(pch::scale(fvec({3, 6}), -3)), (reals{-1, -2}));
}

TEST(polyhedral_coefficient_homotopies, shifts) {
  auto v = vec({3, -2, 5});
  pch::shift(v);
  EXPECT_EQ(entries(v), (point{5, 0, 7}));
  auto f = fvec({1.5, 2.5});
  pch::shift(f);
  EXPECT_EQ(values(f), (reals{0, 1}));
  quellix_test::ivector empty;
  pch::shift(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(polyhedral_coefficient_homotopies, evaluation_at_t) {
  const complex_number a{1.5, -2.0}, b{-0.75, 0.5}, zero{0.0, 0.0};
  const cvector c = cvec({a, b, a, zero});
  cvector r(1, 4);
  // Integer powers: t^3 = 0.125, t^-2 = 4, t^0 = 1; exact products.
  pch::eval(c, 0.5, vec({3, -2, 0, 7}), r);
  EXPECT_EQ(r(1).re, 0.1875);
  EXPECT_EQ(r(1).im, -0.25);
  EXPECT_EQ(r(2).re, -3.0);
  EXPECT_EQ(r(2).im, 2.0);
  EXPECT_EQ(r(3).re, a.re);
  EXPECT_EQ(r(3).im, a.im);
  pch::eval(c, 0.0, vec({3, 1, 0, 0}), r);
  EXPECT_EQ(r(1).re, 0.0);
  EXPECT_EQ(r(3).re, a.re);  // t^0 = 1 at t = 0
  EXPECT_EQ(r(3).im, a.im);
  // A large power at t = 1 and at a small t.
  pch::eval(c, 1.0, vec({100000, 99999, 0, 1}), r);
  EXPECT_EQ(r(1).re, a.re);
  EXPECT_EQ(r(2).im, b.im);
  pch::eval(c, 0.25, vec({100000, 1, 0, 1}), r);
  EXPECT_EQ(r(1).re, 0.0);
  // Real powers: 0.25^0.5 = 0.5; zero coefficients give 0 without a power.
  pch::eval(c, 0.25, fvec({0.5, 2.0, 0.0, 1.5}), r);
  EXPECT_EQ(r(1).re, 0.75);
  EXPECT_EQ(r(1).im, -1.0);
  EXPECT_EQ(r(2).re, -0.75 / 16);
  EXPECT_EQ(r(3).re, a.re);
  EXPECT_EQ(r(4).re, 0.0);
  EXPECT_EQ(r(4).im, 0.0);
  // At t = 0: power 0.0 gives the coefficient, a zero coefficient 0.
  pch::eval(c, 0.0, fvec({1.0, 2.5, 0.0, 0.0}), r);
  EXPECT_EQ(r(1).re, 0.0);
  EXPECT_EQ(r(3).re, a.re);
  EXPECT_EQ(r(3).im, a.im);
  EXPECT_EQ(r(4).re, 0.0);
  // A negative t has no real power.
  EXPECT_THROW(pch::eval(c, -0.5, fvec({1.0, 2.5, 0.5, 0.0}), r), quellix::error);
  cvector longer(1, 5);
  EXPECT_THROW(pch::eval(c, 0.5, vec({1, 1, 1, 1}), longer), quellix::constraint_error);
}

TEST(polyhedral_coefficient_homotopies, evaluation_of_a_system_allocates_nothing) {
  const complex_number a{0.5, 1.0};
  pch::cvecvec c(1, 2), r(1, 2);
  c(1) = std::make_shared<cvector>(cvec({a, a}));
  c(2) = std::make_shared<cvector>(cvec({a, a, a}));
  r(1) = std::make_shared<cvector>(1, 2);
  r(2) = std::make_shared<cvector>(1, 3);
  ivecvec m(1, 2);
  m(1) = std::make_shared<quellix_test::ivector>(vec({0, 1}));
  m(2) = std::make_shared<quellix_test::ivector>(vec({2, 0, 1}));
  const fvecvec f = pch::scale(m);
  {
    quellix_test::counting_scope scope;
    pch::eval(c, 0.5, m, r);
    EXPECT_EQ(scope.count(), 0u);
  }
  EXPECT_EQ((*r(2))(1).re, 0.125);
  EXPECT_EQ((*r(1))(2).im, 0.5);
  {
    quellix_test::counting_scope scope;
    pch::eval(c, 0.25, f, r);
    EXPECT_EQ(scope.count(), 0u);
  }
  EXPECT_EQ((*r(2))(1).re, 0.03125);  // power 2 after scaling by 1
  EXPECT_EQ((*r(2))(2).re, 0.5);
  pch::cvecvec missing(1, 2);
  EXPECT_THROW(pch::eval(c, 0.5, m, missing), quellix::constraint_error);
}

// Whether a and b have the same bits.
bool same(const complex_number& a, const complex_number& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The coefficients of f, each vector its own copy.
pch::cvecvec copies(const pch::cvecvec& c) {
  pch::cvecvec r(c.first(), c.last());
  for (integer i = c.first(); i <= c.last(); ++i) r(i) = std::make_shared<cvector>(*c(i));
  return r;
}

// Two Laurent polynomials in x, y and the zero polynomial between them.
laur_sys laurent_with_a_zero() {
  const complex_number a{0.75, -1.25}, b{-2.0, 0.5}, c{1.0E-3, 3.0};
  return system<laur_sys>(
      {{{a, {2, -1}}, {b, {0, 0}}, {c, {1, 3}}}, {}, {{b, {-2, 1}}, {a, {1, 0}}, {c, {0, 2}}}});
}

// A block of coefficient forms gives, bit for bit, each form evaluated
// alone with its coefficients as they stand at the evaluation, a null form
// the zero at its place, into a vector or a matrix read row after row.
TEST(polyhedral_coefficient_homotopies, a_block_of_forms_is_the_forms_one_by_one) {
  const laur_sys q = laurent_with_a_zero();
  const cell_test::coefficient_form f(q);
  pch::cvecvec c = copies(f.coeffv);
  pch::coefficient_form_block block;
  for (integer i = 1; i <= 3; ++i) block.append(f.hq(i), *c(i));
  pch::coefficient_form_block four;  // the three and the first again
  for (integer i = 1; i <= 3; ++i) four.append(f.hq(i), *c(i));
  four.append(f.hq(1), *c(1));
  ASSERT_EQ(block.size(), 3);
  const std::vector<cvector> points = {cvec({{0.5, 0.25}, {-1.5, 0.75}}),
                                       cvec({{3.0, -2.0}, {0.125, 1.0E-2}})};
  for (const cvector& x : points) {
    cvector y(1, 3);
    block.eval(y, x);
    quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
    four.eval(a, x);
    for (integer i = 1; i <= 3; ++i) {
      const complex_number alone = quellix::generic_polynomial_functions::eval(f.hq(i), *c(i), x);
      EXPECT_TRUE(same(y(i), alone)) << "polynomial " << i;
    }
    EXPECT_EQ(y(2).re, 0.0);
    EXPECT_EQ(y(2).im, 0.0);
    EXPECT_TRUE(same(a(1, 1), y(1)));
    EXPECT_TRUE(same(a(1, 2), y(2)));
    EXPECT_TRUE(same(a(2, 1), y(3)));
    EXPECT_TRUE(same(a(2, 2), y(1)));
    // The block reads the coefficients in place.
    (*c(1))(2) = complex_number{(*c(1))(2).im, -3.5};
    (*c(3))(1) = complex_number{0.0, 0.0};
  }
}

// Forms of one shape in vector lanes read their coefficients where they
// stand at each evaluation: each form of a system of natural powers four
// times over, each time with its own copy of the coefficients, which
// change apart: bit for bit each form alone as the coefficients change,
// and a coefficient that is not finite raises as the form alone does.
TEST(polyhedral_coefficient_homotopies, a_block_in_lanes_reads_the_coefficients_as_they_stand) {
  const complex_number a{0.75, -1.25}, b{-2.0, 0.5}, e{1.0E-3, 3.0};
  const laur_sys q = system<laur_sys>(
      {{{a, {2, 1}}, {b, {0, 0}}, {e, {1, 3}}}, {{b, {0, 1}}, {a, {1, 0}}, {e, {2, 2}}}});
  const cell_test::coefficient_form f(q);
  std::vector<pch::cvecvec> c;
  for (int k = 0; k < 4; ++k) c.push_back(copies(f.coeffv));
  pch::coefficient_form_block block;
  for (integer i = 1; i <= 2; ++i)
    for (const pch::cvecvec& ck : c) block.append(f.hq(i), *ck(i));
  block.group_in_lanes();
  ASSERT_EQ(block.forms_in_lanes(), 8);
  const cvector x = cvec({{0.5, 0.25}, {-1.5, 0.75}});
  const auto check = [&](int round) {
    cvector y(1, 8);
    block.eval(y, x);
    for (integer i = 1; i <= 2; ++i)
      for (std::size_t k = 0; k < c.size(); ++k) {
        const complex_number alone =
            quellix::generic_polynomial_functions::eval(f.hq(i), *c[k](i), x);
        EXPECT_TRUE(same(y(4 * (i - 1) + static_cast<integer>(k) + 1), alone))
            << "round " << round << ", polynomial " << i << ", copy " << k;
      }
  };
  for (int round = 0; round < 3; ++round) {
    check(round);
    for (std::size_t k = 0; k < c.size(); ++k)
      for (integer i = 1; i <= 2; ++i)
        for (complex_number& v : *c[k](i))
          v = complex_number{v.im - 0.5 * static_cast<double>(k), v.re * 1.5};
  }
  const complex_number kept = (*c[2](2))(2);
  (*c[2](2))(2) = complex_number{0.0, std::numeric_limits<double>::infinity()};
  EXPECT_THROW(quellix::generic_polynomial_functions::eval(f.hq(2), *c[2](2), x),
               quellix::constraint_error);
  cvector y(1, 8);
  EXPECT_THROW(block.eval(y, x), quellix::constraint_error);
  (*c[2](2))(2) = kept;
  check(3);
}

// What the forms alone raise on, the block raises on, before it writes.
TEST(polyhedral_coefficient_homotopies, a_block_of_forms_checks_as_the_forms_do) {
  const laur_sys q = laurent_with_a_zero();
  const cell_test::coefficient_form f(q);
  pch::cvecvec c = copies(f.coeffv);
  cvector short_of_a_term = cvec({{1.0, 0.0}, {1.0, 0.0}});
  pch::coefficient_form_block none;
  EXPECT_THROW(none.append(f.hq(1), short_of_a_term), quellix::constraint_error);
  pch::coefficient_form_block block;
  for (integer i = 1; i <= 3; ++i) block.append(f.hq(i), *c(i));
  const complex_number mark{7.0, 7.0};
  cvector y = cvec({mark, mark, mark});
  cvector longer(1, 4);
  const cvector x = cvec({{0.5, 0.25}, {-1.5, 0.75}});
  EXPECT_THROW(block.eval(longer, x), quellix::constraint_error);
  EXPECT_THROW(block.eval(y, cvec({{0.5, 0.25}})), quellix::constraint_error);
  quellix::standard_complex_matrices::matrix a(1, 2, 1, 2);
  EXPECT_THROW(block.eval(a, x), quellix::constraint_error);
  for (integer i = 1; i <= 3; ++i) EXPECT_TRUE(same(y(i), mark));
  // A coefficient that is not finite: the copy of the form alone raises.
  (*c(3))(2) = complex_number{std::numeric_limits<double>::quiet_NaN(), 0.0};
  EXPECT_THROW(quellix::generic_polynomial_functions::eval(f.hq(3), *c(3), x),
               quellix::constraint_error);
  EXPECT_THROW(block.eval(y, x), quellix::constraint_error);
}

// The blocks of a square system: the values by the coefficients c and d,
// the Jacobian (a null entry among them) from the products that
// form_jacobian makes of the factors and c, each bit for bit the form
// alone, and formed anew after c changed.
TEST(polyhedral_coefficient_homotopies, blocks_of_a_system_and_its_jacobian) {
  const complex_number a{0.75, -1.25}, b{-2.0, 0.5}, e{1.0E-3, 3.0};
  // Polynomial 1 has no y: entry (1, 2) is null.
  const laur_sys q = system<laur_sys>(
      {{{a, {2, 0}}, {b, {0, 0}}, {e, {-1, 0}}}, {{b, {-2, 1}}, {a, {1, 1}}, {e, {0, 3}}}});
  const cell_test::coefficient_form f(q);
  pch::cvecvec c = copies(f.coeffv), d = copies(f.coeffv);
  for (integer i = 1; i <= 2; ++i)
    for (complex_number& v : *d(i)) v = complex_number{v.im, v.re};
  pch::coefficient_blocks blocks(f.hq, c, d, f.jacmat, f.mulfac);
  ASSERT_TRUE(blocks.bound);
  ASSERT_TRUE(f.jacmat(1, 2).is_null());
  const cvector x = cvec({{0.5, 0.25}, {-1.5, 0.75}});
  for (int round = 0; round < 2; ++round) {
    blocks.form_jacobian();
    cvector y(1, 2), z(1, 2);
    quellix::standard_complex_matrices::matrix jac(1, 2, 1, 2);
    blocks.values.eval(y, x);
    blocks.slopes.eval(z, x);
    blocks.jacobian.eval(jac, x);
    for (integer i = 1; i <= 2; ++i) {
      EXPECT_TRUE(same(y(i), quellix::generic_polynomial_functions::eval(f.hq(i), *c(i), x)));
      EXPECT_TRUE(same(z(i), quellix::generic_polynomial_functions::eval(f.hq(i), *d(i), x)));
      for (integer k = 1; k <= 2; ++k)
        EXPECT_TRUE(same(jac(i, k), quellix::standard_complex_laur_jacomats::eval(
                                        f.jacmat(i, k), *f.mulfac(i, k), *c(i), x)))
            << "round " << round << " entry " << i << "," << k;
    }
    EXPECT_EQ(jac(1, 2).re, 0.0);
    for (integer i = 1; i <= 2; ++i)
      for (complex_number& v : *c(i)) v = complex_number{-0.5 * v.re, v.im + 0.25};
  }
  // Coefficients that do not cover the terms: the forms go one by one.
  pch::cvecvec missing = copies(f.coeffv);
  missing(2) = std::make_shared<cvector>(cvec({a}));
  const pch::coefficient_blocks unbound(f.hq, missing, d, f.jacmat, f.mulfac);
  EXPECT_FALSE(unbound.bound);
}

}  // namespace test_polyhedral_coefficient_homotopies
}  // namespace laurent_test
