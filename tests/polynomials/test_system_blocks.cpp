// The blocks of a system and of its Jacobian matrix made from the
// polynomials one form at a time, bit for bit against the evaluation forms
// of the same system (eval_poly_sys, and the eval_jaco_mat of its
// jaco_mat), at random points, on a table of systems: dense, sparse with a
// zero equation, with a zero first equation, and with a constant one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "benchmark_systems.hpp"
#include "poly_test_helpers.hpp"
#include "polynomials/generic_system_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"

namespace test_system_blocks {

using namespace quellix;
using quellix_test::cnumber;
using standard_complex_poly_systems::poly_sys;
using cvector = standard_complex_vectors::vector;
using cmatrix = standard_complex_matrices::matrix;

bool same_bits(const cnumber& a, const cnumber& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The monomial x(k)^e in n unknowns (the constant for k = 0).
standard_natural_vectors::link_to_vector monomial(integer n, integer k, natural e) {
  auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
  if (k > 0) (*d)(k) = e;
  return d;
}

// n equations in n unknowns, equation i = c1 x(i)^2 + c2 x(i+1) + c3
// (x(n+1) read as x(1)), without the equations in zero (zero, a zero
// polynomial) and with the equations in constant a constant only.
poly_sys sparse_system(integer n, quellix_test::seeded& r, std::initializer_list<integer> zero,
                       std::initializer_list<integer> constant) {
  poly_sys p(1, n);
  for (integer i = 1; i <= n; ++i) {
    if (std::find(zero.begin(), zero.end(), i) != zero.end()) continue;
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(n, 0, 0)});
    if (std::find(constant.begin(), constant.end(), i) != constant.end()) continue;
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(n, i, 2)});
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(n, i % n + 1, 1)});
  }
  return p;
}

struct system_case {
  const char* name;
  poly_sys (*make)(quellix_test::seeded&);
};

const system_case cases[] = {
    {"katsura-6", [](quellix_test::seeded&) { return quellix_test::katsura(6); }},
    {"cyclic-5", [](quellix_test::seeded&) { return quellix_test::cyclic(5); }},
    {"sparse", [](quellix_test::seeded& r) { return sparse_system(9, r, {}, {}); }},
    {"sparse, equation 2 zero",
     [](quellix_test::seeded& r) { return sparse_system(9, r, {2}, {}); }},
    {"sparse, equation 1 zero",
     [](quellix_test::seeded& r) { return sparse_system(6, r, {1}, {}); }},
    {"sparse, equation 3 constant",
     [](quellix_test::seeded& r) { return sparse_system(5, r, {}, {3}); }},
};

// Writes junk into every entry, so that a zero written is seen.
void fill(cvector& y, cmatrix& a) {
  const cnumber junk{7.0, -7.0};
  for (cnumber& e : y) e = junk;
  for (integer i = a.first_row(); i <= a.last_row(); ++i)
    for (integer k = a.first_column(); k <= a.last_column(); ++k) a(i, k) = junk;
}

TEST(SystemBlocks, BitForBitTheEvaluationFormsOfTheSystem) {
  quellix_test::seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (const system_case& c : cases) {
    SCOPED_TRACE(c.name);
    const poly_sys p = c.make(r);
    const auto f = standard_complex_poly_sysfun::create(p);
    const auto jf =
        standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
    const integer m = standard_complex_jaco_matrices::number_of_columns(p);
    ASSERT_EQ(jf.last_column(), m);
    const auto values = generic_system_blocks::values_block(p);
    const auto jacobian = generic_system_blocks::jacobian_block(p, m);
    ASSERT_EQ(values.size(), p.length());
    ASSERT_EQ(jacobian.size(), std::int64_t{p.length()} * m);
    for (int point = 0; point < 40; ++point) {
      cvector x(1, m), y(p.first(), p.last()), z(p.first(), p.last());
      for (cnumber& e : x) e = r.cnum();
      cmatrix a(p.first(), p.last(), 1, m), b(p.first(), p.last(), 1, m);
      fill(y, a);
      fill(z, b);
      values.eval(y, x);
      jacobian.eval(a, x);
      standard_complex_poly_sysfun::eval(z, f, x);
      standard_complex_jaco_matrices::eval(b, jf, x);
      for (integer i = p.first(); i <= p.last(); ++i) {
        ASSERT_TRUE(same_bits(y(i), z(i))) << "equation " << i << " at point " << point;
        for (integer k = 1; k <= m; ++k)
          ASSERT_TRUE(same_bits(a(i, k), b(i, k)))
              << "entry " << i << "," << k << " at point " << point;
      }
    }
  }
}

// The entry forms are those of the jaco_mat's entries: null exactly where
// the derivative is zero.
TEST(SystemBlocks, EntryFormsNullWhereTheDerivativeIsZero) {
  quellix_test::seeded r;
  const poly_sys p = sparse_system(7, r, {2}, {5});
  const auto jm = standard_complex_jaco_matrices::create(p);
  for (integer i = 1; i <= 7; ++i)
    for (integer k = 1; k <= 7; ++k)
      EXPECT_EQ(generic_system_blocks::entry_form(p, i, k).is_null(), jm(i, k).is_null())
          << "entry " << i << "," << k;
}

}  // namespace test_system_blocks
