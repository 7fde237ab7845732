// Extending polynomials, systems and matrices of polynomials with unknowns
// that do not occur in them.
#include <gtest/gtest.h>

#include "poly_test_helpers.hpp"
#include "polynomials/standard_embed_polynomials.hpp"

namespace test_standard_embed_polynomials {

using namespace quellix;
using namespace quellix_test;
namespace scp = quellix::standard_complex_polynomials;
namespace sys = quellix::standard_complex_poly_systems;
namespace jm = quellix::standard_complex_jaco_matrices;
namespace emb = quellix::standard_embed_polynomials;
using exps = std::vector<std::vector<natural>>;

// No exponent vector of q is one of p's.
bool shares_no_vector(const scp::poly& p, const scp::poly& q) {
  bool shared = false;
  scp::walk_terms(p, [&](const scp::term& a) {
    // The pointers are compared, not the exponents. The test on a.dg keeps two terms without a
    // vector from counting as shared, because two null pointers compare equal.
    scp::walk_terms(q, [&](const scp::term& b) { shared = shared || (a.dg && a.dg == b.dg); });
  });
  return !shared;
}

// The zero polynomial has no terms that could carry the new exponents, so the result is null
// whatever the number added.
TEST(AddVariables, TheZeroPolynomialStaysZero) {
  for (natural k : {0, 1, 4}) EXPECT_TRUE(emb::add_variables(scp::null_poly, k).is_null()) << k;
}

TEST(AddVariables, NoneAddedGivesACopy) {
  const scp::poly p = cp({{3, {2, 1}}, {-1, {0, 0}}, {2, {0, 1}}});
  const scp::poly q = emb::add_variables(p, 0);
  EXPECT_TRUE(scp::equal(p, q));
  // Even with nothing to add, the terms get exponent vectors of their own; if they were shared,
  // changing exponents through one polynomial would alter the other.
  EXPECT_TRUE(shares_no_vector(p, q));
}

TEST(AddVariables, ZerosAfterTheExistingExponents) {
  const scp::poly p = cp({{3, {2, 1}}, {-1, {0, 0}}});  // 3*x1^2*x2 - 1
  const scp::poly before = p;
  const scp::poly q = emb::add_variables(p, 2);
  EXPECT_EQ(exponents_of(q), (exps{{2, 1, 0, 0}, {0, 0, 0, 0}}));
  const std::vector<complex_number> c = coefficients_of(q);
  ASSERT_EQ(c.size(), 2u);
  // The comparison is bitwise because extending concerns the exponents only: coefficients must
  // come through without any rounding.
  EXPECT_TRUE(same_bits(c[0], complex_number{3.0, 0.0}));
  EXPECT_TRUE(same_bits(c[1], complex_number{-1.0, 0.0}));
  EXPECT_EQ(scp::number_of_unknowns(q), 4);
  EXPECT_TRUE(scp::equal(p, before));
  EXPECT_TRUE(shares_no_vector(p, q));
}

// Exponent vectors need not start at index 1. Here the range 0..1 grows by three to 0..4, so new
// entries go on at the end and the old ones keep their index.
TEST(AddVariables, KeepsTheFirstIndexOfAVector) {
  scp::poly p;
  scp::add(p, scp::term{{2.0, 0.5},
                        std::make_shared<standard_natural_vectors::vector>(
                            0, std::initializer_list<natural>{1, 3})});
  const scp::poly q = emb::add_variables(p, 3);
  const scp::term t = scp::head(q);
  ASSERT_TRUE(t.dg);
  EXPECT_EQ(t.dg->first(), 0);
  EXPECT_EQ(t.dg->last(), 4);
  EXPECT_EQ(exponents_of(q), (exps{{1, 3, 0, 0, 0}}));
}

// A term without an exponent vector is read in as many unknowns as the
// others; alone, it stays without one.
TEST(AddVariables, TermsWithoutAnExponentVector) {
  // The constant 5 has no vector, but the other term shows two unknowns, so with one added it gets
  // three zeros. In c below no term tells the number of unknowns, and the two added ones do not
  // create a vector either.
  const scp::poly p = cp({{1, {1, 1}}, {5, {}}});
  EXPECT_EQ(exponents_of(emb::add_variables(p, 1)), (exps{{1, 1, 0}, {0, 0, 0}}));
  const scp::poly c = cp({{5, {}}});
  EXPECT_EQ(exponents_of(emb::add_variables(c, 2)), (exps{{}}));
}

// Over random polynomials: same coefficients in the same order, the old
// exponents followed by k zeros.
TEST(AddVariables, RandomPolynomialsKeepTheirTerms) {
  seeded r;
  // Puts the seed into the message of a failing check, so that the failing polynomials can be
  // traced to it.
  SCOPED_TRACE("seed " + std::to_string(r.seed));
  for (int round = 0; round < 50; ++round) {
    const integer n = 1 + r.below(4);
    const natural k = r.below(4);
    const scp::poly p = random_poly(r, n, 1 + r.below(8), 4);
    const scp::poly q = emb::add_variables(p, k);
    const exps pe = exponents_of(p), qe = exponents_of(q);
    const std::vector<complex_number> pc = coefficients_of(p), qc = coefficients_of(q);
    // Has to be an ASSERT: the loop below indexes qe with positions taken from pe.
    ASSERT_EQ(pe.size(), qe.size());
    for (std::size_t t = 0; t < pe.size(); ++t) {
      std::vector<natural> e = pe[t];
      // The expected exponents are built independently of add_variables: with k = 2, {2, 1}
      // becomes {2, 1, 0, 0}. With k = 0 they stay as they are.
      e.resize(e.size() + static_cast<std::size_t>(k), 0);
      EXPECT_EQ(qe[t], e);
      EXPECT_TRUE(same_bits(pc[t], qc[t]));
    }
  }
}

// A system with range 3..4 must not be renumbered from 1, and a default one stays at length 0. The
// last check reads s again, to see that the source still has two exponents per term.
TEST(AddVariables, SystemsKeepTheirRange) {
  const sys::poly_sys empty;
  const sys::poly_sys e = emb::add_variables(empty, 3);
  EXPECT_EQ(e.length(), 0);

  sys::poly_sys s(3, 4);
  s(3) = cp({{1, {1, 0}}, {-2, {0, 0}}});
  s(4) = cp({{4, {0, 2}}});
  const sys::poly_sys t = emb::add_variables(s, 1);
  ASSERT_EQ(t.first(), 3);
  ASSERT_EQ(t.last(), 4);
  EXPECT_EQ(exponents_of(t(3)), (exps{{1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(exponents_of(t(4)), (exps{{0, 2, 0}}));
  EXPECT_EQ(exponents_of(s(3)), (exps{{1, 0}, {0, 0}}));
}

// Row and column ranges start at different indices, so mixing them up would show. The two entries
// never assigned are zero polynomials and must stay null rather than gain a term.
TEST(AddVariables, MatricesKeepBothRanges) {
  jm::jaco_mat m(2, 3, 0, 1);
  m(2, 0) = cp({{2, {1, 0}}});
  m(3, 1) = cp({{-1, {0, 1}}, {7, {0, 0}}});
  const jm::jaco_mat r = emb::add_variables(m, 2);
  ASSERT_EQ(r.first_row(), 2);
  ASSERT_EQ(r.last_row(), 3);
  ASSERT_EQ(r.first_column(), 0);
  ASSERT_EQ(r.last_column(), 1);
  EXPECT_EQ(exponents_of(r(2, 0)), (exps{{1, 0, 0, 0}}));
  EXPECT_TRUE(r(2, 1).is_null());
  EXPECT_TRUE(r(3, 0).is_null());
  EXPECT_EQ(exponents_of(r(3, 1)), (exps{{0, 1, 0, 0}, {0, 0, 0, 0}}));
}

}  // namespace test_standard_embed_polynomials
