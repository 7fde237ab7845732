// The evaluation of a system and its Jacobian as one block, bit for bit
// against the nested Horner value of each form alone and against the
// recursive definition of that value (V and W over the arrays of the form),
// on katsura-10, cyclic-8, noon-8 and a dense system in 6 unknowns of degree
// 4, at 1000 random points each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "../common/reference_complex_arithmetic.hpp"
#include "benchmark_systems.hpp"
#include "laurent_test_helpers.hpp"
#include "polynomials/generic_evaluation_blocks.hpp"
#include "polynomials/standard_complex_jaco_matrices.hpp"
#include "polynomials/standard_complex_laur_jacomats.hpp"
#include "polynomials/standard_complex_laur_sysfun.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_complex_poly_sysfun.hpp"

namespace test_evaluation_blocks {

using namespace quellix;
using quellix_test::cnumber;
using block = generic_evaluation_blocks::eval_block<cnumber>;
using view = generic_polynomial_functions::array_view<cnumber>;
using cvector = standard_complex_vectors::vector;
using cmatrix = standard_complex_matrices::matrix;

// The nested Horner value by its definition, with the reference product and
// sum: V of an array at the unknown x[0], W of its entries at the next
// unknowns.
cnumber value_of(const view& a, const cnumber* x);
cnumber entry_value(const view& a, integer j, const cnumber* x) {
  if (a.entry_kind(j) == generic_polynomial_functions::kind::coefficient) return a.leaf(j);
  const view sub = a.subform(j);
  if (sub.is_null()) return {0.0, 0.0};
  return value_of(sub, x);
}
bool present(const view& a, integer j) {
  return a.entry_kind(j) == generic_polynomial_functions::kind::coefficient ||
         !a.subform(j).is_null();
}
cnumber value_of(const view& a, const cnumber* x) {
  if (a.first() == 0 && a.last() == 0) return entry_value(a, 0, x + 1);
  cnumber res = entry_value(a, a.last(), x + 1);
  for (integer j = a.last() - 1; j >= 0; --j) {
    res = quellix_test::ref_mul(res, x[0]);
    if (present(a, j)) res = quellix_test::ref_add(res, entry_value(a, j, x + 1));
  }
  return res;
}
cnumber reference(const standard_complex_poly_functions::eval_poly& f, const cvector& x) {
  if (f.is_null()) return {0.0, 0.0};
  return value_of(f.root(), x.data());
}

bool same_bits(const cnumber& a, const cnumber& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Whether f() raises constraint_error.
template <class F>
bool raises(const F& f) {
  try {
    f();
  } catch (const constraint_error&) {
    return true;
  }
  return false;
}

std::uint64_t test_seed() {
  if (const char* s = std::getenv("QUELLIX_TEST_SEED")) return std::strtoull(s, nullptr, 10);
  return 4242;
}

class EvaluationBlocks : public ::testing::TestWithParam<int> {};

TEST_P(EvaluationBlocks, SystemAndJacobianBitForBitAtRandomPoints) {
  const auto systems = quellix_test::benchmark_systems();
  const auto& [name, p] = systems[static_cast<std::size_t>(GetParam())];
  const std::uint64_t seed = test_seed() + static_cast<std::uint64_t>(GetParam());
  SCOPED_TRACE(name + ", seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto jm = standard_complex_jaco_matrices::create(p);
  const auto j = standard_complex_jaco_matrices::create(jm);
  const block b(f, j);
  const block values_only(f);
  const integer n = j.last_column();
  ASSERT_EQ(b.number_of_unknowns(), n);
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  cvector x(1, n), y(p.first(), p.last()), y_form(p.first(), p.last()), y_only(p.first(), p.last());
  cmatrix a(j.first_row(), j.last_row(), 1, n), a_form(j.first_row(), j.last_row(), 1, n);
  for (int point = 0; point < 1000; ++point) {
    for (integer k = 1; k <= n; ++k) x(k) = {u(rng), u(rng)};
    b.eval(y, a, x);
    values_only.eval(y_only, x);
    standard_complex_poly_sysfun::eval(y_form, f, x);
    standard_complex_jaco_matrices::eval(a_form, j, x);
    for (integer i = p.first(); i <= p.last(); ++i) {
      const cnumber want = reference(f(i), x);
      ASSERT_TRUE(same_bits(y_form(i), want)) << "form of equation " << i << " at point " << point;
      ASSERT_TRUE(same_bits(y(i), want)) << "block value of equation " << i << " at " << point;
      ASSERT_TRUE(same_bits(y_only(i), want)) << "values-only block, equation " << i;
    }
    for (integer i = j.first_row(); i <= j.last_row(); ++i)
      for (integer k = 1; k <= n; ++k) {
        const cnumber want = reference(j(i, k), x);
        ASSERT_TRUE(same_bits(a_form(i, k), want)) << "form of entry " << i << "," << k;
        ASSERT_TRUE(same_bits(a(i, k), want))
            << "block entry " << i << "," << k << " at point " << point;
      }
  }
}

std::string system_name(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"katsura10", "cyclic8", "noon8", "dense6deg4"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(FourSystems, EvaluationBlocks, ::testing::Range(0, 4), system_name);

TEST(EvaluationBlock, ChecksRangesAndPointBeforeWriting) {
  const auto p = quellix_test::cyclic(4);
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto j = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
  const block b(f, j);
  cvector y(1, 4), x(1, 4), short_x(1, 3), wrong_y(0, 3);
  for (integer k = 1; k <= 4; ++k) x(k) = {0.5, 0.25 * k};
  cmatrix a(1, 4, 1, 4), wrong_a(1, 4, 1, 3);
  y(1) = {7.0, 7.0};
  EXPECT_THROW(b.eval(y, a, short_x), constraint_error);
  EXPECT_THROW(b.eval(wrong_y, a, x), constraint_error);
  EXPECT_THROW(b.eval(y, wrong_a, x), constraint_error);
  EXPECT_TRUE(same_bits(y(1), {7.0, 7.0}));
  EXPECT_THROW(block(f).eval(y, a, x), constraint_error);
  // An empty block evaluates nothing and accepts the empty range.
  cvector none(1, 0);
  block().eval(none, x);
}

TEST(EvaluationBlock, NonFiniteCoordinatesRaiseAsTheFormsDo) {
  const auto p = quellix_test::noon(3);
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto j = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
  const block b(f, j);
  cvector x(1, 3), y(1, 3);
  cmatrix a(1, 3, 1, 3);
  const double inf = std::numeric_limits<double>::infinity();
  for (integer bad = 1; bad <= 3; ++bad) {
    for (integer k = 1; k <= 3; ++k) x(k) = {0.3 * k, -0.2};
    x(bad) = {inf, 1.0};
    bool form_raised = false;
    try {
      standard_complex_poly_sysfun::eval(y, f, x);
      standard_complex_jaco_matrices::eval(a, j, x);
    } catch (const constraint_error&) {
      form_raised = true;
    }
    bool block_raised = false;
    try {
      b.eval(y, a, x);
    } catch (const constraint_error&) {
      block_raised = true;
    }
    EXPECT_EQ(block_raised, form_raised) << "infinite coordinate " << bad;
  }
}

// Short forms, whose leaves and single terms are added in one step each (a
// leaf added to a product, a term c * x(a) * x(b) added to another): the
// values at random points are the reference bits, and a coordinate that
// is not finite raises in the block and in the forms
// exactly when the reference raises.
TEST(EvaluationBlock, ShortFormsBitForBitAndRaiseAsTheFormsDo) {
  using quellix_test::monomials;
  const cnumber c1{0.75, -1.25}, c2{-2.0, 0.5}, c3{1.5, 3.0};
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<monomials> table = {
      {{{0, 0, 0}, c1}},                                    // a constant
      {{{0, 1, 0}, c1}},                                    // one term
      {{{1, 0, 0}, c1}, {{0, 0, 1}, c2}},                   // two linear terms
      {{{0, 1, 0}, c1}, {{0, 0, 0}, c2}},                   // a term and a leaf
      {{{1, 1, 0}, c1}, {{0, 1, 1}, c2}, {{0, 0, 2}, c3}},  // terms of two unknowns
      {{{2, 0, 0}, c1}, {{1, 0, 1}, c2}, {{0, 0, 0}, c3}},  // products and a leaf
  };
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  for (std::size_t t = 0; t < table.size(); ++t) {
    SCOPED_TRACE("form " + std::to_string(t));
    const auto p = quellix_test::to_system({table[t], table[t], table[t]});
    const auto f = standard_complex_poly_sysfun::create(p);
    const auto j =
        standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
    const block b(f, j);
    cvector x(1, 3), y(1, 3), y_form(1, 3);
    cmatrix a(1, 3, 1, 3), a_form(1, 3, 1, 3);
    for (int point = 0; point < 100; ++point) {
      for (integer k = 1; k <= 3; ++k) x(k) = {u(rng), u(rng)};
      // Every third point has one coordinate that is not finite.
      if (point % 3 == 0)
        x(1 + point % 9 / 3) = point % 2 == 0 ? cnumber{inf, 1.0} : cnumber{0.5, -inf};
      bool form_raised = false, block_raised = false;
      try {
        standard_complex_poly_sysfun::eval(y_form, f, x);
        standard_complex_jaco_matrices::eval(a_form, j, x);
      } catch (const constraint_error&) {
        form_raised = true;
      }
      try {
        b.eval(y, a, x);
      } catch (const constraint_error&) {
        block_raised = true;
      }
      bool reference_raised = false;
      try {
        for (integer i = 1; i <= 3; ++i) {
          (void)reference(f(i), x);
          for (integer k = 1; k <= 3; ++k) (void)reference(j(i, k), x);
        }
      } catch (const constraint_error&) {
        reference_raised = true;
      }
      ASSERT_EQ(block_raised, reference_raised) << "block at point " << point;
      ASSERT_EQ(form_raised, reference_raised) << "forms at point " << point;
      if (block_raised) continue;
      for (integer i = 1; i <= 3; ++i) {
        ASSERT_TRUE(same_bits(y(i), reference(f(i), x))) << "equation " << i << " at " << point;
        for (integer k = 1; k <= 3; ++k)
          ASSERT_TRUE(same_bits(a(i, k), reference(j(i, k), x)))
              << "entry " << i << "," << k << " at point " << point;
      }
    }
  }
}

// The blocks of any forms in any order, and of coefficient-parametric
// forms bound to their coefficients and factors, bit for bit against the
// forms alone: the forms of a system (p), the Jacobian without column c
// (row after row) and its column c in forms blocks; the coefficient forms
// of p with coefficient vectors c(i) and of its Jacobian with the factors
// m(i, k) in coefficient blocks, also after the coefficients change in
// place. A coordinate zero under a negative power raises in the blocks as
// in the forms.
template <class D, class Sys>
void check_blocks_of_forms(const Sys& p, quellix_test::seeded& r, bool laurent) {
  namespace gpf = generic_poly_system_functions;
  namespace gjm = generic_jacobian_matrices;
  const integer n = p.last();
  const auto f = gpf::create(p);
  const auto j = gjm::create(gjm::create(p));
  ASSERT_EQ(j.last_column(), n);
  const auto cf = gpf::create_coeff(p);
  gjm::eval_coeff_jaco_mat<cnumber, D> cj(1, n, 1, n);
  gjm::mult_factors<cnumber, D> m(1, n, 1, n);
  gjm::create(p, cj, m);
  standard_complex_vecvecs::vecvec c(1, n);
  for (integer i = 1; i <= n; ++i) {
    c(i) = std::make_shared<cvector>(
        1, static_cast<integer>(generic_polynomials::number_of_terms(p(i))));
    for (cnumber& e : *c(i)) e = r.cnum();
  }
  const integer column = 1 + r.below(n);
  generic_evaluation_blocks::forms_block<cnumber, D> values, without, alone;
  generic_evaluation_blocks::coefficient_block<cnumber, D> cvalues, cjacobian;
  for (integer i = 1; i <= n; ++i) {
    values.append(f(i));
    cvalues.append(cf(i), *c(i));
    alone.append(j(i, column));
    for (integer k = 1; k <= n; ++k) {
      if (k != column) without.append(j(i, k));
      cjacobian.append(cj(i, k), *m(i, k), *c(i));
    }
  }
  ASSERT_EQ(without.size(), n * (n - 1));
  values.group_in_lanes();
  without.group_in_lanes();
  alone.group_in_lanes();
  cvector x(1, n), y(1, n), yf(1, n), col(1, n), cy(1, n), cyf(1, n);
  cmatrix w(1, n, 1, n - 1), a(1, n, 1, n), af(1, n, 1, n), jf(1, n, 1, n);
  for (int point = 0; point < 200; ++point) {
    for (cnumber& e : x) e = r.cnum();
    if (point % 50 == 49) {
      for (integer i = 1; i <= n; ++i)
        for (cnumber& e : *c(i)) e = r.cnum();
    }
    if (laurent && point % 20 == 19) x(1 + point % n) = {0.0, 0.0};
    bool raised = false, block_raised = false;
    try {
      gpf::eval(yf, f, x);
      gjm::eval(jf, j, x);
      gpf::eval(cyf, cf, c, x);
      gjm::eval(af, cj, m, c, x);
    } catch (const constraint_error&) {
      raised = true;
    }
    try {
      values.eval(y, x);
      without.eval(w, x);
      alone.eval(col, x);
      cvalues.eval(cy, x);
      cjacobian.eval(a, x);
    } catch (const constraint_error&) {
      block_raised = true;
    }
    ASSERT_EQ(block_raised, raised) << "at point " << point;
    if (raised) continue;
    for (integer i = 1; i <= n; ++i) {
      ASSERT_TRUE(same_bits(y(i), yf(i))) << "equation " << i << " at " << point;
      ASSERT_TRUE(same_bits(cy(i), cyf(i))) << "coefficient equation " << i << " at " << point;
      ASSERT_TRUE(same_bits(col(i), jf(i, column))) << "row " << i << " at " << point;
      for (integer k = 1, l = 1; k <= n; ++k) {
        ASSERT_TRUE(same_bits(a(i, k), af(i, k))) << "entry " << i << "," << k << " at " << point;
        if (k == column) continue;
        ASSERT_TRUE(same_bits(w(i, l++), jf(i, k))) << "entry " << i << "," << k << " at " << point;
      }
    }
  }
  // Results and points of other sizes raise before anything is written.
  cvector short_y(1, n - 1), short_x(1, n - 1);
  cmatrix square(1, n, 1, n);
  EXPECT_THROW(values.eval(short_y, x), constraint_error);
  EXPECT_THROW(without.eval(square, x), constraint_error);
  EXPECT_THROW(cvalues.eval(y, short_x), constraint_error);
}

TEST(BlocksOfForms, BitForBitTheFormsAlone) {
  quellix_test::seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  check_blocks_of_forms<generic_polynomials::degrees>(quellix_test::noon(5), r, false);
  check_blocks_of_forms<generic_polynomials::degrees>(quellix_test::cyclic(5), r, false);
  for (int round = 0; round < 3; ++round) {
    standard_complex_laur_systems::laur_sys p(1, 4);
    for (integer i = 1; i <= 4; ++i) p(i) = quellix_test::random_laurent(r, 4, 8, 3);
    check_blocks_of_forms<generic_laurent_polynomials::degrees>(p, r, true);
  }
}

// A sparse system in n unknowns with random coefficients: equation i is
// c1 x(i)^2 + c2 x(i+1) + c3 (x(n+1) read as x(1)), but equation 2 is zero,
// so that most entries of its Jacobian are zero and a row is zero.
standard_complex_poly_systems::poly_sys sparse_system(integer n, quellix_test::seeded& r) {
  standard_complex_poly_systems::poly_sys p(1, n);
  for (integer i = 1; i <= n; ++i) {
    if (i == 2) continue;
    const auto monomial = [n](integer k, natural e) {
      auto d = std::make_shared<standard_natural_vectors::vector>(1, n);
      if (k > 0) (*d)(k) = e;
      return d;
    };
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(i, 2)});
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(i % n + 1, 1)});
    add(p(i), standard_complex_polynomials::term{r.cnum(), monomial(0, 0)});
  }
  return p;
}

