// The systems of the extrinsic diagonal homotopy and its polynomial tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "components/extrinsic_diagonal_homotopies.hpp"
#include "components/witness_sets.hpp"
#include "numbers/errors.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "polynomials/standard_complex_poly_functions.hpp"
#include "polynomials/standard_linear_poly_solvers.hpp"
#include "witness_test_helpers.hpp"

namespace test_extrinsic_diagonal_homotopies {

using namespace witness_test;
namespace edh = quellix::extrinsic_diagonal_homotopies;
namespace ws = quellix::witness_sets;
namespace scs = quellix::standard_complex_solutions;
using quellix::constraint_error;

std::vector<std::string> unknowns(natural n) {
  std::vector<std::string> r;
  for (natural i = 1; i <= n; ++i) r.push_back("x" + std::to_string(i));
  return r;
}

TEST(DiagonalTools, CollapseTruncateDiagonalAndInsert) {
  set_names({"x1", "y1", "w"});
  const poly mixed = poly_in({"x1", "y1", "w"}, "x1*y1^2 + y1^2 + 3*w + x1 - y1;");
  const poly c = edh::collapse(mixed, 1);
  // x1*y1^2 -> x1 (the x part wins) merges with x1; y1^2 -> x1^2; w goes;
  // -y1 -> -x1.
  EXPECT_EQ(exponents(c), (std::vector<std::vector<natural>>{{2}, {1}}));
  EXPECT_TRUE(same(coeff_at(c, {1}), {1.0, 0.0}));
  EXPECT_TRUE(edh::collapse(poly_in({"x1", "y1"}, "x1 - y1;"), 1).is_null());
  const auto q = quellix::standard_integer_vectors::vector(1, 2);
  auto swapped = q;
  swapped(1) = 2;
  swapped(2) = 1;
  const poly yy = poly_in({"x1", "x2", "y1", "y2"}, "y1*y2^3;");
  EXPECT_EQ(exponents(edh::collapse(yy, 2, swapped)), (std::vector<std::vector<natural>>{{3, 1}}));
  EXPECT_EQ(exponents(edh::collapse(yy, 2)), (std::vector<std::vector<natural>>{{1, 3}}));

  const poly t = poly_in({"x", "y", "z"}, "x*z + x*y + 2;");
  const poly tr = edh::truncate(t, 2);
  EXPECT_EQ(exponents(tr), (std::vector<std::vector<natural>>{{1, 1}, {0, 0}}));

  EXPECT_EQ(edh::diagonal(0).length(), 0);
  const poly_sys d = edh::diagonal(2);
  ASSERT_EQ(d.length(), 2);
  EXPECT_TRUE(same(coeff_at(d(2), {0, 1, 0, 0}), {1.0, 0.0}));
  EXPECT_TRUE(same(coeff_at(d(2), {0, 0, 0, 1}), {-1.0, 0.0}));
  EXPECT_EQ(scp::number_of_terms(d(2)), 2);

  const scp::term lead = scp::head(t);
  EXPECT_EQ(exponents(scp::create(edh::insert_variables(0, lead))), exponents(scp::create(lead)));
  EXPECT_EQ(exponents(scp::create(edh::insert_variables(2, lead))).at(0),
            (std::vector<natural>{0, 0, 1, 1, 0}));
  EXPECT_EQ(exponents(scp::create(edh::append_variables(1, lead))).at(0),
            (std::vector<natural>{1, 1, 0, 0}));
  EXPECT_EQ(exponents(edh::create_poly(3, 2)), (std::vector<std::vector<natural>>{{0, 1, 0}}));
}

TEST(DiagonalTools, ProductsOfSystemsHyperplanesAndSolutions) {
  const poly_sys p = system_in({"x1", "x2"}, 1, "x1*x2 - 1;");
  const poly_sys q = system_in({"y1"}, 2, "y1 - 2; y1^2;");
  const poly_sys pq = edh::product(2, 1, p, q);
  ASSERT_EQ(pq.length(), 3);
  EXPECT_TRUE(same(coeff_at(pq(1), {1, 1, 0}), {1.0, 0.0}));
  EXPECT_TRUE(same(coeff_at(pq(3), {0, 0, 2}), {1.0, 0.0}));

  quellix::standard_complex_vecvecs::vecvec h(1, 1), g(1, 1);
  h(1) = std::make_shared<quellix::standard_complex_vectors::vector>(0, 1);
  g(1) = std::make_shared<quellix::standard_complex_vectors::vector>(0, 1);
  (*h(1))(0) = {1.0, 0.0};
  (*h(1))(1) = {2.0, 0.0};
  (*g(1))(0) = {3.0, 0.0};
  (*g(1))(1) = {4.0, 0.0};
  const auto hg = edh::product(1, 1, h, g);
  EXPECT_TRUE(same((*hg(1))(0), {4.0, 0.0}));
  EXPECT_TRUE(same((*hg(1))(1), {2.0, 0.0}));
  EXPECT_TRUE(same((*hg(1))(2), {4.0, 0.0}));

  const solution s = record(3, 0.0), r = record(3, 10.0, 5.0, 6.0, 7.0);
  const solution sr = edh::extrinsic_product(1, 1, s, r);
  ASSERT_EQ(sr.n, 7);
  EXPECT_TRUE(same(sr.v(3), s.v(3)));
  EXPECT_TRUE(same(sr.v(4), r.v(1)));
  EXPECT_TRUE(same(sr.v(7), {0.0, 0.0}));
  EXPECT_EQ(sr.err, s.err);
  EXPECT_EQ(sr.rco, s.rco);
  EXPECT_EQ(sr.res, s.res);
  EXPECT_EQ(sr.m, s.m);
  EXPECT_EQ(edh::extrinsic_product(2, 1, s, r).n, 7);  // case 2: m = 3 - 2

  solution_list l = list_of({record(1, 0.0), record(1, 10.0), record(1, 20.0)});
  solution_list m = list_of({record(1, 100.0), record(1, 200.0)});
  solution_list lm = edh::product(l, m);
  const auto pairs = records(lm);
  ASSERT_EQ(pairs.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pairs[i].v(1).re, 10.0 * static_cast<double>(i / 2) + 1.0) << i;
    EXPECT_EQ(pairs[i].v(2).re, 100.0 * static_cast<double>(i % 2 + 1) + 1.0) << i;
  }
  solution_list none;
  EXPECT_TRUE(sls::is_null(edh::product(l, none)));
  EXPECT_TRUE(sls::is_null(edh::extrinsic_product(1, 0, 1, none, m)));
  solution_list truncated = edh::truncate(lm, 1);
  EXPECT_EQ(records(truncated).at(5).n, 1);
  for (solution_list* x : {&l, &m, &lm, &truncated}) scs::deep_clear(*x);
}

