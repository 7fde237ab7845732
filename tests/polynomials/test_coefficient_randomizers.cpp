/*
 * Checks the routines that give ordinary and Laurent polynomials, and systems of them, new random
 * coefficients while keeping their monomials. A table row bundles a polynomial form, a system form
 * and the draw behind them, so one set of templated checks serves both kinds. The checks share the
 * state of the random generator: they set a seed, run a randomizer, set the same seed again and
 * replay the draws, so an extra draw in between would break the exact comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "numbers/standard_random_numbers.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/standard_complex_laur_randomizers.hpp"
#include "polynomials/standard_complex_poly_randomizers.hpp"

namespace test_coefficient_randomizers {

using namespace quellix;
using quellix_test::cp;
using standard_complex_numbers::complex_number;
namespace rnd = standard_random_numbers;
namespace scp = standard_complex_polynomials;
namespace spr = standard_complex_poly_randomizers;
namespace slr = standard_complex_laur_randomizers;
namespace scl = standard_complex_laurentials;

// The exponents of p in term order (empty for a term without a vector).
template <class Poly>
std::vector<std::vector<integer>> exponents_of(const Poly& p) {
  // Entries are stored as integer for both kinds of polynomial, and a term without a vector still
  // adds an empty entry, so the result has one entry per term.
  std::vector<std::vector<integer>> r;
  walk_terms(p, [&](const auto& t) {
    r.emplace_back();
    if (t.dg)
      for (integer x : *t.dg) r.back().push_back(x);
  });
  return r;
}

// The coefficients of p in term order.
template <class Poly>
std::vector<complex_number> coefficients_of(const Poly& p) {
  std::vector<complex_number> r;
  walk_terms(p, [&](const auto& t) { r.push_back(t.cf); });
  return r;
}

// The pointers to the exponent vectors of p in term order.
template <class Poly>
std::vector<const void*> vectors_of(const Poly& p) {
  // Plain addresses that own nothing: they are for comparison only, while the polynomials are
  // still alive.
  std::vector<const void*> r;
  walk_terms(p, [&](const auto& t) { r.push_back(t.dg.get()); });
  return r;
}

// The two distributions of one module, with the draw each makes a term.
template <class Poly, class Sys>
struct distribution {
  Poly (*one)(const Poly&);
  Sys (*sys)(const Sys&);
  complex_number (*draw)();
  bool unit;  // coefficients on the unit circle, else in the square
};

template <class Poly, class Sys>
void check_polynomial(const distribution<Poly, Sys>& d, const Poly& p) {
  rnd::set_seed(4711);
  const Poly r = d.one(p);
  // Must stop the test on failure: equal lengths are what keep after[k] in range below.
  ASSERT_EQ(exponents_of(r), exponents_of(p));
  const auto before = vectors_of(p), after = vectors_of(r);
  for (std::size_t k = 0; k < before.size(); ++k) {
    // Null pointers are skipped, since a term without a vector has nothing to copy.
    if (before[k] != nullptr) {
      EXPECT_NE(before[k], after[k]);  // own copies
    }
  }

  // One draw per term, in term order, from the seed.
  rnd::set_seed(4711);
  // Both sides come from the same draws, so equality is exact; only the modulus below needs a
  // tolerance for rounding.
  for (const complex_number& c : coefficients_of(r)) {
    const complex_number e = d.draw();
    EXPECT_EQ(c.re, e.re);
    EXPECT_EQ(c.im, e.im);
    if (d.unit) {
      EXPECT_NEAR(std::hypot(c.re, c.im), 1.0, 1e-15);
    } else {
      EXPECT_TRUE(-1.0 <= c.re && c.re < 1.0 && -1.0 <= c.im && c.im < 1.0);
    }
  }
}

template <class Poly, class Sys>
void check_system(const distribution<Poly, Sys>& d, const Sys& p) {
  const Sys copy = p;
  rnd::set_seed(99);
  const Sys r1 = d.sys(p);
  rnd::set_seed(99);
  const Sys r2 = d.sys(p);
  ASSERT_EQ(r1.first(), p.first());
  ASSERT_EQ(r1.last(), p.last());
  // Seeded once, before the loop: d.one must continue a single stream from one polynomial to the
  // next, as the system form does. Seeding inside the loop would restart the stream at each index.
  rnd::set_seed(99);
  for (integer i = p.first(); i <= p.last(); ++i) {
    EXPECT_TRUE(equal(r1(i), r2(i)));        // the same seed, the same system
    EXPECT_TRUE(equal(d.one(p(i)), r1(i)));  // polynomials in index order
    EXPECT_TRUE(equal(p(i), copy(i)));       // the argument is unchanged
  }
}

template <class Poly, class Sys>
void check_zero_draws_nothing(const distribution<Poly, Sys>& d) {
  rnd::set_seed(5);
  const Poly r = d.one(Poly{});
  EXPECT_TRUE(r.is_null());
  // Had d.one drawn anything, next would be a later number of the stream and differ from the first
  // one after reseeding.
  const double next = rnd::random();
  rnd::set_seed(5);
  EXPECT_EQ(next, rnd::random());
}

using ordinary = distribution<scp::poly, spr::poly_sys>;
// Each randomizer name is overloaded; the pointer types of the members one and sys pick the
// polynomial and the system version.
const ordinary ordinary_forms[] = {
    {spr::complex_randomize, spr::complex_randomize, rnd::random_complex, false},
    {spr::complex_randomize1, spr::complex_randomize1, rnd::random1, true},
};

TEST(PolyRandomizers, KeepTheMonomialsAndDrawOneCoefficientATerm) {
  // The last pair enters with a null exponent vector, next to a constant written with explicit
  // zeros.
  const scp::poly p = cp({{3, {2, 1}}, {-1, {0, 1}}, {7, {0, 0}}, {2, {}}});
  for (const ordinary& d : ordinary_forms) {
    check_polynomial(d, p);
    check_zero_draws_nothing(d);
  }
}

TEST(PolyRandomizers, SystemsAreReproducibleFromTheSeed) {
  // The range starts at 0, so a form that assumes 1 fails. With one draw a term, p(0) takes two,
  // p(1) none and p(2) the next three.
  spr::poly_sys p(0, 2);
  p(0) = cp({{1, {1, 1}}, {2, {0, 0}}});
  p(2) = cp({{4, {3, 0}}, {5, {0, 2}}, {6, {1, 0}}});  // p(1) stays zero
  for (const ordinary& d : ordinary_forms) check_system(d, p);
}

using laurent = distribution<scl::poly, slr::laur_sys>;
const laurent laurent_forms[] = {
    {slr::complex_randomize, slr::complex_randomize, rnd::random_complex, false},
    {slr::complex_randomize1, slr::complex_randomize1, rnd::random1, true},
};

// A Laurent polynomial from (coefficient, exponents) pairs.
scl::poly lp(std::initializer_list<std::pair<double, std::initializer_list<integer>>> terms) {
  scl::poly p;
  for (const auto& [c, e] : terms)
    scl::add(p, scl::term{standard_complex_numbers::create(c),
                          std::make_shared<standard_integer_vectors::vector>(1, e)});
  return p;
}

TEST(LaurRandomizers, KeepNegativeExponents) {
  const scl::poly p = lp({{2, {-1, 3}}, {1, {0, -2}}, {-4, {0, 0}}});
  for (const laurent& d : laurent_forms) {
    check_polynomial(d, p);
    check_zero_draws_nothing(d);
    // Terms come by falling exponent sum, 2, 0, -2, although they were added as 2, -2, 0.
    EXPECT_EQ(exponents_of(d.one(p)),
              (std::vector<std::vector<integer>>{{-1, 3}, {0, 0}, {0, -2}}));
  }
}

TEST(LaurRandomizers, SystemsAreReproducibleFromTheSeed) {
  slr::laur_sys p(1, 2);
  p(1) = lp({{1, {-1, 0}}, {1, {0, 1}}});
  p(2) = lp({{3, {2, -2}}});
  for (const laurent& d : laurent_forms) check_system(d, p);
}

}  // namespace test_coefficient_randomizers