// The blocks of a sparse system's forms hold only its nonzero forms and
// write the zero of the others: bit for bit the forms alone, and a zero
// entry zero whatever the result held before.
TEST(BlocksOfForms, SparseJacobiansBitForBitTheFormsAlone) {
  quellix_test::seeded r;
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  const integer n = 7;
  const auto p = sparse_system(n, r);
  check_blocks_of_forms<generic_polynomials::degrees>(p, r, false);
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto j = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
  const block b(f, j);
  const auto forms = generic_evaluation_blocks::block_of(j);
  ASSERT_EQ(forms.size(), n * n);
  const cnumber junk{7.0, -7.0};
  for (int point = 0; point < 50; ++point) {
    cvector x(1, n), y(1, n);
    for (cnumber& e : x) e = r.cnum();
    cmatrix a(1, n, 1, n), c(1, n, 1, n);
    for (integer i = 1; i <= n; ++i) {
      y(i) = junk;
      for (integer k = 1; k <= n; ++k) a(i, k) = c(i, k) = junk;
    }
    b.eval(y, a, x);
    forms.eval(c, x);
    for (integer i = 1; i <= n; ++i) {
      ASSERT_TRUE(same_bits(y(i), reference(f(i), x))) << "equation " << i;
      for (integer k = 1; k <= n; ++k) {
        const bool zero = k != i && k != i % n + 1;
        ASSERT_EQ(j(i, k).is_null(), zero || i == 2) << "entry " << i << "," << k;
        const cnumber want = reference(j(i, k), x);
        ASSERT_TRUE(same_bits(a(i, k), want)) << "entry " << i << "," << k << " at " << point;
        ASSERT_TRUE(same_bits(c(i, k), want)) << "entry " << i << "," << k << " at " << point;
        if (j(i, k).is_null()) {
          ASSERT_TRUE(same_bits(a(i, k), {0.0, 0.0}));
        }
      }
    }
  }
}