TEST(DiagonalCascade, DimensionOfTheCascade) {
  EXPECT_EQ(edh::cascade_dimension(5, 99, 2, 1), 7);  // a + b = n = 3: 3n - a = 2n + b
  EXPECT_EQ(edh::cascade_dimension(6, 0, 1, 2), 12);  // n = 5, case 1: 2n + b
  EXPECT_EQ(edh::cascade_dimension(4, 0, 2, 1), 4);   // a = n = 2: 3n - a
}

// The largest residual of the system at the solutions.
double residual(const poly_sys& p, const solution_list& sols) {
  double worst = 0.0;
  for (const solution& s : records(sols))
    for (const poly& f : p)
      worst = std::max(worst, modulus(quellix::standard_complex_poly_functions::eval(f, s.v)));
  return worst;
}

// The rows of the system whose polynomials have a term in unknown j.
natural rows_with(const poly_sys& p, integer first, integer last, natural j) {
  natural count = 0;
  for (integer i = first; i <= last; ++i) {
    bool has = false;
    scp::walk_terms(p(i), [&](const scp::term& t) { has = has || (t.dg && (*t.dg)(j) > 0); });
    count += has ? 1 : 0;
  }
  return count;
}

class DiagonalCascadeCases : public ::testing::Test {
 protected:
  void SetUp() override { quellix::standard_random_numbers::set_seed(1234); }
  // Start and target of d rows from the two sets, the start solutions
  // checked against the start system.
  void build(const sample_witness_set& a, const sample_witness_set& b, natural da, natural db,
             natural d) {
    ASSERT_EQ(edh::cascade_dimension(a.embedded, b.embedded, da, db), d);
    start = poly_sys(1, d);
    target = poly_sys(1, d);
    solution_list sols = edh::extrinsic_cascade_homotopy(a.embedded, b.embedded, da, db, a.points,
                                                         b.points, start, target);
    for (integer i = 1; i <= d; ++i) {
      EXPECT_FALSE(start(i).is_null()) << i;
      EXPECT_FALSE(target(i).is_null()) << i;
      EXPECT_LE(scp::number_of_unknowns(start(i)), d);
    }
    ASSERT_EQ(sls::length_of(sols), 1);
    EXPECT_EQ(records(sols).at(0).n, d);
    EXPECT_LT(residual(start, sols), 1.0E-10);
    scs::deep_clear(sols);
  }
  poly_sys start, target;
};

