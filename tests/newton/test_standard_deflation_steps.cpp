// Newton steps on deflated systems: stacking the point of a level, one
// symbolic and one algorithmic step by singular values, and the report of
// a step.
#include <gtest/gtest.h>

#include <string>

#include "deflation_test_data.hpp"
#include "newton/standard_deflation_methods.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_deflation_steps {

using namespace newton_test;
namespace sdm = quellix::standard_deflation_methods;
namespace sed = quellix::standard_evaluate_deflation;
using quellix::standard_complex_vectors::vector;

// Checks how the vectors x(0), x(1), ... of a level are joined into one point and cut up again,
// then runs Newton steps on such points. An algorithmic step takes its start from x and leaves the
// new point both in z and in x, so repeated calls continue from each other; a symbolic step
// updates z alone. Convergence is tested against tolerances, while results that must agree, such
// as those of the silent and the reporting form, are compared exactly.
bool same(const complex_number& a, const complex_number& b) { return a.re == b.re && a.im == b.im; }

std::shared_ptr<vector> link_of(std::initializer_list<double> entries) {
  return std::make_shared<vector>(real_vector(entries));
}

TEST(deflation_stack, stack_and_split_invert_each_other) {
  sdm::vecvec x(0, 1);
  x(0) = link_of({1.0, 2.0});
  x(1) = link_of({3.0});
  // The length passed must cover the vectors: 2 + 1 = 3 entries.
  const vector z = sdm::stack(3, x);
  ASSERT_EQ(z.first(), 1);
  ASSERT_EQ(z.last(), 3);
  for (integer i = 1; i <= 3; ++i) EXPECT_EQ(z(i).re, double(i));
  // split writes into the vectors already in x and takes the cutting points from their lengths, so
  // x must have its shape beforehand.
  sdm::split(real_vector({-1.0, -2.0, -3.0}), x);
  EXPECT_EQ((*x(0))(1).re, -1.0);
  EXPECT_EQ((*x(0))(2).re, -2.0);
  EXPECT_EQ((*x(1))(1).re, -3.0);
  EXPECT_EQ(x(0)->last(), 2);
  EXPECT_EQ(x(1)->last(), 1);
  EXPECT_TRUE(same(sdm::stack(3, x)(3), (*x(1))(1)));
}

TEST(deflation_stack, both_stop_at_the_first_null_vector) {
  sdm::vecvec x(0, 2);
  x(0) = link_of({1.0, 2.0});
  // x(1) stays null, so x(2) lies behind a gap: stack does not read it and split does not change
  // its 9.
  x(2) = link_of({9.0});
  const vector z = sdm::stack(2, x);
  EXPECT_EQ(z(1).re, 1.0);
  EXPECT_EQ(z(2).re, 2.0);
  sdm::split(real_vector({5.0, 6.0}), x);
  EXPECT_EQ((*x(0))(2).re, 6.0);
  EXPECT_EQ((*x(2))(1).re, 9.0);
  EXPECT_FALSE(x(1));
}

TEST(deflation_stack, vectors_beyond_the_filled_length_are_left_alone) {
  sdm::vecvec x(0, 2);
  x(0) = link_of({1.0, 2.0});
  x(1) = link_of({3.0});
  x(2) = link_of({7.0, 8.0});
  // x(0) and x(1) fill all three positions, so x(2) is left out without an error. That differs
  // from stack(1, x) below, where x(0) itself has two entries for one position.
  const vector z = sdm::stack(3, x);
  EXPECT_EQ(z.last(), 3);
  sdm::split(real_vector({4.0, 5.0, 6.0}), x);
  EXPECT_EQ((*x(1))(1).re, 6.0);
  EXPECT_EQ((*x(2))(1).re, 7.0);
  EXPECT_EQ((*x(2))(2).re, 8.0);
  // More entries than positions: refused.
  EXPECT_THROW(sdm::stack(1, x), quellix::constraint_error);
}

// Newton on x^2 alone only halves the error at each step, so eight steps from about 0.11 would
// stop near 4e-4. The bound of 1e-12 is within reach only because the deflated root is regular.
TEST(deflation_steps, algorithmic_steps_converge_on_a_deflated_double_root) {
  // x^2 = 0 deflated once: (x, lambda) -> (0, 1/h) is a regular root.
  deflation_data dd(1, 1, "x^2;");
  standard_random_numbers::set_seed(2024);
  dd.add_level(1);
  (*dd.x(0))(1) = {0.1, 0.05};
  (*dd.x(1))(1) = {0.5, 0.0};
  vector z(1, 2), s(1, 2);
  double err = 0, rco = 0, res = 0;
  natural rank = 0;
  for (int i = 0; i < 8; ++i) {
    // Each step here gets a fresh tree, cleared right after it.
    sed::link_to_eval_tree t = sed::create(1);
    sdm::one_algorithmic_newton_step(dd.fj.f, dd.fj.jf, t, dd.remember, dd.keys, 1, dd.nv, dd.nq,
                                     dd.nm, dd.B, dd.h, dd.x, z, 1.0e-8, s, err, rco, res, rank);
    sed::clear(t);
    // x(0..1) is the new stacked point.
    EXPECT_TRUE(same(z(1), (*dd.x(0))(1)));
    EXPECT_TRUE(same(z(2), (*dd.x(1))(1)));
  }
  // Full rank for the two unknowns x and lambda, though the Jacobian of x^2 has rank 0 at the
  // root.
  EXPECT_EQ(rank, 2);
  EXPECT_LT(magnitude((*dd.x(0))(1)), 1.0e-12);
  // The last equation of the deflated system asks that h times lambda equals 1.
  const complex_number hl = (*dd.h(1))(1) * (*dd.x(1))(1);
  EXPECT_LT(magnitude(hl - complex_number{1.0, 0.0}), 1.0e-12);
  EXPECT_LT(res, 1.0e-12);
}