// A coefficient block checks at append what the forms check of the
// coefficients and factors at every evaluation.
TEST(BlocksOfForms, CoefficientBlockChecksItsVectors) {
  const auto p = quellix_test::noon(3);
  const auto f = generic_poly_system_functions::create_coeff(p);
  generic_evaluation_blocks::coefficient_block<cnumber> b;
  const cvector short_c(1, 1), c(1, 4), m(2, 4);
  EXPECT_THROW(b.append(f(1), short_c), constraint_error);
  EXPECT_THROW(b.append(f(1), m, c), constraint_error);
  EXPECT_EQ(b.size(), 0);
}

// The forms of p twice and then its Jacobian matrix in one block, whose
// block keeps the products of a leaf by the first unknowns of its chain
// for the later steps (at most max_kept when full), bit for bit the forms
// alone at random points, some real, some with a zero or infinite part,
// raising where the forms raise.
void check_kept_products(const standard_complex_poly_systems::poly_sys& p, bool full,
                         std::mt19937_64& rng) {
  namespace gpf = generic_poly_system_functions;
  namespace gjm = generic_jacobian_matrices;
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  const double inf = std::numeric_limits<double>::infinity();
  const integer n = p.last();
  const auto f = gpf::create(p);
  const auto j = gjm::create(gjm::create(p));
  generic_evaluation_blocks::forms_block<cnumber> b;
  for (int twice = 0; twice < 2; ++twice)
    for (integer i = 1; i <= n; ++i) b.append(f(i));
  for (std::int64_t e = 0; e < j.size(); ++e) b.append(j.data()[e]);
  ASSERT_GT(b.kept_products(), 0);
  EXPECT_EQ(b.kept_products() == nested_horner_forms::detail::max_kept, full);
  cvector x(1, n), y(1, n), all(1, b.size());
  cmatrix a(1, n, 1, n);
  for (int point = 0; point < 300; ++point) {
    for (cnumber& e : x) e = {u(rng), u(rng)};
    if (point % 4 == 1) x(1 + point % n) = {point % 8 == 1 ? -0.0 : 0.0, u(rng)};
    if (point % 4 == 2)
      for (cnumber& e : x) e.im = 0.0;
    if (point % 10 == 3) x(1 + point % n) = {inf, 1.0};
    const bool raised = raises([&] {
      gpf::eval(y, f, x);
      gjm::eval(a, j, x);
    });
    ASSERT_EQ(raises([&] { b.eval(all, x); }), raised) << "at point " << point;
    if (raised) continue;
    for (integer i = 1; i <= n; ++i) {
      ASSERT_TRUE(same_bits(all(i), y(i))) << "equation " << i << " at " << point;
      ASSERT_TRUE(same_bits(all(n + i), y(i))) << "equation " << i << " again at " << point;
      for (integer k = 1; k <= n; ++k)
        ASSERT_TRUE(same_bits(all(2 * n + (i - 1) * n + k), a(i, k)))
            << "entry " << i << "," << k << " at " << point;
    }
  }
}

