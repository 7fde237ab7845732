/*
 * Checks the vectors of random numbers by replaying the generator: set a seed, draw vectors, set
 * the same seed again, then compare with single draws or a second vector. The generator state is
 * shared by every call, so each test sets its own seed first and the order of the draws is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/standard_random_numbers.hpp"
#include "vectors/standard_random_vectors.hpp"

namespace test_standard_random_vectors {

using namespace quellix;
namespace srn = standard_random_numbers;
namespace srv = standard_random_vectors;

TEST(RandomVectors, AnEmptyRangeDrawsNothing) {
  srn::set_seed(4321);
  // Reference value: the first number after the seed. If one of the three inverted ranges below
  // consumed a draw, the last line would see a later number instead.
  const double expected = srn::random();
  srn::set_seed(4321);
  EXPECT_TRUE(srv::random_vector(5, 4, 0, 9).empty());
  EXPECT_TRUE(srv::random_vector(1, 0).empty());
  EXPECT_TRUE(srv::random_complex_vector(3, -3).empty());
  EXPECT_EQ(srn::random(), expected);
}

// One draw of the generator per entry, in increasing index order.
TEST(RandomVectors, OneDrawPerEntryInIndexOrder) {
  srn::set_seed(97);
  const auto ints = srv::random_vector(-2, 3, -5, 5);
  const auto floats = srv::random_vector(0, 4);
  const auto complexes = srv::random_complex_vector(7, 9);
  srn::set_seed(97);
  ASSERT_EQ(ints.first(), -2);
  ASSERT_EQ(ints.last(), 3);
  // The replay must follow the order in which the vectors were made: six integers, then five
  // floats, then three complex numbers.
  for (integer i = -2; i <= 3; ++i) EXPECT_EQ(ints(i), srn::random(-5, 5)) << i;
  ASSERT_EQ(floats.first(), 0);
  ASSERT_EQ(floats.last(), 4);
  for (integer i = 0; i <= 4; ++i) EXPECT_EQ(floats(i), srn::random()) << i;
  ASSERT_EQ(complexes.first(), 7);
  ASSERT_EQ(complexes.last(), 9);
  for (integer i = 7; i <= 9; ++i) {
    const auto c = srn::random1();
    EXPECT_EQ(complexes(i).re, c.re) << i;
    EXPECT_EQ(complexes(i).im, c.im) << i;
  }
}

TEST(RandomVectors, EntriesLieWhereTheyShould) {
  srn::set_seed(2024);
  for (integer x : srv::random_vector(1, 200, -3, 4)) {
    EXPECT_GE(x, -3);
    EXPECT_LE(x, 4);
  }
  for (double x : srv::random_vector(1, 200)) {
    EXPECT_GE(x, -1.0);
    EXPECT_LT(x, 1.0);
  }
  for (const auto& c : srv::random_complex_vector(1, 200)) {
    EXPECT_NEAR(std::hypot(c.re, c.im), 1.0, 1.0e-15);
    // The bounds leave room for a sum of absolute parts: with modulus 1, the parts 0.6 and 0.8 add
    // up to 1.4, and sqrt(2) is the largest possible sum.
    const double a = standard_complex_numbers::absval(c);
    EXPECT_GE(a, 1.0 - 1.0e-15);
    EXPECT_LE(a, std::sqrt(2.0) + 1.0e-15);
  }
}

TEST(RandomVectors, TheSameSeedGivesTheSameVector) {
  srn::set_seed(11);
  const auto v = srv::random_complex_vector(1, 6);
  srn::set_seed(11);
  const auto w = srv::random_complex_vector(1, 6);
  EXPECT_TRUE(standard_complex_vectors::equal(v, w));
  const auto u = srv::random_complex_vector(1, 6);  // the generator moved on
  EXPECT_FALSE(standard_complex_vectors::equal(v, u));
}

}  // namespace test_standard_random_vectors
