/*
 * Tests the writing and reading of integers and naturals on files held in memory. Written text is
 * compared through text(), while reading opens a given string and checks the value, the error or
 * the characters left behind. Redirect guards let the calls that name no file work on the same
 * kind of file.
 */
#include <gtest/gtest.h>

#include <string>

#include "numbers/standard_integer_numbers_io.hpp"
#include "numbers/standard_natural_numbers_io.hpp"

namespace test_standard_integer_numbers_io {

using namespace quellix;
using quellix::text_files::file_type;

TEST(IntegerWrite, Widths) {
  const struct {
    integer x;
    natural width;
    const char* text;
  } cases[] = {
      {12, 4, "  12"},
      {-5, 1, "-5"},
      {0, 1, "0"},
      {0, 0, "0"},
      {-5, 3, " -5"},
      {123456, 3, "123456"},
      {-2147483647 - 1, 1, "-2147483648"},
      {2147483647, 12, "  2147483647"},
  };
  for (const auto& c : cases) {
    file_type f;
    text_files::create_string(f);
    standard_integer_numbers_io::put(f, c.x, c.width);
    EXPECT_EQ(f.text(), c.text) << c.x << " " << c.width;
  }
  file_type f;
  text_files::create_string(f);
  // A negative width is refused before anything is written: the text compared at the end starts
  // with 42.
  EXPECT_THROW(standard_integer_numbers_io::put(f, 1, -1), constraint_error);
  standard_integer_numbers_io::put(f, 42);
  standard_natural_numbers_io::put(f, 7, 3);
  {
    text_files::redirect_output guard(f);
    standard_integer_numbers_io::put(-3);
    standard_natural_numbers_io::put(9, 2);
  }
  // Without a width nothing is padded; width 3 puts two blanks before 7, and width 2 puts one
  // before 9.
  EXPECT_EQ(f.text(), "42  7-3 9");
}

integer read_one(const std::string& text) {
  file_type f;
  text_files::open_string(f, text);
  integer x = 0;
  standard_integer_numbers_io::get(f, x);
  return x;
}

TEST(IntegerRead, Forms) {
  const struct {
    const char* text;
    integer x;
  } cases[] = {
      {"12", 12},
      {" \n\t-7", -7},
      {"+3", 3},
      {"1_000", 1000},
      {"12E3", 12000},
      {"12e+3", 12000},
      {"0E99", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"00000000000000000000042", 42},
      {"16#FF#", 255},
      {"2:1010:", 10},
      {"-16#7FFFFFFF#", -2147483647},
      {"2#1#E4", 16},
  };
  for (const auto& c : cases) EXPECT_EQ(read_one(c.text), c.x) << c.text;
}

TEST(IntegerRead, StopsAtWhatIsNoPartOfAnInteger) {
  // A point, or an exponent with a minus sign, ends the integer.
  for (const auto& [text, x, rest] :
       {std::tuple{"3.5", 3, ".5"}, std::tuple{"12E-1", 12, "E-1"}, std::tuple{"7;", 7, ";"}}) {
    file_type f;
    text_files::open_string(f, text);
    integer got = 0;
    standard_integer_numbers_io::get(f, got);
    EXPECT_EQ(got, x);
    std::string left;
    // look() is negative at the end of the file. What remains shows that get took nothing beyond
    // the number: 12E-1 gives 12 and must leave the E in place.
    while (f.look() >= 0) {
      left.push_back(static_cast<char>(f.look()));
      f.skip();
    }
    EXPECT_EQ(left, rest);
  }
}

TEST(IntegerRead, Failures) {
  // 3E10 and 16#100000000#, which is 2^32, are well formed but exceed 32 bits; in "+ 1" a blank
  // parts the sign from its digit.
  for (const char* text : {"2147483648", "-2147483649", "99999999999999999999", "3E10",
                           "16#100000000#", "1E9999999999999999999", "x", "-", "+ 1"})
    EXPECT_THROW(read_one(text), data_error) << text;
  // Blanks alone hold no wrong character, so the error is end_error, not data_error.
  EXPECT_THROW(read_one("  \n"), end_error);
}

TEST(NaturalRead, IsReadAsAnInteger) {
  file_type f;
  text_files::open_string(f, "5 -6");
  // Both reads share the position in f, so the second starts at the blank after 5.
  text_files::redirect_input guard(f);
  natural n = 0;
  standard_natural_numbers_io::get(n);
  EXPECT_EQ(n, 5);
  standard_natural_numbers_io::get(n);
  EXPECT_EQ(n, -6);  // no check that a natural is nonnegative
}

}  // namespace test_standard_integer_numbers_io