// Systems of few coefficients, so that many terms share a coefficient and
// the first unknowns of their monomials; the larger ones have more
// products to keep than a block keeps. Among the coefficients are i and
// -0 + i, whose products by a real number differ in the sign of a zero and
// must not be shared, as in the system i x1, (-0 + i) x1.
TEST(BlocksOfForms, KeptProductsBitForBitTheFormsAlone) {
  struct shape {
    integer n;
    int terms, degree;
    bool full;
  };
  const shape table[] = {{3, 6, 3, false}, {4, 12, 4, false}, {7, 40, 5, true}};
  const cnumber coefficients[] = {{2.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {-0.0, 1.0}, {0.5, -1.5}};
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  std::mt19937_64 rng(seed);
  {
    SCOPED_TRACE("i x1, (-0 + i) x1");
    check_kept_products(quellix_test::to_system({{{{1, 0}, {0.0, 1.0}}}, {{{1, 0}, {-0.0, 1.0}}}}),
                        false, rng);
  }
  for (const shape& s : table) {
    SCOPED_TRACE("system of " + std::to_string(s.n) + " unknowns");
    std::vector<quellix_test::monomials> eqs(static_cast<std::size_t>(s.n));
    for (auto& eq : eqs)
      for (int t = 0; t < s.terms; ++t) {
        std::vector<natural> e(static_cast<std::size_t>(s.n), 0);
        for (int d = static_cast<int>(rng() % static_cast<unsigned>(s.degree + 1)); d > 0; --d)
          ++e[rng() % e.size()];
        eq[e] = coefficients[rng() % std::size(coefficients)];
      }
    check_kept_products(quellix_test::to_system(eqs), s.full, rng);
  }
}

// Coordinates and coefficients for the tests of the lanes: one in one_in
// from a table of special values (zeros of both signs, equal and opposite
// parts, subnormal, huge, infinite and NaN parts), the others random.
struct special_draw {
  static constexpr double inf = std::numeric_limits<double>::infinity();
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The first 13 are finite.
  const std::vector<cnumber> special = {
      {0.0, 0.0},    {-0.0, 0.0}, {0.0, -0.0},   {0.0, 1.5},     {-2.0, 0.0},      {0.75, 0.75},
      {0.75, -0.75}, {-1.0, 1.0}, {1e-310, 0.5}, {0.5, -4e-320}, {1e-310, 1e-310}, {1e300, -1e300},
      {3e200, 1.0},  {inf, 1.0},  {0.5, -inf},   {nan, 0.25},    {1.0, nan}};
  std::mt19937_64 rng;
  std::uniform_real_distribution<double> u{-1.5, 1.5};
  explicit special_draw(std::uint64_t seed) : rng(seed) {}
  cnumber among(int one_in, std::size_t first) {
    if (rng() % static_cast<unsigned>(one_in) == 0) return special[rng() % first];
    return {u(rng), u(rng)};
  }
  cnumber operator()(int one_in) { return among(one_in, special.size()); }
  // A coefficient: a system is not made of numbers that are not finite.
  cnumber finite(int one_in) { return among(one_in, 13); }
};

// The block of the system of eqs (in m unknowns) and its Jacobian matrix,
// in which laned(block) > 0, against its forms one by one at 50 points of
// coordinates coordinate(): the same exception or the same bits; counts the
// points and those that raised.
template <class Laned, class Draw>
void compare_system(const std::vector<quellix_test::monomials>& eqs, integer m, const Laned& laned,
                    const Draw& coordinate, int& checked, int& raised) {
  const auto p = quellix_test::to_system(eqs);
  const auto f = standard_complex_poly_sysfun::create(p);
  const auto j = standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
  const block b(f, j);
  ASSERT_GT(laned(b), 0);
  const integer n = f.length();
  cvector x(1, m), y(1, n), y_form(1, n);
  cmatrix a(1, n, 1, m), a_form(1, n, 1, m);
  for (int point = 0; point < 50; ++point) {
    for (integer k = 1; k <= m; ++k) x(k) = coordinate();
    const bool form_raised = raises([&] {
      standard_complex_poly_sysfun::eval(y_form, f, x);
      standard_complex_jaco_matrices::eval(a_form, j, x);
    });
    const bool block_raised = raises([&] { b.eval(y, a, x); });
    ASSERT_EQ(block_raised, form_raised) << "point " << point;
    ++checked;
    if (block_raised) {
      ++raised;
      continue;
    }
    for (integer i = 1; i <= n; ++i) {
      ASSERT_TRUE(same_bits(y(i), y_form(i))) << "equation " << i << ", point " << point;
      for (integer k = 1; k <= m; ++k)
        ASSERT_TRUE(same_bits(a(i, k), a_form(i, k)))
            << "entry " << i << "," << k << ", point " << point;
    }
  }
}

// The inline checked sum of the evaluation steps against the ring's add:
// the same bits (NaN as NaN) and the same exception, on a table of special
// parts in both operands.
// Forms of one shape in vector lanes, four at a time, bit for bit and for
// their exceptions against the forms alone: each equation of eight reads
// other unknowns in the same steps, so that the lanes multiply by different
// unknowns, and its Jacobian entries are forms of a few shapes. The
// coordinates and the coefficients are drawn from a table of special
// values (zeros of both signs, equal and opposite parts, subnormal, huge,
// infinite and NaN parts) and random ones: a value of the lanes that is not
// finite makes the block take its scalar steps, which raise or give the
// bits where the forms do.
TEST(EvaluationBlock, LanesBitForBitAndRaiseAsTheFormsDo) {
  using quellix_test::monomials;
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  special_draw draw(seed);
  const integer n = 8;
  int checked = 0, raised = 0;
  for (int round = 0; round < 40; ++round) {
    std::vector<monomials> eqs(static_cast<std::size_t>(n));
    for (integer i = 0; i < n; ++i) {
      const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 3) % n);
      std::vector<natural> e1(n, 0), e2(n, 0), e3(n, 0);
      e1[a] = 2;
      e1[b] = 1;
      e2[b] = 1;
      eqs[a][e1] = draw.finite(6);
      eqs[a][e2] = draw.finite(6);
      eqs[a][e3] = draw.finite(6);
    }
    SCOPED_TRACE("round " + std::to_string(round));
    compare_system(
        eqs, n, [](const block& b) { return b.forms_in_lanes(); }, [&] { return draw(4); }, checked,
        raised);
    if (testing::Test::HasFatalFailure()) return;
  }
  // Both ways are taken.
  EXPECT_GT(raised, 0);
  EXPECT_LT(raised, checked);
}

