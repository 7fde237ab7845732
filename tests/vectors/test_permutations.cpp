/*
 * Checks signed permutations, integer vectors whose entries are plus or minus distinct indices.
 * Fixed cases pin down is_permutation, inv, composition and equal, along with the constraint_error
 * raised for entries that point outside the range. A last test draws random permutations and
 * checks the group laws that tie inv and the product together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <vector>

#include "../common/seeded_random.hpp"
#include "vectors/permutations.hpp"

namespace test_permutations {

using namespace quellix;
using namespace quellix::permutations;

permutation perm(std::initializer_list<integer> entries, integer first = 1) {
  return permutation(first, entries);
}

// Copies the entries to a type that GoogleTest can compare and print. The index range is lost, so
// tests that care about it check first() separately.
std::vector<integer> entries(const permutation& p) {
  return std::vector<integer>(p.begin(), p.end());
}

TEST(Permutations, IsPermutation) {
  struct {
    // The invalid cases cover zero, an entry that is too large, a repeat that differs only in
    // sign, and INT_MIN, whose absolute value does not fit in an integer.
    permutation p;
    bool valid;
  } cases[] = {
      {perm({2, -1, 3}), true}, {permutation(), true},       {perm({1}), true},
      {perm({-1}), true},       {perm({-3, -1, -2}), true},  {perm({1, -1}), false},
      {perm({0, 1}), false},    {perm({1, 3}), false},       {perm({1, -3}), false},
      {perm({2, 2}), false},    {perm({INT_MIN, 1}), false}, {perm({INT_MAX}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_permutation(c.p), c.valid) << ::testing::PrintToString(entries(c.p));
  }
  // the bound is the last index
  EXPECT_FALSE(is_permutation(perm({-1}, INT_MIN)));
  EXPECT_TRUE(is_permutation(perm({2, 1}, 1)));
  // the tests bound the entries by the last index alone
  EXPECT_TRUE(is_permutation(perm({3, -2}, 2)));
  // The indices are 2..3, so 4 exceeds the bound of 3.
  EXPECT_FALSE(is_permutation(perm({1, 4}, 2)));
}

TEST(Permutations, InverseAndComposition) {
  const permutation p = perm({2, -1, 3});
  const permutation q = inv(p);
  // p sends 1 to 2, hence q(2) = 1; p sends 2 to -1, hence q(1) = -2, the sign moving along with
  // the index.
  EXPECT_EQ(entries(q), (std::vector<integer>{-2, 1, 3}));
  EXPECT_EQ(q.first(), 1);
  const permutation identity = perm({1, 2, 3});
  EXPECT_TRUE(equal(p * q, identity));
  EXPECT_TRUE(equal(q * p, identity));
  // q followed by p
  EXPECT_EQ(entries(perm({2, 3, 1}) * perm({-3, 1, 2})), (std::vector<integer>{-1, 2, 3}));
  // Entry i of p * q is p at |q(i)| with the sign of q(i): for i = 1, q gives -2 and p(2) = 1, so
  // the result is -1.
  EXPECT_EQ(entries(perm({-2, 1}) * perm({-2, 1})), (std::vector<integer>{-1, -2}));
  EXPECT_TRUE(equal(inv(permutation()), permutation()));
}

TEST(Permutations, EqualNeedsTheSameRange) {
  EXPECT_FALSE(equal(perm({1, 2}), perm({1, 2}, 0)));
  EXPECT_TRUE(equal(perm({1, 2}), perm({1, 2})));
  EXPECT_FALSE(equal(perm({1, 2}), perm({2, 1})));
}

TEST(Permutations, InvalidArgumentsRaiseInsteadOfReadingOutside) {
  EXPECT_THROW(perm({1, 2}) * perm({1, 3}), constraint_error);
  EXPECT_THROW(perm({1, 2}) * perm({0, 1}), constraint_error);
  EXPECT_THROW(perm({1, 2}) * perm({1}), constraint_error);  // q too short
  EXPECT_THROW(inv(perm({1, 5})), constraint_error);
  EXPECT_THROW(inv(perm({INT_MIN})), constraint_error);
}

TEST(Permutations, KeepTheOperationsOfIntegerVectors) {
  permutation p = perm({2, -1, 3});
  EXPECT_EQ(p(2), -1);
  standard_integer_vectors::vector v = p + p;
  EXPECT_EQ(v(1), 4);
  // min negates the vector in place; it does not look for a minimum.
  min(p);
  EXPECT_EQ(entries(p), (std::vector<integer>{-2, 1, -3}));
  EXPECT_EQ(generic_vectors::sum(p), -4);
}

// A random signed permutation of 1..n.
permutation random_permutation(std::mt19937& gen, integer n) {
  // Shuffles the images 1..n and then gives them random signs. The images are stored from 0 and
  // the permutation from 1, hence the shift by one below.
  std::vector<integer> images(static_cast<std::size_t>(n));
  std::iota(images.begin(), images.end(), 1);
  std::shuffle(images.begin(), images.end(), gen);
  permutation p(1, n);
  for (integer i = 1; i <= n; ++i) {
    p(i) = images[static_cast<std::size_t>(i - 1)] * (gen() % 2 == 0 ? 1 : -1);
  }
  return p;
}

TEST(Permutations, GroupLawsOnRandomPermutations) {
  quellix::test_support::seeded_random random;
  // A reference, so the draws advance the generator held by random, which has to outlive it.
  std::mt19937& gen = random.gen;
  for (int round = 0; round < quellix::test_support::rounds(200); ++round) {
    const integer n = 1 + static_cast<integer>(gen() % 12);
    const permutation p = random_permutation(gen, n), q = random_permutation(gen, n),
                      s = random_permutation(gen, n);
    permutation identity(1, n);
    for (integer i = 1; i <= n; ++i) identity(i) = i;
    ASSERT_TRUE(is_permutation(p));
    ASSERT_TRUE(is_permutation(inv(p)));
    ASSERT_TRUE(is_permutation(p * q));
    ASSERT_TRUE(equal(p * inv(p), identity));
    ASSERT_TRUE(equal(inv(p) * p, identity));
    ASSERT_TRUE(equal(inv(inv(p)), p));
    ASSERT_TRUE(equal((p * q) * s, p * (q * s)));
    // The inverse of a product reverses the order of its factors.
    ASSERT_TRUE(equal(inv(p * q), inv(q) * inv(p)));
  }
}

}  // namespace test_permutations