TEST_F(DiagonalCascadeCases, FirstCaseWithoutSlackUnknowns) {
  sample_witness_set line, point;
  make(line, system_in(unknowns(3), 3, "x1 - x2; x3 - 1; x1 - x2 + x3 - 1;"), 1, true);
  make(point, system_in(unknowns(3), 3, "x1 - 2; x2 - 3; x3 - 1;"), 0, true);
  build(line, point, 1, 0, 6);
  // The product equations (2 + 3) and the slice of the line; the target
  // has the completed diagonal in their place, no z and no hyperplane.
  EXPECT_EQ(rows_with(start, 6, 6, 4), 0);  // the slice lies in x alone
  EXPECT_GT(rows_with(start, 6, 6, 1), 0);
  for (integer i = 1; i <= 5; ++i) EXPECT_TRUE(scp::equal(start(i), target(i))) << i;
  EXPECT_GT(rows_with(target, 6, 6, 4), 0);  // x - y
  for (integer i = 1; i <= 6; ++i) EXPECT_EQ(scp::number_of_unknowns(target(i)), 6);
}

TEST_F(DiagonalCascadeCases, FirstCaseWithSlackUnknowns) {
  sample_witness_set one, two;
  make(one, system_in(unknowns(3), 3, "x1 - x2; x3 - 1; x1 - x2 + x3 - 1;"), 1, true);
  make(two, system_in(unknowns(3), 3, "x1 + x2 - 4; x3 - 1; x1 + x2 + x3 - 5;"), 1, true);
  build(one, two, 1, 1, 7);
  // Start: 4 product rows, the slice of A in x and z, that of B in y and z,
  // then z1.
  EXPECT_EQ(rows_with(start, 1, 4, 7), 0);
  EXPECT_EQ(rows_with(start, 5, 5, 4), 0);
  EXPECT_EQ(rows_with(start, 5, 6, 7), 2);
  EXPECT_EQ(rows_with(start, 6, 6, 1), 0);
  EXPECT_EQ(exponents(start(7)), (std::vector<std::vector<natural>>{{0, 0, 0, 0, 0, 0, 1}}));
  // Target: the product rows, two diagonal rows with slack terms, one
  // hyperplane in all unknowns.
  EXPECT_EQ(rows_with(target, 5, 6, 7), 2);
  EXPECT_EQ(scp::number_of_terms(target(7)), 8);
}

TEST_F(DiagonalCascadeCases, SecondCaseWithTheDimensionsAddingUp) {
  sample_witness_set one, two;
  make(one, system_in(unknowns(2), 2, "x1 - x2; 2*x1 - 2*x2;"), 1, true);
  make(two, system_in(unknowns(2), 2, "x1 + x2 - 4; 3*x1 + 3*x2 - 12;"), 1, true);
  build(one, two, 1, 1, 5);
  // Target: 2 product rows, 2 diagonal rows with slack terms, then the one
  // hyperplane over all unknowns (b - m = 0 rows without slack).
  EXPECT_EQ(rows_with(target, 3, 4, 5), 2);
  EXPECT_EQ(rows_with(target, 3, 4, 1) + rows_with(target, 3, 4, 2), 2);
  EXPECT_EQ(scp::number_of_terms(target(5)), 6);
}

TEST_F(DiagonalCascadeCases, SecondCaseWithTheWholeSpace) {
  sample_witness_set all, line;
  make(all, system_in(unknowns(2), 2, "x1*x2 - 1; 0*x1;"), 2, false);
  make(line, system_in(unknowns(2), 2, "x1 + x2 - 4; 3*x1 + 3*x2 - 12;"), 1, true);
  build(all, line, 2, 1, 4);
  // No slack unknown: the product row of B, the n diagonal rows and one
  // random hyperplane in (x, y).
  for (integer i = 1; i <= 4; ++i) EXPECT_EQ(scp::number_of_unknowns(target(i)), 4);
  EXPECT_EQ(rows_with(target, 2, 3, 1) + rows_with(target, 2, 3, 3), 2);
  EXPECT_EQ(scp::number_of_terms(target(4)), 5);
}

TEST_F(DiagonalCascadeCases, WitnessSetsOfDifferentSpacesAreRefused) {
  sample_witness_set small, big;
  make(small, system_in(unknowns(2), 2, "x1 - x2; 2*x1 - 2*x2;"), 1, true);
  make(big, system_in(unknowns(3), 3, "x1 - x2; x3; x1 - x2 + x3;"), 1, true);
  poly_sys s(1, 5), t(1, 5);
  EXPECT_THROW(edh::extrinsic_cascade_homotopy(small.embedded, big.embedded, 1, 1, s, t),
               constraint_error);
  for (integer i = 1; i <= 5; ++i) EXPECT_TRUE(s(i).is_null() && t(i).is_null());
  poly_sys wrong(1, 4);
  sample_witness_set other;
  make(other, system_in(unknowns(2), 2, "x1 + x2 - 4; 3*x1 + 3*x2 - 12;"), 1, true);
  EXPECT_THROW(edh::cascade2(small.embedded, other.embedded, 1, 1, wrong, t), constraint_error);
  EXPECT_TRUE(wrong(1).is_null());
}

}  // namespace test_extrinsic_diagonal_homotopies
