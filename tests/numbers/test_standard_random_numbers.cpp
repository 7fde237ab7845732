/*
 * Tests a random number generator whose seed is state shared by the whole process: set_seed
 * replaces it and draws move it on, so each test sets a seed before it relies on a draw. Draws are
 * compared with fixed values, with an independent model of the generator step, or with a fresh
 * draw from a known seed. The last tests cover how initialisation picks the seed, from the
 * environment or the process identifier, and that repeating it changes nothing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numbers/numbers_initialisation.hpp"
#include "numbers/standard_complex_numbers_polar.hpp"
#include "numbers/standard_random_numbers.hpp"
#include "numbers/symbol_table.hpp"

namespace test_standard_random_numbers {

using namespace quellix;
namespace srn = standard_random_numbers;

// The generator step written independently in 64-bit arithmetic: the product
// reduced modulo 2^32, read as signed, then floored modulo 2^31 - 1.
std::int64_t reference_next(std::int64_t seed) {
  // The remainder takes the sign of the product, so negative seeds need the correction below. Seed
  // -1 gives -16807, then 4294950489, then -16807 again as a signed value, and at last 2147466840
  // after flooring.
  std::int64_t p = (seed * 16807) % 4294967296LL;
  if (p < 0) p += 4294967296LL;
  if (p >= 2147483648LL) p -= 4294967296LL;
  std::int64_t r = p % 2147483647LL;
  if (r < 0) r += 2147483647LL;
  return r;
}

// Replaces the shared seed, so a draw that belongs to the current sequence must be taken and kept
// before this is called.
double draw_from(integer seed) {
  srn::set_seed(seed);
  return srn::random();
}

TEST(RandomNumbers, FirstDrawsFromSeedOne) {
  srn::set_seed(1);
  EXPECT_EQ(srn::random(), -0.9999843472614811);
  const double second = srn::random();
  const double third = srn::random();
  // The state after one draw is seed 16807, after two draws 282475249.
  EXPECT_EQ(draw_from(16807), second);
  EXPECT_EQ(draw_from(282475249), third);

  srn::set_seed(1);
  // From seed 1 the imaginary part is the first draw and the real part the second.
  const auto c = srn::random_complex();
  EXPECT_EQ(c.re, -0.7369244237136675);
  EXPECT_EQ(c.im, -0.9999843472614811);
}

TEST(RandomNumbers, ProductWrapsBeforeReduction) {
  // This seed times 16807 is 16807*2^31 - 33614, which wraps to 2^31 - 33614 = 2147450034.
  // Reducing the exact product would give 2147466840 instead.
  srn::set_seed(2147483646);
  EXPECT_EQ(srn::random(), 0.9999686954542848);
  const double next = srn::random();
  EXPECT_EQ(draw_from(2147450034), next);  // the wrapped, not the exact, product
}

TEST(RandomNumbers, FollowsTheWrappingRuleForEverySeedKind) {
  // 127773 is the last positive seed whose product stays below 2^31; 127774 gives 2147497618 and
  // wraps. The list also has negative seeds and both ends of the 32-bit range.
  const integer seeds[] = {1,          127773, 127774,          1000000, 2147483646,
                           2147483647, -1,     -2147483647 - 1, 255550,  1043618065};
  for (const integer start : seeds) {
    srn::set_seed(start);
    std::int64_t seed = start;
    for (int k = 0; k < 50; ++k) {
      seed = reference_next(seed);
      // Maps the states 0 to 2147483646 to -1 up to just below 1, which is why the upper bound is
      // strict.
      const double want = (static_cast<double>(seed) / 2147483647.0) * 2.0 - 1.0;
      const double got = srn::random();
      ASSERT_EQ(got, want) << "start seed " << start << ", draw " << k;
      ASSERT_GE(got, -1.0);
      ASSERT_LT(got, 1.0);
    }
  }
}

TEST(RandomNumbers, SeedZeroStaysZero) {
  srn::set_seed(0);
  // Zero times the multiplier is zero, so each draw is -1 and a draw from a range gives its lower
  // end.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(srn::random(), -1.0);
  EXPECT_EQ(srn::random(-5, 9), -5);
  EXPECT_EQ(srn::random(7, 100), 7);
  for (const integer seed : {0, 1, 99, 2147483646}) {
    srn::set_seed(seed);
    EXPECT_EQ(srn::random(3, 3), 3);
  }
}

TEST(RandomNumbers, IntegersCoverTheirRangeWithHalfWeightEnds) {
  srn::set_seed(4711);
  int count[5] = {};
  const int draws = 40000;
  for (int k = 0; k < draws; ++k) {
    const integer r = srn::random(-2, 2);
    ASSERT_GE(r, -2);
    ASSERT_LE(r, 2);
    // The assertions above leave the test on a value outside -2 to 2, which keeps the index within
    // 0 to 4.
    ++count[r + 2];
  }
  // The ends take 1/8 each, the three inner values 1/4 each.
  for (const int i : {0, 4}) EXPECT_NEAR(count[i], draws / 8, draws / 80) << i;
  for (const int i : {1, 2, 3}) EXPECT_NEAR(count[i], draws / 4, draws / 40) << i;
}

TEST(RandomNumbers, PointsOnCircles) {
  srn::set_seed(12345);
  for (int k = 0; k < 100; ++k) {
    EXPECT_NEAR(standard_complex_numbers_polar::radius(srn::random1()), 1.0, 1e-15);
    EXPECT_NEAR(standard_complex_numbers_polar::radius(srn::random(2.5)), 2.5, 1e-14);
  }
  // The angle of the draw: from seed 1, d = -0.9999843472614811.
  srn::set_seed(1);
  // One draw d gives the angle d*pi, so both parts must come from the same draw.
  const auto c = srn::random1();
  const double angle = -0.9999843472614811 * 3.141592653589793;
  EXPECT_EQ(c.re, std::cos(angle));
  EXPECT_EQ(c.im, std::sin(angle));
}

TEST(RandomNumbers, InitialisationSeedsFromTheProcess) {
  const char* was = std::getenv("QUELLIX_SEED");
  // Copied because changing the environment may invalidate the pointer from getenv; afterwards it
  // is only tested for null.
  const std::string kept = was != nullptr ? was : "";
  ::unsetenv("QUELLIX_SEED");
  srn::initialise();
  const double first = srn::random();
  EXPECT_EQ(draw_from(static_cast<integer>(::getpid())), first);
  if (was != nullptr) ::setenv("QUELLIX_SEED", kept.c_str(), 1);
}

// QUELLIX_SEED names the seed of initialise when it is a nonzero whole
// number of 32 bits; anything else leaves the process identifier.
TEST(RandomNumbers, InitialisationSeedsFromTheEnvironment) {
  const char* was = std::getenv("QUELLIX_SEED");
  const std::string kept = was != nullptr ? was : "";
  const struct {
    const char* text;
    bool taken;
    integer seed;
  } cases[] = {
      {"2026", true, 2026},
      {"-7", true, -7},
      {"+12", true, 12},
      {"0", false, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {" 4", false, 0},
      {"4 ", false, 0},
      {"four", false, 0},
      {"1e3", false, 0},
  };
  for (const auto& k : cases) {
    ::setenv("QUELLIX_SEED", k.text, 1);
    // The value of s is checked only when a seed is taken.
    integer s = -99;
    EXPECT_EQ(srn::environment_seed(s), k.taken) << k.text;
    srn::initialise();
    const double first = srn::random();
    EXPECT_EQ(first, draw_from(k.taken ? k.seed : static_cast<integer>(::getpid()))) << k.text;
    if (k.taken) {
      EXPECT_EQ(s, k.seed) << k.text;
    }
  }
  // An absent variable is removed again rather than set to empty text.
  if (was != nullptr)
    ::setenv("QUELLIX_SEED", kept.c_str(), 1);
  else
    ::unsetenv("QUELLIX_SEED");
}

TEST(NumbersInitialisation, SecondCallChangesNothing) {
  numbers_initialisation::initialise_numbers();
  // Seed and table are set between the two calls, so a second call that touched either would show
  // in the draw or the table size.
  srn::set_seed(5);
  symbol_table::init(2);
  numbers_initialisation::initialise_numbers();
  const double drawn = srn::random();
  EXPECT_EQ(drawn, draw_from(5));
  EXPECT_FALSE(symbol_table::empty());
  EXPECT_EQ(symbol_table::maximal_size(), 2);
  // The symbol table is shared as well, so it is cleared for whatever runs next.
  symbol_table::clear();
}

}  // namespace test_standard_random_numbers
