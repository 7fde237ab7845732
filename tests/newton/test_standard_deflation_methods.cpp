// The deflation data of one solution: dimensions and random draws of a new
// level.
#include <gtest/gtest.h>

#include <cmath>

#include "newton/standard_deflation_methods.hpp"
#include "numbers/standard_random_numbers.hpp"

namespace test_standard_deflation_methods {

using namespace quellix;
namespace sdm = quellix::standard_deflation_methods;

// Adds levels to the deflation data of one solution and checks the sizes and random draws each
// level gets. Level 0 of nv and nq is set by hand; add_deflation_data then derives level k from
// level k-1, so levels must be added in rising order. The draws are checked by seeding the
// generator, adding a level, seeding again and replaying the numbers.
struct deflation_data {
  explicit deflation_data(natural max) : nv(0, max), nq(0, max), nm(1, max), B(1, max), h(1, max) {}
  standard_natural_vectors::vector nv, nq, nm;
  sdm::vecmat B;
  sdm::vecvec h;
};

double modulus(const standard_complex_numbers::complex_number& c) { return std::hypot(c.re, c.im); }

TEST(deflation_data, two_levels_of_dimensions_and_draws) {
  deflation_data dd(3);
  dd.nv(0) = 2;
  dd.nq(0) = 2;
  standard_random_numbers::set_seed(4242);
  sdm::add_deflation_data(1, 2, dd.nv, dd.nq, dd.nm, dd.B, dd.h);
  EXPECT_EQ(dd.nm(1), 2);
  // Two new unknowns join the two of level 0: nv(1) = 2 + 2 = 4. The equations double and gain
  // one: nq(1) = 2*2 + 1 = 5.
  EXPECT_EQ(dd.nv(1), 4);
  EXPECT_EQ(dd.nq(1), 5);
  ASSERT_TRUE(dd.h(1) && dd.B(1));
  EXPECT_EQ(dd.h(1)->first(), 1);
  EXPECT_EQ(dd.h(1)->last(), 2);
  EXPECT_EQ(dd.B(1)->last_row(), 2);
  EXPECT_EQ(dd.B(1)->last_column(), 2);
  sdm::add_deflation_data(2, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h);
  EXPECT_EQ(dd.nv(2), 5);
  EXPECT_EQ(dd.nq(2), 11);
  // B(k) has nv(k-1) rows and nm(k) columns, here 4 by 1.
  EXPECT_EQ(dd.B(2)->last_row(), 4);
  EXPECT_EQ(dd.B(2)->last_column(), 1);
  EXPECT_FALSE(dd.B(3) || dd.h(3));
  for (integer k = 1; k <= 2; ++k) {
    for (const auto& c : *dd.h(k)) EXPECT_NEAR(modulus(c), 1.0, 1e-15);
    const auto& b = *dd.B(k);
    for (integer i = 1; i <= b.last_row(); ++i)
      for (integer j = 1; j <= b.last_column(); ++j) EXPECT_NEAR(modulus(b(i, j)), 1.0, 1e-15);
  }
}

TEST(deflation_data, h_then_b_row_by_row_from_the_generator) {
  deflation_data dd(1);
  dd.nv(0) = 3;
  dd.nq(0) = 3;
  standard_random_numbers::set_seed(77);
  sdm::add_deflation_data(1, 2, dd.nv, dd.nq, dd.nm, dd.B, dd.h);
  // The same seed restarts the sequence, so the loops below must draw in exactly the order of the
  // call: two numbers for h, then six for B.
  standard_random_numbers::set_seed(77);
  auto same = [](const standard_complex_numbers::complex_number& a,
                 const standard_complex_numbers::complex_number& b) {
    return a.re == b.re && a.im == b.im;
  };
  for (integer j = 1; j <= 2; ++j)
    EXPECT_TRUE(same((*dd.h(1))(j), standard_random_numbers::random1()));
  for (integer i = 1; i <= 3; ++i)
    for (integer j = 1; j <= 2; ++j)
      EXPECT_TRUE(same((*dd.B(1))(i, j), standard_random_numbers::random1())) << i << " " << j;
}

TEST(deflation_data, levels_without_a_place_are_refused_before_drawing) {
  deflation_data dd(1);
  dd.nv(0) = 2;
  dd.nq(0) = 2;
  standard_random_numbers::set_seed(5);
  EXPECT_THROW(sdm::add_deflation_data(2, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h), constraint_error);
  EXPECT_THROW(sdm::add_deflation_data(0, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h), constraint_error);
  EXPECT_THROW(sdm::add_deflation_data(1, 0, dd.nv, dd.nq, dd.nm, dd.B, dd.h), constraint_error);
  // Doubling 2^30 and adding one gives 2147483649, more than a 32-bit signed integer holds.
  dd.nq(0) = 1 << 30;
  EXPECT_THROW(sdm::add_deflation_data(1, 1, dd.nv, dd.nq, dd.nm, dd.B, dd.h), constraint_error);
  // The refused calls must leave the level unset, not half filled.
  EXPECT_EQ(dd.nm(1), 0);
  EXPECT_FALSE(dd.h(1));
  // Nothing was drawn.
  const auto next = standard_random_numbers::random1();
  standard_random_numbers::set_seed(5);
  EXPECT_EQ(next.re, standard_random_numbers::random1().re);
}

}  // namespace test_standard_deflation_methods
