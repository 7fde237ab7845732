// Transformations of Laurent polynomials and systems: shift, change of
// unknowns, faces by a coordinate and by a direction, removal and insertion
// of an unknown, the maximal support; the in-place, copying and additive
// forms agree, results are ordered and merged, arguments stay as they were.
#include <random>
#include <vector>

#include "../laurent_test_helpers.hpp"
#include "../polyhedral_test_helpers.hpp"
#include "polyhedral/continuation/transforming_laurent_systems.hpp"

namespace laurent_test {
namespace test_transforming_laurent_systems {

namespace tls = quellix::transforming_laurent_systems;
namespace tr = quellix::transformations;
using quellix_test::vec;

const complex_number one{1.0, 0.0}, two{2.0, 0.0}, three_{3.0, 0.0}, mone{-1.0, 0.0};

// Flattens the rows into one list, row after row, as matrix_by_rows expects. The column count is
// read from r[0], so there must be at least one row, and the rows must have equal length.
tr::transformation rows(const std::vector<std::vector<integer>>& r) {
  return tr::create(quellix_test::matrix_by_rows<tr::matrix>(
      static_cast<integer>(r.size()), static_cast<integer>(r[0].size()), [&] {
        std::vector<integer> e;
        for (const auto& x : r) e.insert(e.end(), x.begin(), x.end());
        return e;
      }()));
}

// Decreasing graded lexicographic order and no zero coefficient.
void expect_ordered(const laur& p) {
  const terms ts = terms_of(p);
  for (std::size_t k = 0; k < ts.size(); ++k) {
    EXPECT_FALSE(ts[k].cf.re == 0.0 && ts[k].cf.im == 0.0);
    if (k == 0) continue;
    // Total degree is compared first, and may be negative for Laurent terms. At equal degree the
    // larger exponent vector goes first, so (2, 0) precedes (1, 1). The comparison is strict, so
    // two terms with the same exponents, left unmerged, fail too.
    integer s0 = 0, s1 = 0;
    for (integer x : ts[k - 1].e) s0 += x;
    for (integer x : ts[k].e) s1 += x;
    EXPECT_TRUE(s0 > s1 || (s0 == s1 && ts[k - 1].e > ts[k].e)) << k;
  }
}

TEST(transforming_laurent_systems, shift_makes_the_first_term_constant) {
  // x^2*y + 3*x - 1
  const terms given{{one, {2, 1}}, {three_, {1, 0}}, {mone, {0, 0}}};
  const laur p = make<laur>(given);
  // The first exponent vector (2, 1) is subtracted from each term: (1, 0) gives (-1, -1) and (0,
  // 0) gives (-2, -1). Subtracting one vector throughout keeps the order of the terms, so no new
  // sorting is needed.
  const terms want{{one, {0, 0}}, {three_, {-1, -1}}, {mone, {-2, -1}}};
  EXPECT_EQ(terms_of(tls::shifted(p)), want);
  laur q = make<laur>(given);
  tls::shift(q);
  EXPECT_EQ(terms_of(q), want);
  EXPECT_EQ(terms_of(p), given);
  EXPECT_EQ(quellix_test::entries(*tls::initial_link_to_vector(p)), (exps{2, 1}));
  // A null polynomial has no first term, hence the null pointer, which must be tested before it is
  // dereferenced.
  EXPECT_EQ(tls::initial_link_to_vector(laur{}), nullptr);
  EXPECT_EQ(terms_of(tls::shifted(make<laur>({{two, {3, -4}}}))), (terms{{two, {0, 0}}}));
  EXPECT_TRUE(tls::shifted(laur{}).is_null());
  laur z;
  tls::shift(z);
  EXPECT_TRUE(z.is_null());
}

TEST(transforming_laurent_systems, shift_of_a_system_by_each_first_term) {
  laur_sys s =
      system<laur_sys>({{{one, {1, 1}}, {two, {0, 1}}}, {}, {{two, {0, 2}}, {one, {1, 0}}}});
  // Taken before s is shifted in place, so that r can serve as the expected result at the end.
  const laur_sys r = tls::shifted(s);
  ASSERT_EQ(r.first(), 1);
  ASSERT_EQ(r.last(), 3);
  EXPECT_EQ(terms_of(r(1)), (terms{{one, {0, 0}}, {two, {-1, 0}}}));
  EXPECT_TRUE(r(2).is_null());
  // The first term is the one of highest degree, y^2, so (0, 2) is subtracted and (1, 0) becomes
  // (1, -2). Each polynomial uses its own first term.
  EXPECT_EQ(terms_of(r(3)), (terms{{two, {0, 0}}, {one, {1, -2}}}));
  tls::shift(s);
  for (integer k = 1; k <= 3; ++k) EXPECT_EQ(terms_of(s(k)), terms_of(r(k)));
}

TEST(transforming_laurent_systems, transform_by_rows) {
  const laur p = make<laur>({{one, {1, 0}}, {one, {0, 1}}});  // x + y
  const auto t = rows({{1, 1}, {0, 1}});
  // Each row gives one new exponent as its product with the old vector: (0, 1) gives (0+1, 0+1) =
  // (1, 1) and (1, 0) stays. The image of y now has the higher degree, so the terms change places
  // and the result has to be sorted again.
  const terms want{{one, {1, 1}}, {one, {1, 0}}};  // x*y + x
  EXPECT_EQ(terms_of(tls::transformed(t, p)), want);
  EXPECT_EQ(terms_of(tls::transform2(t, p)), want);
  laur q(p);
  tls::transform(t, q);
  EXPECT_EQ(terms_of(q), want);
  EXPECT_EQ(terms_of(p), (terms{{one, {1, 0}}, {one, {0, 1}}}));
  laur_sys s = system<laur_sys>({terms_of(p), {{two, {0, 1}}}});
  const laur_sys r = tls::transformed(t, s);
  EXPECT_EQ(terms_of(r(2)), (terms{{two, {1, 1}}}));
  tls::transform(t, s);
  EXPECT_EQ(terms_of(s(1)), want);
  // A singular matrix merges terms: x + y -> 2*x.
  EXPECT_EQ(terms_of(tls::transform2(rows({{1, 1}, {0, 0}}), p)), (terms{{two, {1, 0}}}));
}

TEST(transforming_laurent_systems, faces_by_a_coordinate_and_a_direction) {
  const laur p = make<laur>({{one, {1, 1}}, {one, {2, 1}}, {three_, {1, 0}}});
  // The face keeps the terms whose second exponent is 1. They were given to make in the other
  // order, but the result is in decreasing order.
  const terms want{{one, {2, 1}}, {one, {1, 1}}};
  EXPECT_EQ(terms_of(tls::faced(2, 1, p)), want);
  EXPECT_EQ(terms_of(tls::face2(2, 1, p)), want);
  // No term has exponent 7 in the first unknown, and an empty face is a null polynomial, not an
  // error.
  EXPECT_TRUE(tls::faced(1, 7, p).is_null());
  laur q(p);
  tls::face(1, 7, q);
  EXPECT_TRUE(q.is_null());
  const laur f = make<laur>({{one, {2, 0}}, {one, {1, 1}}, {one, {0, 1}}, {one, {0, 0}}});
  // The products of the exponents with (1, 1) are 2, 2, 1 and 0, so the value 2 selects the first
  // two terms.
  const terms fw{{one, {2, 0}}, {one, {1, 1}}};
  EXPECT_EQ(terms_of(tls::faced(vec({1, 1}), 2, f)), fw);
  EXPECT_EQ(terms_of(tls::face2(vec({1, 1}), 2, f)), fw);
  laur g(f);
  tls::face(vec({1, 1}), 2, g);
  EXPECT_EQ(terms_of(g), fw);
  // The direction needs one entry per unknown: three entries against two unknowns are refused.
  EXPECT_THROW(tls::faced(vec({1, 1, 1}), 2, f), quellix::constraint_error);
  // One value per polynomial.
  laur_sys s = system<laur_sys>({terms_of(f), terms_of(f)});
  const auto m = vec({2, 1});
  const laur_sys r = tls::faced(vec({1, 1}), m, s);
  EXPECT_EQ(terms_of(r(1)), fw);
  // The second polynomial equals the first but is cut at m(2) = 1, which leaves y, the one term
  // with product 1.
  EXPECT_EQ(terms_of(r(2)), (terms{{one, {0, 1}}}));
  tls::face(vec({1, 1}), m, s);
  EXPECT_EQ(terms_of(s(2)), (terms{{one, {0, 1}}}));
  laur_sys c = system<laur_sys>({terms_of(p), terms_of(f)});
  // The coordinate form uses the same unknown and the same value for the whole system.
  const laur_sys d = tls::faced(2, 1, c);
  EXPECT_EQ(terms_of(d(1)), want);
  EXPECT_EQ(terms_of(d(2)), (terms{{one, {1, 1}}, {one, {0, 1}}}));
  tls::face(2, 1, c);
  EXPECT_EQ(terms_of(c(1)), want);
}

TEST(transforming_laurent_systems, reduce_merges_and_cancels) {
  const complex_number five{5.0, 0.0};
  const laur a = make<laur>({{two, {1, 1}}, {three_, {1, 0}}});
  // Without the second unknown both terms have exponent (1), so they merge to 2 + 3 = 5.
  EXPECT_EQ(terms_of(tls::reduced(2, a)), (terms{{five, {1}}}));
  EXPECT_EQ(terms_of(tls::reduce2(2, a)), (terms{{five, {1}}}));
  // Both terms fall on exponent (1) with 1 - 1 = 0. A cancelled term must not stay behind with
  // coefficient zero, so the result is null.
  const laur b = make<laur>({{one, {1, 1}}, {mone, {1, 0}}});
  EXPECT_TRUE(tls::reduced(2, b).is_null());
  EXPECT_TRUE(tls::reduce2(2, b).is_null());
  laur c = make<laur>({{one, {1, 2}}, {one, {0, 1}}});
  tls::reduce(1, c);
  EXPECT_EQ(terms_of(c), (terms{{one, {2}}, {one, {1}}}));
  laur_sys s = system<laur_sys>({terms_of(a), terms_of(b)});
  const laur_sys r = tls::reduced(2, s);
  EXPECT_EQ(terms_of(r(1)), (terms{{five, {1}}}));
  EXPECT_TRUE(r(2).is_null());
  tls::reduce(2, s);
  EXPECT_TRUE(s(2).is_null());
}

TEST(transforming_laurent_systems, insert_an_unknown) {
  const laur p = make<laur>({{two, {1, 0}}, {one, {0, 1}}});
  // The new unknown takes position 1 with exponent 2 in each term, and the old ones move up: (1,
  // 0) becomes (2, 1, 0).
  EXPECT_EQ(terms_of(tls::inserted(1, 2, p)), (terms{{two, {2, 1, 0}}, {one, {2, 0, 1}}}));
  EXPECT_EQ(terms_of(tls::insert2(1, 2, p)), (terms{{two, {2, 1, 0}}, {one, {2, 0, 1}}}));
  // Position 3 is one past the last of two unknowns and appends the new one.
  EXPECT_EQ(terms_of(tls::insert2(3, 2, p)), (terms{{two, {1, 0, 2}}, {one, {0, 1, 2}}}));
  laur q(p);
  tls::insert(3, 2, q);
  EXPECT_EQ(terms_of(q), (terms{{two, {1, 0, 2}}, {one, {0, 1, 2}}}));
  laur_sys s = system<laur_sys>({terms_of(p)});
  EXPECT_EQ(terms_of(tls::inserted(2, -1, s)(1)), (terms{{two, {1, -1, 0}}, {one, {0, -1, 1}}}));
  tls::insert(2, -1, s);
  EXPECT_EQ(terms_of(s(1)), (terms{{two, {1, -1, 0}}, {one, {0, -1, 1}}}));
}

TEST(transforming_laurent_systems, maximal_support) {
  const laur p = make<laur>({{one, {2, 1}}, {{-3.0, 0.0}, {1, 0}}, {one, {0, 0}}});
  // The products are 2 - 1 = 1, 1 and 0, so the maximum is 1. The coefficient -3 plays no part.
  EXPECT_EQ(tls::maximal_support(p, vec({1, -1})), 1);
  // The constant term counts as well: the products are -2, -1 and 0, and the maximum comes from
  // it.
  EXPECT_EQ(tls::maximal_support(p, std::make_shared<quellix_test::ivector>(vec({-1, 0}))), 0);
  EXPECT_EQ(tls::maximal_support(p, vec({0, 3})), 3);
  // Without terms there is no maximum to return, so a null polynomial is refused, as is a vector
  // of the wrong length.
  EXPECT_THROW(tls::maximal_support(laur{}, vec({1, 1})), quellix::constraint_error);
  EXPECT_THROW(tls::maximal_support(p, vec({1})), quellix::constraint_error);
}

TEST(transforming_laurent_systems, a_constant_without_exponents_counts_as_zero) {
  laur p = make<laur>({{one, {2, 1}}});
  // This term has a null exponent vector instead of (0, 0). The operations must read it as zeroes
  // of the right length: shifting gives (0, 0) - (2, 1) = (-2, -1), and inserting 4 in front gives
  // (4, 0, 0).
  quellix::generic_polynomials::add(p, quellix::standard_complex_laurentials::term{two, nullptr});
  EXPECT_EQ(terms_of(tls::shifted(p)), (terms{{one, {0, 0}}, {two, {-2, -1}}}));
  EXPECT_EQ(terms_of(tls::inserted(1, 4, p)), (terms{{one, {4, 2, 1}}, {two, {4, 0, 0}}}));
}

// The copying and the additive forms agree on random polynomials, and the
// results are ordered.
TEST(transforming_laurent_systems, copying_and_additive_forms_agree) {
  const unsigned seed = 4711;
  // Puts the seed into each failure message of this test, so a failing run can be repeated.
  SCOPED_TRACE(seed);
  std::mt19937 rng(seed);
  // The small ranges make equal exponents, cancellations and zero coefficients likely.
  // Coefficients are whole numbers, so sums are exact in double and the two forms can be compared
  // for equality whatever the order of addition.
  std::uniform_int_distribution<integer> ex(-3, 3), cf(-2, 2);
  // The determinant is 1, so different exponents stay different and this matrix merges no terms.
  const auto t = rows({{1, 2, 0}, {0, 1, 0}, {1, 1, 1}});
  for (int round = 0; round < 40; ++round) {
    terms ts;
    // The draws sit in braced lists, which are evaluated from left to right, so the same seed
    // assigns them in the same order.
    for (int k = 0; k < 6; ++k)
      ts.push_back({{double(cf(rng)), double(cf(rng))}, {ex(rng), ex(rng), ex(rng)}});
    const laur p = make<laur>(ts);
    const terms before = terms_of(p);
    // i runs through 1, 2, 3 in turn, so each unknown is used. m is drawn from the range of the
    // exponents, so faces by a coordinate are often not empty.
    const integer i = 1 + round % 3, m = ex(rng);
    const auto v = vec({ex(rng), ex(rng), ex(rng)});
    const laur r[][2] = {{tls::transformed(t, p), tls::transform2(t, p)},
                         {tls::faced(i, m, p), tls::face2(i, m, p)},
                         {tls::faced(v, m, p), tls::face2(v, m, p)},
                         {tls::reduced(i, p), tls::reduce2(i, p)},
                         {tls::inserted(i, m, p), tls::insert2(i, m, p)}};
    for (const auto& pair : r) {
      EXPECT_EQ(terms_of(pair[0]), terms_of(pair[1])) << round;
      // Checking one form is enough once the two are known to agree. A null result passes, having
      // no terms to check.
      expect_ordered(pair[0]);
    }
    laur s(p);
    // shift is compared with the copying form shifted, on a copy so that p can still be checked
    // against before.
    tls::shift(s);
    EXPECT_EQ(terms_of(s), terms_of(tls::shifted(p)));
    expect_ordered(s);
    EXPECT_EQ(terms_of(p), before);
  }
}

}  // namespace test_transforming_laurent_systems
}  // namespace laurent_test