// Forms whose shape stands fewer than four times in a block run in lanes
// too, the lanes beyond them repeating the last: systems of one to seven
// equations of one shape (so that the forms of a shape are not a multiple
// of four), every form of the block and of its Jacobian matrix in lanes,
// bit for bit and for their exceptions against the forms alone at points
// drawn from the table of special values.
TEST(EvaluationBlock, FewFormsOfAShapeInLanesBitForBitAndRaiseAsTheFormsDo) {
  using quellix_test::monomials;
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  special_draw draw(seed);
  int checked = 0, raised = 0;
  for (const integer n : {1, 2, 3, 5, 6, 7}) {
    for (int round = 0; round < 8; ++round) {
      std::vector<monomials> eqs(static_cast<std::size_t>(n));
      std::int64_t forms = n;
      for (integer i = 0; i < n; ++i) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>((i + 1) % n);
        std::vector<natural> e1(static_cast<std::size_t>(n), 0), e2(e1), e3(e1);
        e1[a] += 2;
        e1[b] += 1;
        e2[b] = 1;
        // Nonzero coefficients: no term drops out, so the forms are known.
        const auto coefficient = [&] {
          const cnumber c = draw.finite(6);
          return c.re == 0.0 && c.im == 0.0 ? cnumber{1.0, 0.0} : c;
        };
        eqs[a][e1] = coefficient();
        eqs[a][e2] = coefficient();
        eqs[a][e3] = coefficient();
        forms += a == b ? 1 : 2;  // the Jacobian entries of x(a) and x(b)
      }
      SCOPED_TRACE(std::to_string(n) + " equations, round " + std::to_string(round));
      compare_system(
          eqs, n,
          [forms](const block& b) {
            EXPECT_EQ(b.forms_in_lanes(), forms);
            return b.forms_in_lanes();
          },
          [&] { return draw(4); }, checked, raised);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
  EXPECT_GT(raised, 0);
  EXPECT_LT(raised, checked);
}

// Forms of different shapes packed into one group of lanes, each lane
// taking the steps its form lacks as exact identities (products by one,
// sums with -0): equations each of a shape of its own (equation i sums the
// products x(k) x(k + i) and x(i), as those of katsura's system do), so
// that no shape stands twice; their Jacobian entries are forms of one to
// a few terms. Bit for bit and for their exceptions against the forms
// alone at points drawn from the table of special values, coefficients of
// zeros of both signs and equal parts included.
std::vector<quellix_test::monomials> shape_per_equation(integer n, special_draw& draw) {
  std::vector<quellix_test::monomials> eqs(static_cast<std::size_t>(n));
  for (integer i = 0; i < n; ++i) {
    auto& eq = eqs[static_cast<std::size_t>(i)];
    std::vector<natural> e(static_cast<std::size_t>(n), 0);
    eq[e] = draw.finite(5);
    e[static_cast<std::size_t>(i)] = 1;
    eq[e] = draw.finite(5);
    for (integer k = 0; k + i < n; ++k) {
      std::vector<natural> p(static_cast<std::size_t>(n), 0);
      ++p[static_cast<std::size_t>(k)];
      ++p[static_cast<std::size_t>(k + i)];
      eq[p] = draw.finite(5);
    }
  }
  return eqs;
}

TEST(EvaluationBlock, FormsOfDifferentShapesPackedBitForBitAndRaiseAsTheFormsDo) {
  const std::uint64_t seed = test_seed();
  special_draw draw(seed);
  int checked = 0, raised = 0;
  const integer sizes[] = {3, 5, 8, 11};
  for (int round = 0; round < 24 && !testing::Test::HasFatalFailure(); ++round) {
    const integer n = sizes[round % 4];
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat), " +
                 std::to_string(n) + " unknowns, round " + std::to_string(round));
    compare_system(
        shape_per_equation(n, draw), n, [](const block& b) { return b.packed_in_lanes(); },
        [&] { return draw(4); }, checked, raised);
  }
  // Both ways are taken: the values of the lanes and the scalar steps.
  EXPECT_TRUE(raised > 0 && raised < checked) << raised << " of " << checked << " raised";
}

