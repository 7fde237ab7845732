// The number texts of the string form of polynomials.
#include <gtest/gtest.h>

#include <cmath>

#include "numbers/errors.hpp"
#include "polynomials/strings_and_numbers.hpp"

namespace test_strings_and_numbers {

using namespace quellix;
namespace sn = quellix::strings_and_numbers;
using cnum = standard_complex_numbers::complex_number;

// Values out of range, NaN and infinity have to give false and not raise, so that the question can
// be asked of any double.
TEST(StringsAndNumbers, IntegersAmongTheDoubles) {
  EXPECT_TRUE(sn::is_integer(0.0));
  EXPECT_TRUE(sn::is_integer(-0.0));
  EXPECT_TRUE(sn::is_integer(3.0));
  EXPECT_TRUE(sn::is_integer(-2147483648.0));
  EXPECT_TRUE(sn::is_integer(2147483647.0));
  EXPECT_FALSE(sn::is_integer(2147483648.0));  // its rounding is no 32-bit integer
  EXPECT_FALSE(sn::is_integer(2.5));
  EXPECT_FALSE(sn::is_integer(1e20));
  EXPECT_FALSE(sn::is_integer(NAN));
  EXPECT_FALSE(sn::is_integer(INFINITY));
}

// Only zeros at the end go, and one digit stays when all are zero. Zeros in front are kept because
// they hold the place of the digits after them, as in the fraction of 10.0625. An empty text stays
// empty.
TEST(StringsAndNumbers, TrimZeros) {
  EXPECT_EQ(sn::trim_zeros("12500000"), "125");
  EXPECT_EQ(sn::trim_zeros("00000000"), "0");
  EXPECT_EQ(sn::trim_zeros("01"), "01");
  EXPECT_EQ(sn::trim_zeros(""), "");
}

// The expected values are those of rounding to the nearest integer and stepping down by one if
// that lies 1.0E-8 or more above x: 2.7 rounds to 3 and gives 2, while 2.999999995 is only 5.0E-9
// short and stays 3. A result beyond 32 bits raises.
TEST(StringsAndNumbers, IntegerParts) {
  EXPECT_EQ(sn::truncate(2.7), 2);
  EXPECT_EQ(sn::truncate(2.0), 2);
  EXPECT_EQ(sn::truncate(2.999999995), 3);  // less than 1.0E-8 below 3
  EXPECT_EQ(sn::truncate(2.99999998), 2);
  EXPECT_EQ(sn::truncate(-2.5), -3);  // a negative rounding is kept
  EXPECT_THROW((void)sn::truncate(1e10), constraint_error);
}

TEST(StringsAndNumbers, DecimalTexts) {
  struct decimal {
    double x;
    const char* text;
  };
  // Within the 32-bit range the text has no exponent, however small the number, and at least one
  // digit after the point, so 7.0 keeps its zero.
  const decimal cases[] = {
      {2.5, "2.5"},
      {0.125, "0.125"},
      {0.1, "0.1"},
      {10.0625, "10.0625"},
      {3.000000001, "3.000000001"},
      {1.0 / 3.0, "0.3333333333333333"},
      {1.5e-12, "0.0000000000015"},
      {2.999999995, "3.0"},  // counts as 3, and has no fraction digits
      {7.0, "7.0"},
      {1e20, "1e+20"},  // beyond the 32-bit integers: the shortest exact text
      {2147483648.5, "2147483648.5"},
  };
  for (const decimal& c : cases) EXPECT_EQ(sn::convert(c.x), c.text) << c.x;
  // A minus is refused along with infinity and NaN; signs are written by the constant and
  // coefficient forms, with blanks around them.
  EXPECT_THROW((void)sn::convert(-1.0), constraint_error);
  EXPECT_THROW((void)sn::convert(INFINITY), constraint_error);
  EXPECT_THROW((void)sn::convert(NAN), constraint_error);
}

TEST(StringsAndNumbers, CoefficientsAndConstants) {
  struct texts {
    double x;
    const char* signed_constant;
    const char* unsigned_constant;
    const char* signed_coefficient;
    const char* unsigned_coefficient;
  };
  // The unsigned forms leave out only a leading plus; a minus is still written. A coefficient also
  // drops a 1, which a constant must keep. The last row matters because 2147483648 does not fit in
  // 32 bits, so the sign cannot be taken off by negating a 32-bit integer.
  const texts cases[] = {
      {1.0, " + 1", "1", " + ", ""},
      {-1.0, " - 1", " - 1", " - ", " - "},
      {3.0, " + 3", "3", " + 3", "3"},
      {-3.0, " - 3", " - 3", " - 3", " - 3"},
      {2.5, " + 2.5", "2.5", " + 2.5", "2.5"},
      {-2.5, " - 2.5", " - 2.5", " - 2.5", " - 2.5"},
      {-2147483648.0, " - 2147483648", " - 2147483648", " - 2147483648", " - 2147483648"},
  };
  for (const texts& c : cases) {
    SCOPED_TRACE(c.x);
    const cnum z{c.x, 0.0};
    EXPECT_EQ(sn::signed_constant(z), c.signed_constant);
    EXPECT_EQ(sn::unsigned_constant(z), c.unsigned_constant);
    EXPECT_EQ(sn::signed_coefficient(z), c.signed_coefficient);
    EXPECT_EQ(sn::unsigned_coefficient(z), c.unsigned_coefficient);
  }
  // Complex numbers in brackets, the same for constants and coefficients.
  EXPECT_EQ(sn::unsigned_constant({1.5, 2.0}), "(1.5 + 2*i)");
  // A bracketed number is joined by a plus whatever its signs, which stay inside. A zero real part
  // is left out, but an imaginary unit keeps its 1, unlike a real unit coefficient.
  EXPECT_EQ(sn::signed_constant({1.5, -2.0}), " + (1.5 - 2*i)");
  EXPECT_EQ(sn::unsigned_coefficient({0.0, -2.5}), "( - 2.5*i)");
  EXPECT_EQ(sn::signed_coefficient({-3.0, 1.0}), " + ( - 3 + 1*i)");
  EXPECT_EQ(sn::unsigned_constant({0.0, 1.0}), "(1*i)");
}

TEST(StringsAndNumbers, KindsAndSigns) {
  EXPECT_TRUE(sn::is_real({2.0, 0.0}));
  EXPECT_FALSE(sn::is_real({2.0, 1.0}));
  EXPECT_TRUE(sn::is_imag({0.0, 1.0}));
  EXPECT_FALSE(sn::is_imag({1.0, 1.0}));
  // Only a real 1 or -1 is accepted in these cases; 1 + i fails although its real part is 1.
  EXPECT_TRUE(sn::is_unit({1.0, 0.0}));
  EXPECT_TRUE(sn::is_unit({-1.0, 0.0}));
  EXPECT_FALSE(sn::is_unit({1.0, 1.0}));
  EXPECT_FALSE(sn::is_unit({1.5, 0.0}));
  EXPECT_FALSE(sn::is_unit({2.0, 0.0}));
  // The result is the real part rounded to an integer, with halves going away from zero, and not
  // just -1 or 1: 2.5 gives 3. A value such as 1e10 that does not fit in 32 bits raises.
  EXPECT_EQ(sn::sign({-1.0, 0.0}), -1);
  EXPECT_EQ(sn::sign({2.5, 0.0}), 3);
  EXPECT_EQ(sn::sign({-2.5, 0.0}), -3);
  EXPECT_THROW((void)sn::sign({1e10, 0.0}), constraint_error);
}

}  // namespace test_strings_and_numbers
