// Coefficients as the polynomial writers put them, with the counts that the
// line breaks add up, and the counts of factors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "polynomials/line_breaks.hpp"
#include "polynomials/standard_write_numbers.hpp"
#include "text_io_helpers.hpp"

namespace test_standard_write_numbers {

using namespace quellix;
using namespace quellix_test;
namespace swn = quellix::standard_write_numbers;
namespace lb = quellix::line_breaks;

// The count is what the writer returns, which can differ from the number of characters in the
// text.
struct number_case {
  cnum c;
  const char* text;
  natural count;
};

// A double in the long layout counts 21, and a bracketed number adds up its pieces: 1 + 21 + 2 +
// 21 + 2 + 1 = 48 for 1.5 + 2.5i. The count is not a string length: -123 has four characters and
// counts 1, and the number with 1e300 has 27 characters and counts 26, as the third exponent digit
// is left out.
TEST(WriteNumber, ComplexForms) {
  const number_case cases[] = {
      {{3, 0}, "3", 1},
      {{-7, 0}, "-7", 1},  // every value below 10 counts 1
      {{-123, 0}, "-123", 1},
      {{12345, 0}, "12345", 5},
      {{2.5, 0}, " 2.50000000000000E+00", 21},
      {{-2.5, 0}, "-2.50000000000000E+00", 21},
      {{0, 2}, "2*i", 3},
      {{0, -1}, "-1*i", 3},
      {{0, 0.5}, " 5.00000000000000E-01*i", 23},
      {{3, 2}, "(3 +2*i)", 8},
      {{3, -2}, "(3 -2*i)", 8},
      {{3, 1}, "(3 +i)", 6},
      {{3, -1}, "(3 -i)", 6},
      {{1.5, 2.5}, "( 1.50000000000000E+00 + 2.50000000000000E+00*i)", 48},
      {{-1.5, -20}, "(-1.50000000000000E+00 -20*i)", 29},
      {{1e300, 1}, "( 1.00000000000000E+300 +i)", 26},
  };
  for (const auto& k : cases) {
    natural count = 0;
    EXPECT_EQ(written([&](tf::file_type& f) { count = swn::write_number(f, k.c); }), k.text)
        << k.text;
    EXPECT_EQ(count, k.count) << k.text;
    // The length is found without writing and has to agree with the count returned by the writer.
    EXPECT_EQ(swn::length(k.c), k.count) << k.text;
  }
}

// Negative integers count 1 whatever their digits, and the count goes from 9 for 999999999
// straight to 11 for 1000000000. Anything that replaces these counts by the text length moves the
// line breaks.
TEST(WriteNumber, IntegerDigitCounts) {
  const std::pair<integer, natural> cases[] = {
      {0, 1},         {9, 1},         {-5, 1},          {-2147483647, 1},
      {10, 2},        {99, 2},        {100, 3},         {99999999, 8},
      {100000000, 9}, {999999999, 9}, {1000000000, 11}, {2147483647, 11}};
  for (const auto& [i, k] : cases) {
    natural count = 0;
    EXPECT_EQ(written([&](tf::file_type& f) { count = swn::write_number(f, i); }),
              std::to_string(i));
    EXPECT_EQ(count, k) << i;
    EXPECT_EQ(swn::length(i), k) << i;
  }
}

// The arguments are doubles, so the value and not the type picks the layout; 2147483647.0 is the
// largest still written as an integer.
TEST(WriteNumber, IntegralDoublesAreWrittenAsIntegers) {
  EXPECT_EQ(written([](tf::file_type& f) { swn::write_number(f, -42.0); }), "-42");
  EXPECT_EQ(written([](tf::file_type& f) { swn::write_number(f, 2147483647.0); }), "2147483647");
  // Beyond the 32-bit integers the double layout is used.
  EXPECT_EQ(written([](tf::file_type& f) { swn::write_number(f, 4294967296.0); }),
            " 4.29496729600000E+09");
  EXPECT_EQ(swn::length(4294967296.0), 21);
}

// Both ends of the 32-bit range are accepted and the next integer beyond each is refused. A double
// holds all four exactly, so no rounding blurs the limits. Infinity and NaN give false and do not
// raise.
TEST(WriteNumber, IsInteger) {
  EXPECT_TRUE(swn::is_integer(0.0));
  EXPECT_TRUE(swn::is_integer(-0.0));
  EXPECT_TRUE(swn::is_integer(-2147483648.0));
  EXPECT_TRUE(swn::is_integer(2147483647.0));
  EXPECT_FALSE(swn::is_integer(2147483648.0));
  EXPECT_FALSE(swn::is_integer(-2147483649.0));
  EXPECT_FALSE(swn::is_integer(0.5));
  EXPECT_FALSE(swn::is_integer(-2.5));
  EXPECT_FALSE(swn::is_integer(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(swn::is_integer(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(swn::is_real({2, 0}));
  EXPECT_FALSE(swn::is_real({2, 1}));
  EXPECT_TRUE(swn::is_imag({0, 1}));
  EXPECT_FALSE(swn::is_imag({1, 1}));
}

// A number with two nonzero parts is written in brackets, so its text begins with no sign and
// needs the plus even for -1 - i.
TEST(WritePlus, OnlyWhereTheNumberCarriesNoSign) {
  const std::pair<cnum, const char*> cases[] = {{{2, 0}, "+"}, {{-2, 0}, ""},   {{0, 3}, "+"},
                                                {{0, -3}, ""}, {{-1, -1}, "+"}, {{1, -1}, "+"}};
  for (const auto& [c, text] : cases) {
    // No case expects 9, so the value tells a count that was set from one that was not.
    natural count = 9;
    EXPECT_EQ(written([&](tf::file_type& f) { count = swn::write_plus(f, c); }), text);
    EXPECT_EQ(count, std::string(text).size());
  }
}

// A factor 1 is dropped, leaving nothing, a minus or i. Otherwise the star adds 1 to the count of
// the number: 2 for -2, where the minus is not counted, and 22 for 0.25.
TEST(WriteCoefficient, UnitsAndOthers) {
  const number_case cases[] = {
      {{1, 0}, "", 0},         {{-1, 0}, "-", 1},   {{0, 1}, "i*", 2},
      {{0, -1}, "-i*", 3},     {{2, 0}, "2*", 2},   {{-2, 0}, "-2*", 2},
      {{3, -1}, "(3 -i)*", 7}, {{0, 2}, "2*i*", 4}, {{0.25, 0}, " 2.50000000000000E-01*", 22}};
  for (const auto& k : cases) {
    natural count = 0;
    EXPECT_EQ(written([&](tf::file_type& f) { count = swn::write_coefficient(f, k.c); }), k.text);
    EXPECT_EQ(count, k.count) << k.text;
  }
}

// The symbol table is needed because the factor counts can depend on the names in it.
class LineBreaks : public symbol_table_test {};

TEST_F(LineBreaks, FactorCounts) {
  set_symbols({"x", "alpha"});
  using st::power;
  // The arguments are the exponent, the unknown and whether x with an index stands in for the
  // name. With names, alpha**9 counts 5 + 2 + 1 = 8; an exponent of 1 adds nothing.
  EXPECT_EQ(lb::length(1, 1, true, power::caret), 2);    // x1
  EXPECT_EQ(lb::length(1, 12, true, power::caret), 3);   // x12
  EXPECT_EQ(lb::length(12, 1, true, power::caret), 5);   // x1^12
  EXPECT_EQ(lb::length(2, 1, false, power::caret), 3);   // x^2
  EXPECT_EQ(lb::length(2, 1, false, power::star), 4);    // x**2
  EXPECT_EQ(lb::length(9, 2, false, power::star), 8);    // alpha**9
  EXPECT_EQ(lb::length(10, 2, false, power::caret), 8);  // alpha^10
  EXPECT_EQ(lb::length(-2, 2, false, power::caret), 5);  // a negative power is not counted
}

TEST_F(LineBreaks, ALineEndOnceTheCountPassesTheMargin) {
  const std::string text = written([](tf::file_type& f) {
    // The column is kept between calls, so it must be reset here or counts left by earlier writing
    // would move the break.
    lb::init_line();
    lb::line(f, 40);
    text_files::put(f, "a");
    lb::line(f, 8);  // 48: still on the line
    text_files::put(f, "b");
    lb::line(f, 1);  // 49: broken
    text_files::put(f, "c");
  });
  EXPECT_EQ(text, "ab\nc");
  // The break sets the column to 0, and the 1 that caused it is not carried over to the new line.
  EXPECT_EQ(lb::column(), 0);
  EXPECT_EQ(lb::right, 49);
}

}  // namespace test_standard_write_numbers