// Forms that take the very steps of an earlier one on the same leaves and
// unknowns share its lane: a system whose equations repeat one equation
// (the same terms, the same coefficients), beside copies whose constant is
// one unit in the last place away or whose unknowns are exchanged, which
// take lanes of their own; every form in lanes, bit for bit and for its
// exceptions against the forms alone.
TEST(EvaluationBlock, RepeatedFormsShareALaneBitForBit) {
  const std::uint64_t seed = test_seed();
  special_draw draw(seed);
  int checked = 0, raised = 0;
  const integer n = 6;
  for (int round = 0; round < 18 && !testing::Test::HasFatalFailure(); ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat), round " +
                 std::to_string(round));
    const auto one = shape_per_equation(n, draw)[static_cast<std::size_t>(round % 3)];
    std::vector<quellix_test::monomials> eqs(static_cast<std::size_t>(n), one);
    const std::vector<natural> constant(static_cast<std::size_t>(n), 0);
    cnumber& c = eqs[2][constant];
    c.re = std::nextafter(c.re, 2.0);
    eqs[3].clear();
    for (const auto& [e, coefficient] : one) eqs[3][{e.rbegin(), e.rend()}] = coefficient;
    std::int64_t forms = 0;
    compare_system(
        eqs, n,
        [&forms](const block& b) {
          forms = b.forms_in_lanes();
          return forms;
        },
        [&] { return draw(4); }, checked, raised);
    // The equations and their nonzero Jacobian entries, all in lanes.
    const auto p = quellix_test::to_system(eqs);
    const auto j =
        standard_complex_jaco_matrices::create(standard_complex_jaco_matrices::create(p));
    std::int64_t nonzero = n;
    for (std::int64_t k = 0; k < j.size(); ++k) nonzero += j.data()[k].get().is_null() ? 0 : 1;
    EXPECT_EQ(forms, nonzero);
  }
  EXPECT_TRUE(raised > 0 && raised < checked) << raised << " of " << checked << " raised";
}