TEST(deflation_steps, reporting_steps_write_the_singular_values_and_compute_the_same) {
  deflation_data dd(2, 2, "x^2 + y; y^2;");
  standard_random_numbers::set_seed(99);
  dd.add_level(2);
  (*dd.x(0))(1) = {0.01, 0.0};
  (*dd.x(0))(2) = {-0.02, 0.01};
  (*dd.x(1))(1) = {0.3, 0.1};
  (*dd.x(1))(2) = {0.2, -0.4};
  // The second data set gets its own copies of B, h and x before any step runs. The first step
  // overwrites dd.x, so copying later, or sharing the pointers, would give the reporting step
  // another start.
  deflation_data other(2, 2, "x^2 + y; y^2;");
  other.add_level(2);
  *other.B(1) = *dd.B(1);
  *other.h(1) = *dd.h(1);
  *other.x(0) = *dd.x(0);
  *other.x(1) = *dd.x(1);
  vector z(1, 4), s(1, 4), z2(1, 4), s2(1, 4);
  double err = 0, rco = 0, res = 0, err2 = 0, rco2 = 0, res2 = 0;
  natural rank = 0, rank2 = 0;
  sed::link_to_eval_tree t = sed::create(1);
  sdm::one_algorithmic_newton_step(dd.fj.f, dd.fj.jf, t, dd.remember, dd.keys, 1, dd.nv, dd.nq,
                                   dd.nm, dd.B, dd.h, dd.x, z, 1.0e-8, s, err, rco, res, rank);
  const std::string text = written([&](auto& f) {
    sdm::one_algorithmic_newton_step(f, other.fj.f, other.fj.jf, t, other.remember, other.keys, 1,
                                     other.nv, other.nq, other.nm, other.B, other.h, other.x, z2,
                                     1.0e-8, s2, err2, rco2, res2, rank2);
  });
  sed::clear(t);
  for (integer i = 1; i <= 4; ++i) {
    EXPECT_TRUE(same(z(i), z2(i)));
    EXPECT_TRUE(same(s(i), s2(i)));
  }
  EXPECT_EQ(err, err2);
  EXPECT_EQ(res, res2);
  EXPECT_EQ(rank, rank2);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("The singular values : \n", 0), 0u);
  // One heading line and four singular values: the level has 2*2 + 1 = 5 equations in 2 + 2 = 4
  // unknowns.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
}

// The root (2, 1) is regular: the Jacobian there has rows (4, 2) and (1, 2), with determinant 6.
TEST(deflation_steps, symbolic_step_is_newton_on_a_regular_square_system) {
  const auto p = system_of(2, 2, "x^2 + y^2 - 5; x*y - 2;");
  forms fj(p);
  vector z(1, 2), s(1, 2);
  z(1) = {2.1, 0.0};
  z(2) = {0.9, 0.0};
  double err = 0, rco = 0, res = 0;
  natural rank = 0;
  for (int i = 0; i < 6; ++i)
    sdm::one_symbolic_newton_step(fj.f, fj.jf, z, 1.0e-8, s, err, rco, res, rank);
  EXPECT_EQ(rank, 2);
  EXPECT_NEAR(z(1).re, 2.0, 1.0e-14);
  EXPECT_NEAR(z(2).re, 1.0, 1.0e-14);
  EXPECT_LT(res, 1.0e-14);
  vector w(1, 2), t(1, 2);
  w(1) = {2.1, 0.0};
  w(2) = {0.9, 0.0};
  const std::string text = written([&](auto& f) {
    sdm::one_symbolic_newton_step(f, fj.f, fj.jf, w, 1.0e-8, t, err, rco, res, rank);
  });
  EXPECT_EQ(text.rfind("The singular values : \n", 0), 0u);
  // The heading and two singular values, for two unknowns.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST(deflation_steps, report_of_one_step) {
  // The expected names x1, x2, x3 rely on an empty symbol table; symbols left by another test
  // could change them.
  quellix::symbol_table::clear();
  const vector z = real_vector({1.0, -2.5, 0.0});
  EXPECT_EQ(written([&](auto& f) {
              sdm::display_results_of_one_newton_step(f, z, 1.0e-8, 1.0e-3, 0.5, 0.0, 3, 4);
            }),
            "The new approximation at step 4 : \n"
            " x1 :  1.00000000000000E+00   0.00000000000000E+00\n"
            " x2 : -2.50000000000000E+00   0.00000000000000E+00\n"
            " x3 :  0.00000000000000E+00   0.00000000000000E+00\n"
            "error :  1.000E-03  rcond :  5.000E-01  resid :  0.000E+00\n"
            "The numerical rank : 3 = 3  Corank is 0  w.r.t. tol :  1.000E-08\n");
  // Rank is an argument, not computed from z. With rank 1 and three entries the sign turns from =
  // to < and the corank is 3 - 1 = 2.
  const std::string deficient = written(
      [&](auto& f) { sdm::display_results_of_one_newton_step(f, z, 1.0e-6, 0.0, 0.0, 0.0, 1, 1); });
  EXPECT_NE(deficient.find("The numerical rank : 1 < 3  Corank is 2  w.r.t. tol :  1.000E-06\n"),
            std::string::npos);
}

}  // namespace test_standard_deflation_steps
