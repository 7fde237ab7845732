/*
 * Pins down the text form of floating-point numbers, character by character when writing and bit
 * by bit when reading. The write tests go through small helpers that put one number on a string
 * file and return its text, and cover the default layout, explicit layouts, redirected output and
 * fixed-length strings. The read tests cover the accepted forms, where a number stops, and which
 * exception each failure raises. The round-trip tests join both sides: 15 significant digits
 * survive, a 16th or 17th does not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "../common/seeded_random.hpp"
#include "numbers/standard_floating_numbers_io.hpp"

namespace test_standard_floating_numbers_io {

using namespace quellix;
using namespace quellix::standard_floating_numbers_io;
using quellix::text_files::file_type;

// The pack passes on no layout number, one or three, so a single helper reaches each of these
// overloads of put.
template <class... Layout>
std::string written(double x, Layout... layout) {
  file_type f;
  text_files::create_string(f);
  put(f, x, layout...);
  return f.text();
}

// Wraps the value in single_float to select its own default layout, with 6 decimals instead of 14.
std::string written_single(double x) {
  file_type f;
  text_files::create_string(f);
  put(f, single_float(x));
  return f.text();
}

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

struct layout_case {
  double x;
  int fore, aft, exp;
  const char* text;
};

TEST(FloatingWrite, DefaultDoubleLayout) {
  // The default field has 2 places before the point, 14 after it and 3 for the exponent, which
  // makes 2 + 1 + 14 + 1 + 3 = 21 characters. A three-digit exponent lengthens the text to 22.
  // Values that aren't finite are filled up to 21 with asterisks.
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {1.0, " 1.00000000000000E+00"},
      {-1.0, "-1.00000000000000E+00"},
      {0.0, " 0.00000000000000E+00"},
      {-0.0, "-0.00000000000000E+00"},
      {123.456, " 1.23456000000000E+02"},
      {2.0 / 3.0, " 6.66666666666667E-01"},
      {1.0E-100, " 1.00000000000000E-100"},
      {9.999999999999999, " 1.00000000000000E+01"},  // the rounding carries
      {-9.99999999999999999e-5, "-1.00000000000000E-04"},
      {1.7976931348623157e308, " 1.79769313486232E+308"},
      {4.9406564584124654e-324, " 4.94065645841247E-324"},
      {inf, "+Inf*****************"},
      {-inf, "-Inf*****************"},
      {nan, "NaN******************"},
  };
  for (const auto& c : cases) EXPECT_EQ(written(c.x), c.text) << c.x;
  EXPECT_EQ(written(inf).size(), 21u);
}

TEST(FloatingWrite, ExplicitLayouts) {
  // Exp counts the exponent's sign, so 3 gives E+00 and 5 gives E+0010. It is a minimum: 1 still
  // writes a sign and a digit. With 0 there is no exponent, and the whole part grows as needed.
  // The asterisk fill goes by the nominal width, so NaN with 1, 1, 1 takes 1 + 1 + 1 + 1 + 1 = 5
  // characters, though a finite number would take 6.
  const layout_case cases[] = {
      {1.0, 1, 14, 3, "1.00000000000000E+00"},
      {1.0, 4, 14, 3, "   1.00000000000000E+00"},
      {-1.0, 4, 2, 3, "  -1.00E+00"},
      {1.0, 2, 0, 3, " 1.0E+00"},  // at least one digit after the point
      {1.5, 1, 2, 1, "1.50E+0"},   // Exp 1: just the sign and the digits
      {1.0e10, 1, 2, 5, "1.00E+0010"},
      {0.125, 1, 1, 2, "1.2E-1"},  // a tie of the exact value goes to even
      {0.375, 1, 1, 2, "3.8E-1"},
      {0.15, 1, 1, 2, "1.5E-1"},  // 0.1499999999999999944... rounds up
      {1.234567e-5, 3, 3, 3, "  1.235E-05"},
      // 18 significant digits at most, zeros beyond.
      {0.1, 1, 20, 3, "1.00000000000000006000E-01"},
      {2.0 / 3.0, 1, 20, 3, "6.66666666666666630000E-01"},
      // Without exponent.
      {123.456, 5, 2, 0, "  123.46"},
      {-0.5, 1, 2, 0, "-0.50"},
      {-0.001, 1, 2, 0, "-0.00"},
      {0.0006, 1, 3, 0, "0.001"},
      {99.996, 1, 2, 0, "100.00"},
      {1.0e20, 1, 1, 0, "100000000000000000000.0"},
      {123456789.123456789, 1, 12, 0, "123456789.123456791000"},
      {inf, 2, 3, 0, "+Inf**"},
      {nan, 1, 1, 1, "NaN**"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(written(c.x, c.fore, c.aft, c.exp), c.text)
        << c.x << " " << c.fore << " " << c.aft << " " << c.exp;
  // Negative layout numbers are refused before a layout is chosen from them, each of the three on
  // its own.
  EXPECT_THROW(written(1.0, -1, 2, 3), constraint_error);
  EXPECT_THROW(written(1.0, 1, -2, 3), constraint_error);
  EXPECT_THROW(written(1.0, 1, 2, -3), constraint_error);
}

TEST(FloatingWrite, OneLayoutNumberAndSingleFloats) {
  // The single number 3 stands for 3, 3, 3, hence the two blanks in front.
  EXPECT_EQ(written(1.234567e-5, 3), "  1.235E-05");
  EXPECT_EQ(written_single(1.0), " 1.000000E+00");
  EXPECT_EQ(written_single(-2.0 / 3.0), "-6.666667E-01");
  EXPECT_EQ(written_single(inf), "+Inf*********");

  file_type f;
  text_files::create_string(f);
  put(f, single_float(0.5), 3, 2, 2);
  EXPECT_EQ(f.text(), "  5.00E-1");
}

TEST(FloatingWrite, StandardOutputForms) {
  file_type f;
  text_files::create_string(f);
  {
    // The guard must go out of scope before the comparison, so that standard output is restored
    // first.
    text_files::redirect_output guard(f);
    put(1.0);
    put(single_float(1.0));
    put(2.0, 1, 1, 2);
    put(single_float(2.0), 1, 1, 2);
    put(2.0, 2);
  }
  EXPECT_EQ(f.text(), " 1.00000000000000E+00 1.000000E+002.0E+02.0E+0 2.00E+0");
}

TEST(FloatingWrite, IntoStrings) {
  // The length of the string is the field width, so there is no argument for the places before the
  // point. The text is set to the right and blanks replace the old characters: 24 places hold 20
  // characters after four blanks.
  std::string s(24, '#');
  put(s, 1.0);
  EXPECT_EQ(s, "    1.00000000000000E+00");
  std::string exact(21, '#');
  put(exact, -1.0);
  EXPECT_EQ(exact, "-1.00000000000000E+00");
  std::string small(10, '#');
  // The two numbers are the decimals and the exponent field: 1.00E+0 takes 7 of the 10 places.
  put(small, single_float(1.0), 2, 2);
  EXPECT_EQ(small, "   1.00E+0");
  put(small, 1.0, 3);
  EXPECT_EQ(small, " 1.000E+00");
  std::string sf(12, '#');
  put(sf, single_float(1.0));
  EXPECT_EQ(sf, "1.000000E+00");

  // Too short: layout_error, and nothing is written.
  std::string short_one(19, '#');
  EXPECT_THROW(put(short_one, 1.0), layout_error);
  EXPECT_EQ(short_one, std::string(19, '#'));
  std::string empty;
  EXPECT_THROW(put(empty, 0.0, 0, 0), layout_error);
  EXPECT_TRUE(empty.empty());
}

// ---------------------------------------------------------------- reading

double read_one(const std::string& text) {
  file_type f;
  text_files::open_string(f, text);
  // Starts at zero; exceptions from get pass through, which lets the failure tests call this
  // helper directly.
  double x = 0.0;
  get(f, x);
  return x;
}

TEST(FloatingRead, TwoNumbersOnALine) {
  file_type f;
  text_files::open_string(f, " 1.00000000000000E+00  -2.5E-1\n");
  double x = 0.0, y = 0.0;
  get(f, x);
  get(f, y);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, -0.25);
  // The first number stopped before the blanks and the second before the line end, so only blank
  // space is left.
  EXPECT_THROW(get(f, x), end_error);
}

TEST(FloatingRead, Forms) {
  // Besides plain decimals the reader takes Ada's based literals, with # or : around the digits.
  // The exponent is a decimal number that scales by the base: 2#1#E10 is 1 * 2^10 = 1024, and
  // 16#1#e-1 is 1 / 16. Underscores may separate digits. A number too small for a double, such as
  // 1e-400, becomes zero without an error.
  const struct {
    const char* text;
    double x;
  } cases[] = {
      {"3", 3.0},
      {"12E3", 12000.0},
      {"+1.5e-3", 0.0015},
      {"\t\n  \r\n-0.1", -0.1},
      {"1_000.000_5", 1000.0005},
      {".5", 0.5},
      {"1.", 1.0},
      {"-0", -0.0},
      {"2#101.1#", 5.5},
      {"2#1#E10", 1024.0},
      {"16#FF#", 255.0},
      {"16:f.8:", 15.5},
      {"16#1#e-1", 0.0625},
      {"8#7.4#", 7.5},
      {"10#12.5#e1", 125.0},
      {"3#0.1#", 1.0 / 3.0},
      {"1e-400", 0.0},
      {"1.7976931348623157E+308", 1.7976931348623157e308},
      {"0.1000000000000000055511151231257827", 0.1},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) {
    const double x = read_one(c.text);
    EXPECT_EQ(x, c.x) << c.text;
    // Needed for the -0 case, since -0.0 == 0.0 holds.
    EXPECT_EQ(std::signbit(x), std::signbit(c.x)) << c.text;
  }
}

TEST(FloatingRead, LongestNumberIsTaken) {
  // What follows the number stays to be read.
  const struct {
    // An extension that turns out malformed is given back whole. For 16#FF the closing # is
    // missing, so the result is 16 and #FF stays; for 7e+x the reader has passed e and + before it
    // finds no digit, and both remain. 17#1# and 5#5# fall back in the same way, because 17 is no
    // valid base and 5 is no digit in base 5.
    const char* text;
    double x;
    const char* rest;
  } cases[] = {
      {"12E;", 12.0, "E;"},   {"1_;", 1.0, "_;"},     {"1__2", 1.0, "__2"},
      {"5#5#", 5.0, "#5#"},   {"17#1#", 17.0, "#1#"}, {"2#102#", 2.0, "#102#"},
      {"16#FF", 16.0, "#FF"}, {"2.5.3", 2.5, ".3"},   {"7e+x", 7.0, "e+x"},
      {"1 2", 1.0, " 2"},     {"3-4", 3.0, "-4"},     {"16#A#:", 10.0, ":"},
  };
  for (const auto& c : cases) {
    file_type f;
    text_files::open_string(f, c.text);
    double x = 0.0;
    get(f, x);
    EXPECT_EQ(x, c.x) << c.text;
    std::string rest;
    // look shows the next character without taking it and is negative at the end, so skip must
    // follow to move on.
    while (f.look() >= 0) {
      rest.push_back(static_cast<char>(f.look()));
      f.skip();
    }
    EXPECT_EQ(rest, c.rest) << c.text;
  }
}

TEST(FloatingRead, Failures) {
  // Overflow is an error, unlike underflow. In the based forms it comes from the exponent: 2^1100
  // is beyond the double range, which ends just below 2^1024.
  EXPECT_THROW(read_one("1e400"), data_error);
  EXPECT_THROW(read_one("-1e400"), data_error);
  EXPECT_THROW(read_one("1.7976931348623159E+308"), data_error);
  EXPECT_THROW(read_one("2#1#E1100"), data_error);
  EXPECT_THROW(read_one("3#1#E1000"), data_error);
  // A sign must touch its number, and a point needs a digit on at least one side. Text with
  // nothing but blanks is end_error instead, as the next loop shows.
  for (const char* text : {"-", "+ 1", "x", ".", "-.", "#1#", "_1", "E5"})
    EXPECT_THROW(read_one(text), data_error) << text;
  for (const char* text : {"", "   ", "\n\n"}) EXPECT_THROW(read_one(text), end_error) << text;
}

TEST(FloatingRead, StandardInputAndSingleFloats) {
  file_type f;
  text_files::open_string(f, "0.25 -4\n");
  text_files::redirect_input guard(f);
  double x = 0.0;
  get(x);
  EXPECT_EQ(x, 0.25);
  single_float y;
  get(y);
  EXPECT_EQ(y.value, -4.0);
  file_type g;
  text_files::open_string(g, "1.5");
  get(g, y);
  EXPECT_EQ(y.value, 1.5);
}

TEST(FloatingRead, FromStrings) {
  double x = 0.0;
  // last receives the zero-based index of the last character used, not a count: in the first
  // string the number fills positions 2 to 7. A caller continues at last + 1.
  integer last = 0;
  get(std::string_view("  -2.5E1 rest"), x, last);
  EXPECT_EQ(x, -25.0);
  EXPECT_EQ(last, 7);
  get(std::string_view("42"), x, last);
  EXPECT_EQ(x, 42.0);
  EXPECT_EQ(last, 1);
  single_float y;
  get(std::string_view("16#F#x"), y, last);
  EXPECT_EQ(y.value, 15.0);
  EXPECT_EQ(last, 4);
  EXPECT_THROW(get(std::string_view("  "), x, last), end_error);
  EXPECT_THROW(get(std::string_view("-x"), x, last), data_error);
  EXPECT_THROW(get(std::string_view("9e999"), x, last), data_error);
}

// A decimal number of at most 15 significant digits is written back as the
// same digits, and a double written and read back is the double nearest to
// its 15 written digits.
TEST(FloatingRoundTrip, FifteenDigits) {
  const unsigned seed = quellix::test_support::test_seed(std::random_device{}());
  // The seed is shown with a failure, so the same sequence of numbers can be run again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 rng(seed);
  // Both bounds have 15 digits, so the first digit is never zero and can stand alone before the
  // point.
  std::uniform_int_distribution<std::int64_t> mantissa(100000000000000, 999999999999999);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int trial = 0; trial < quellix::test_support::rounds(2000); ++trial) {
    const std::string digits = std::to_string(mantissa(rng));
    const int e = exponent(rng);
    // Builds the default layout by hand: digits 123456789012345 with e = -7 give "
    // 1.23456789012345E-07". Exponents below 10 in size need the extra zero to reach two digits.
    const std::string expected = std::string(" ") + digits[0] + "." + digits.substr(1) + "E" +
                                 (e < 0 ? "-" : "+") + (std::abs(e) < 10 ? "0" : "") +
                                 std::to_string(std::abs(e));
    const double x = read_one(expected);
    ASSERT_EQ(written(x), expected);
    ASSERT_EQ(read_one(written(x)), x);
    ASSERT_EQ(read_one(written(-x)), -x);
  }
}

TEST(FloatingRoundTrip, OtherDoublesComeBackRounded) {
  // The sum is not the double nearest to 0.3, but it rounds to the same 15 digits, so reading
  // gives 0.3 and the difference is lost.
  const double x = 0.1 + 0.2;  // 0.30000000000000004
  EXPECT_EQ(written(x), " 3.00000000000000E-01");
  EXPECT_EQ(read_one(written(x)), 0.3);
  EXPECT_NE(read_one(written(x)), x);
}

}  // namespace test_standard_floating_numbers_io
