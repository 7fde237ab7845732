/*
 * Feeds canned text to the interactive number readers and checks both the value returned and the
 * retry messages written on the way. Each case passes a whole dialogue to transcript, whose result
 * is compared with one copy of the message per refused answer, while the lambda stores the
 * accepted number. Input that runs out before a valid number must end the loop with end_error. The
 * last test covers number_of_decimal_places, which needs no dialogue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogue_transcript.hpp"
#include "numbers/numbers_io.hpp"
#include "numbers/text_files.hpp"

namespace test_numbers_io {

using namespace quellix;
using namespace quellix::text_files;
using namespace quellix::numbers_io;

const std::string not_positive = "This is not a positive number, try again : ";
const std::string not_natural = "This is not a natural number, try again : ";
const std::string not_integer = "This is not an integer number, try again : ";
const std::string not_float = "This is not a floating point number, try again : ";

using quellix_test::transcript;

std::string times(const std::string& s, int k) {
  std::string r;
  for (int i = 0; i < k; ++i) r += s;
  return r;
}

TEST(NumbersIo, ReadPositive) {
  integer x = 0;
  EXPECT_EQ(transcript("abc\n0\n5\n", [&] { x = read_positive(); }), times(not_positive, 2));
  EXPECT_EQ(x, 5);
  // The empty line costs no retry: only -7 is refused, then the blanks before 12 are skipped and
  // the words after it are ignored.
  EXPECT_EQ(transcript("-7\n\n   12 and more\n", [&] { x = read_positive(); }), not_positive);
  EXPECT_EQ(x, 12);
}

TEST(NumbersIo, ReadNatural) {
  // Starts at a value the reader refuses, so the 0 checked below must come from the input.
  natural x = -1;
  EXPECT_EQ(transcript("-1\n0\n", [&] { x = read_natural(); }), not_natural);
  EXPECT_EQ(x, 0);
}

TEST(NumbersIo, ReadInteger) {
  integer x = 0;
  // 2147483648 is one above the largest integer, so an out-of-range number is refused with the
  // same message as the letter x.
  EXPECT_EQ(transcript("2147483648\nx\n-2147483648\n", [&] { x = read_integer(); }),
            times(not_integer, 2));
  EXPECT_EQ(x, -2147483647 - 1);
  // the rest of the number's line is skipped
  integer y = 0;
  EXPECT_EQ(transcript("7 8\n9\n",
                       [&] {
                         x = read_integer();
                         y = read_integer();
                       }),
            "");
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 9);
}

TEST(NumbersIo, ReadFloats) {
  double_float d = 0;
  EXPECT_EQ(transcript("one\n1.5E+03\n", [&] { d = read_double_float(); }), not_float);
  EXPECT_EQ(d, 1500.0);
  single_float s{};
  EXPECT_EQ(transcript("\n  \n-2.5\n", [&] { s = read_single_float(); }), "");
  EXPECT_EQ(double_float(s), -2.5);
  // A number too large for a double leads to another try, as a syntax error does.
  EXPECT_EQ(transcript("1.0E+999\n2\n", [&] { d = read_double_float(); }), not_float);
  EXPECT_EQ(d, 2.0);
}

TEST(NumbersIo, TheEndOfInputEndsTheRetries) {
  EXPECT_THROW(transcript("", [] { read_positive(); }), end_error);
  EXPECT_THROW(transcript("abc\n0\n", [] { read_positive(); }), end_error);
  // The refused -1 has no line end after it, so the next try meets the end of input at once.
  EXPECT_THROW(transcript("-1", [] { read_natural(); }), end_error);
  EXPECT_THROW(transcript("x\n", [] { read_integer(); }), end_error);
  EXPECT_THROW(transcript("\n\n", [] { read_double_float(); }), end_error);
  EXPECT_THROW(transcript("y", [] { read_single_float(); }), end_error);
  integer x = 0;
  transcript("42", [&] { x = read_positive(); });  // no final line end
  EXPECT_EQ(x, 42);
}

// Zero counts as one digit, and the result stops at 9: 1000000000 has ten digits but still yields
// 9.
TEST(NumbersIo, NumberOfDecimalPlaces) {
  struct {
    natural n, places;
  } cases[] = {{0, 1},         {9, 1},         {10, 2},         {99, 2},        {100, 3},
               {9999, 4},      {10000, 5},     {999999, 6},     {1000000, 7},   {99999999, 8},
               {100000000, 9}, {999999999, 9}, {1000000000, 9}, {2147483647, 9}};
  for (const auto& c : cases) EXPECT_EQ(number_of_decimal_places(c.n), c.places) << c.n;
}

}  // namespace test_numbers_io