// Lanes that read some of the unknowns only, scattered among them: the
// coordinates a run copies per point are not the first ones, their number
// (3, 5, 6 or 9 of 11) is not a multiple of four, and the forms are of
// different shapes, so that packed lanes multiply by one beside them. Bit
// for bit and for their exceptions against the forms alone, the coordinates
// read drawn from the table of special values, the others finite (a block
// that is not finite at an unknown its forms do not read is not what this
// asks).
TEST(EvaluationBlock, LanesReadingScatteredUnknownsBitForBit) {
  const std::uint64_t seed = test_seed();
  special_draw draw(seed);
  std::mt19937_64 pick(seed + 1);
  int checked = 0, raised = 0;
  const integer m = 11;
  const integer sizes[] = {3, 5, 6, 9};
  for (int round = 0; round < 24 && !testing::Test::HasFatalFailure(); ++round) {
    const integer s = sizes[round % 4];
    std::vector<integer> unknowns(static_cast<std::size_t>(m));
    std::iota(unknowns.begin(), unknowns.end(), 0);
    std::shuffle(unknowns.begin(), unknowns.end(), pick);
    unknowns.resize(static_cast<std::size_t>(s));
    std::vector<bool> read(static_cast<std::size_t>(m), false);
    for (const integer u : unknowns) read[static_cast<std::size_t>(u)] = true;
    // The equations in s unknowns, their unknown k taken to unknowns[k].
    std::vector<quellix_test::monomials> eqs;
    for (const auto& eq : shape_per_equation(s, draw)) {
      quellix_test::monomials spread;
      for (const auto& [e, coefficient] : eq) {
        std::vector<natural> f(static_cast<std::size_t>(m), 0);
        for (integer k = 0; k < s; ++k)
          f[static_cast<std::size_t>(unknowns[static_cast<std::size_t>(k)])] =
              e[static_cast<std::size_t>(k)];
        spread[f] = coefficient;
      }
      eqs.push_back(std::move(spread));
    }
    SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat), " +
                 std::to_string(s) + " unknowns read, round " + std::to_string(round));
    integer next = 0;
    compare_system(
        eqs, m, [](const block& b) { return b.forms_in_lanes(); },
        [&] {
          const bool reads = read[static_cast<std::size_t>(next++ % m)];
          return reads ? draw(4) : draw.finite(4);
        },
        checked, raised);
  }
  EXPECT_TRUE(raised > 0 && raised < checked) << raised << " of " << checked << " raised";
}

