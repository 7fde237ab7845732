// Monomial counts, keys, codes and searches; the searches find every
// monomial at its own place also where keys collide.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "newton/monomial_hashing.hpp"

namespace test_monomial_hashing {

using namespace quellix;
namespace mh = quellix::monomial_hashing;

// Checks the order, the counts, the keys and the searches of monomials against values worked out
// by hand and against one another. A monomial is its vector of exponents from index 1. The order
// of enumerate is the order of the keys in the row t(d), and search returns the place in that row,
// counted from 1, or 0 if there is none. In a table up to degree k the exponents are digits in
// base k + 1, the first unknown leading, modulo 2^32.
mh::monomial mono(std::initializer_list<natural> e) { return mh::monomial(1, e); }

std::vector<mh::key> keys_of(const mh::keys_table& t, integer d) {
  std::vector<mh::key> r;
  for (mh::key k : t(d).keys()) r.push_back(k);
  return r;
}

// C(n + d - 1, d) by the product formula.
natural binomial_count(integer d, natural n) {
  // After step i the product is C(n + i - 1, i), a whole number, so the division leaves no
  // fraction. For d = 2 and n = 3: 1 * 3 / 1 = 3, then 3 * 4 / 2 = 6.
  double c = 1.0;
  for (integer i = 1; i <= d; ++i) c = c * (n + i - 1) / i;
  return static_cast<natural>(std::lround(c));
}

TEST(monomial_hashing, enumeration_order_of_degree_two_in_three_unknowns) {
  std::vector<std::vector<natural>> seen;
  mh::enumerate(2, 3, [&](const mh::monomial& a) { seen.emplace_back(a.begin(), a.end()); });
  const std::vector<std::vector<natural>> expected = {{2, 0, 0}, {1, 1, 0}, {1, 0, 1},
                                                      {0, 2, 0}, {0, 1, 1}, {0, 0, 2}};
  EXPECT_EQ(seen, expected);
}

TEST(monomial_hashing, counts) {
  for (natural n = 1; n <= 5; ++n) EXPECT_EQ(mh::monomial_count(0, n), 1) << n;
  for (integer d = 0; d <= 5; ++d) EXPECT_EQ(mh::monomial_count(d, 1), 1) << d;
  EXPECT_EQ(mh::monomial_count(3, 3), 10);
  EXPECT_EQ(mh::monomial_count(2, 3), 6);
  for (natural n = 1; n <= 7; ++n)
    for (integer d = 0; d <= 4; ++d)
      EXPECT_EQ(mh::monomial_count(d, n), binomial_count(d, n)) << d << " " << n;
  // A negative degree has no monomials and counts 0, but zero unknowns are an error.
  EXPECT_EQ(mh::monomial_count(-1, 3), 0);
  EXPECT_THROW(mh::monomial_count(2, 0), constraint_error);
}

TEST(monomial_hashing, keys_of_three_unknowns_up_to_degree_three) {
  const mh::keys_table t = mh::monomial_keys(3, 3);
  ASSERT_EQ(t.last(), 3);
  // Up to degree 3 the base is 4, so the three unknowns weigh 16, 4 and 1. In degree 2 the product
  // of the first two has the key 16 + 4 = 20, at place 2 as in the enumeration.
  EXPECT_EQ(keys_of(t, 1), (std::vector<mh::key>{16, 4, 1}));
  EXPECT_EQ(keys_of(t, 2), (std::vector<mh::key>{32, 20, 17, 8, 5, 2}));
  EXPECT_EQ(keys_of(t, 3), (std::vector<mh::key>{48, 36, 33, 24, 21, 18, 12, 9, 6, 3}));
  EXPECT_EQ(t(1).keys().first(), 1);
  // The rows start at degree 1, so a highest degree of 0 or less leaves no row.
  EXPECT_TRUE(mh::monomial_keys(0, 3).empty());
  EXPECT_TRUE(mh::monomial_keys(-2, 3).empty());
}

TEST(monomial_hashing, codes) {
  // Base 4 gives 16 + 0 + 1 = 17, base 3 gives 9 + 0 + 1 = 10.
  EXPECT_EQ(mh::monomial_code(4, mono({1, 0, 1})), 17u);
  EXPECT_EQ(mh::monomial_code(3, mono({1, 0, 1})), 10u);
  EXPECT_EQ(mh::monomial_code(4, mh::monomial(1, 0)), 0u);
  // Modulo 2^32: 4^16 wraps to 0.
  mh::monomial big(1, 17);
  big(1) = 1;
  EXPECT_EQ(mh::monomial_code(4, big), 0u);
}

TEST(monomial_hashing, searches) {
  const mh::keys_table t = mh::monomial_keys(3, 3);
  EXPECT_EQ(mh::search(t, mono({0, 1, 1})), 5);
  EXPECT_EQ(mh::search(t, mono({0, 0, 3})), 10);
  EXPECT_EQ(mh::search(t, mono({1, 0, 0})), 1);
  EXPECT_EQ(mh::search(t, mono({2, 1, 1})), 0) << "degree 4";
  EXPECT_EQ(mh::search(t, mono({0, 0})), 0) << "another length";
  EXPECT_EQ(mh::search(t, mh::key{17}, 2), 3);
  // 18 has the digits 1, 0, 2 in base 4, a monomial of degree 3, so the row of degree 2 does not
  // hold it.
  EXPECT_EQ(mh::search(t, mh::key{18}, 2), 0);
  // The degrees 4 and 0 lie outside the rows 1..3 and give 0, not an error.
  EXPECT_EQ(mh::search(t, mh::key{16}, 4), 0);
  EXPECT_EQ(mh::search(t, mh::key{16}, 0), 0);
  EXPECT_EQ(mh::search(t, mono({0, 1, 1}), 2), 5);
  // The degree passed must be that of the monomial: this one has degree 2.
  EXPECT_EQ(mh::search(t, mono({0, 1, 1}), 3), 0);
}

// Every monomial of degree 1..3 is found at its own place: for 16 unknowns
// keys of degree 3 pass 2^31, for 18 they collide.
TEST(monomial_hashing, every_monomial_at_its_own_place) {
  for (natural n : {3, 16, 17, 18, 20}) {
    SCOPED_TRACE(n);
    const mh::keys_table t = mh::monomial_keys(3, n);
    for (integer d = 1; d <= 3; ++d) {
      natural place = 0;
      bool all = true;
      mh::enumerate(d, n, [&](const mh::monomial& a) {
        ++place;
        // One flag for the whole row keeps a failure to one message; with 20 unknowns the row of
        // degree 3 has C(22, 3) = 1540 monomials.
        all = all && mh::search(t, a) == place;
      });
      EXPECT_TRUE(all) << "degree " << d;
      // With the places all right, the equal count shows that the row holds no further keys.
      EXPECT_EQ(place, t(d).count());
    }
  }
  // With 18 unknowns the unknowns 1 and 2 share the key 0.
  const mh::keys_table t = mh::monomial_keys(3, 18);
  // In base 4 with 18 unknowns the first two weigh 4^17 and 4^16, both multiples of 2^32.
  EXPECT_EQ(t(1)(1), 0u);
  EXPECT_EQ(t(1)(2), 0u);
  // A bare key cannot tell the two apart and gives the first place; the search by monomial below
  // must get past it to place 2.
  EXPECT_EQ(mh::search(t, mh::key{0}, 1), 1);
  mh::monomial e2(1, 18);
  e2(2) = 1;
  EXPECT_EQ(mh::search(t, e2), 2);
  // Keys above 2^31 are held whole.
  const mh::keys_table t16 = mh::monomial_keys(3, 16);
  EXPECT_EQ(t16(3)(1), std::uint32_t{3} << 30);
}

}  // namespace test_monomial_hashing