// Leaf chains of forms of different shapes in vector lanes: equations of
// n unknowns and a last one t whose terms take polynomials in t (as the
// terms of a homotopy do), each equation with its own number of terms, so
// that the forms share few shapes but their chains (a leaf, the Horner
// steps by t, the products by unknowns after them) do; enough forms that
// the groups of forms fill the room of the lanes and the forms left out
// hand their chains to the lanes. Bit for bit and for their exceptions
// against the forms alone, at points drawn from the table of special
// values as above.
TEST(EvaluationBlock, LeafChainsInLanesBitForBitAndRaiseAsTheFormsDo) {
  using quellix_test::monomials;
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (set QUELLIX_TEST_SEED to repeat)");
  special_draw draw(seed);
  const integer n = 30, m = n + 1;
  int checked = 0, raised = 0;
  for (int round = 0; round < 30; ++round) {
    std::vector<monomials> eqs(static_cast<std::size_t>(n));
    for (integer i = 0; i < n; ++i)
      for (integer k = 0; k <= i + 1; ++k)
        for (natural d = 0; d <= 2; ++d) {
          std::vector<natural> e(static_cast<std::size_t>(m), 0);
          e[static_cast<std::size_t>(k % n)] += 1;
          e[static_cast<std::size_t>((k + i) % n)] += 1;
          e[static_cast<std::size_t>(n)] = d;
          eqs[static_cast<std::size_t>(i)][e] = draw.finite(8);
        }
    SCOPED_TRACE("round " + std::to_string(round));
    compare_system(
        eqs, m, [](const block& b) { return b.chains_in_lanes(); }, [&] { return draw(5); },
        checked, raised);
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_GT(raised, 0);
  EXPECT_LT(raised, checked);
}

TEST(EvaluationSteps, InlineSumIsTheRingsAdd) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const double parts[] = {0.0, -0.0, 1.0, -2.5, big, -big, tiny, -tiny, inf, -inf, nan};
  for (double ar : parts)
    for (double ai : parts)
      for (double br : parts)
        for (double bi : parts) {
          const cnumber a0{ar, ai}, b{br, bi};
          cnumber ring = a0, fast = a0;
          bool ring_raised = false, fast_raised = false;
          try {
            abstract_ring::add(ring, b);
          } catch (const constraint_error&) {
            ring_raised = true;
          }
          try {
            nested_horner_forms::detail::step_sum<cnumber>::add(fast, b);
          } catch (const constraint_error&) {
            fast_raised = true;
          }
          SCOPED_TRACE(std::to_string(ar) + " " + std::to_string(ai) + " + " + std::to_string(br) +
                       " " + std::to_string(bi));
          ASSERT_EQ(fast_raised, ring_raised);
          const bool nan_parts = std::isnan(ring.re) == std::isnan(fast.re) &&
                                 std::isnan(ring.im) == std::isnan(fast.im);
          ASSERT_TRUE(nan_parts);
          if (!std::isnan(ring.re)) {
            ASSERT_EQ(std::memcmp(&ring.re, &fast.re, sizeof(double)), 0);
          }
          if (!std::isnan(ring.im)) {
            ASSERT_EQ(std::memcmp(&ring.im, &fast.im, sizeof(double)), 0);
          }
        }
}

}  // namespace test_evaluation_blocks
