/*
 * Exercises the text forms of multiprecision floating and complex numbers in both directions. The
 * reading tests open a string as a text file, parse from it and compare the digits and exponent
 * that fields gives. The writing tests compare exact characters: the full form, the form laid out
 * by fore, aft and exp, and the form put into a string. A round trip over random numbers then ties
 * the two directions together, and complex numbers are written and read part by part.
 */
#include <gtest/gtest.h>

#include <random>

#include "multprec_floating_helpers.hpp"
#include "numbers/multprec_complex_numbers_io.hpp"
#include "numbers/multprec_floating_numbers_io.hpp"

namespace quellix {
namespace test_multprec_floating_numbers_io {

using namespace test_multprec;
namespace mfio = multprec_floating_numbers_io;

// Reads one number from text with c as its first character; returns the
// character handed back.
char read(const std::string& text, floating_number& f) {
  char c = 0;
  text_files::file_type file;
  text_files::open_string(file, text);
  text_files::get(file, c);
  mfio::get(file, c, f);
  return c;
}

// The expected fields are the digits without trailing zeros and their power of ten: 1.50 is 150
// with two decimals, 150e-2, which normal form turns into 15e-1.
struct read_case {
  const char* text;
  const char* fields;
  char after;
};

TEST(MultprecFloatingText, Reading) {
  // Decimals lower the written exponent: -12.25e-3 is -1225 with exponent -3 - 2 = -5. A blank
  // after the e is accepted, and a zero drops its exponent.
  const read_case cases[] = {
      {"1.5;", "15e-1", ';'},
      {"1.05;", "105e-2", ';'},
      {"-0.5;", "-5e-1", ';'},
      {"3E2;", "3e2", ';'},
      {"3e 2;", "3e2", ';'},
      {"0.000E5;", "0e0", ';'},
      {"2. x", "2e0", ' '},
      {"  -12.25e-3,", "-1225e-5", ','},
      {"+7;", "7e0", ';'},
      {"-.5;", "-5e-1", ';'},
      {"1.50;", "15e-1", ';'},
      {"123456789012345678901234567890E-20;", "12345678901234567890123456789e-19", ';'},
  };
  for (const auto& c : cases) {
    text_files::file_type file;
    text_files::open_string(file, c.text);
    char ch = 0;
    text_files::get(file, ch);
    floating_number f;
    mfio::get(file, ch, f);
    EXPECT_EQ(fields(f), c.fields) << c.text;
    EXPECT_EQ(ch, c.after) << c.text;
  }
}

// A word holds eight digits and the size is the index of the top word, so 17 digits take three
// words and give size 2. Zeros before the first nonzero digit take no room.
TEST(MultprecFloatingText, SizeFollowsTheDigits) {
  floating_number f;
  read("1.50 ", f);
  EXPECT_EQ(mf::size_fraction(f), 0);
  read("1.2345678901234567 ", f);
  EXPECT_EQ(mf::size_fraction(f), 2);
  read("0.00012345678901234567 ", f);
  EXPECT_EQ(mf::size_fraction(f), 2);
}

TEST(MultprecFloatingText, ReadingWithoutACharacterInHand) {
  text_files::file_type file;
  text_files::open_string(file, "  2.5 -3\n");
  floating_number a, b;
  mfio::get(file, a);
  mfio::get(file, b);
  EXPECT_EQ(fields(a), "25e-1");
  EXPECT_EQ(fields(b), "-3e0");
}

struct write_case {
  floating_number f;
  const char* full;
  const char* layout;  // fore 3, aft 4, exp 3
};

TEST(MultprecFloatingText, Writing) {
  const write_case cases[] = {
      {number("12345", -2), "1.2345E+2", "  1.2345E+02"},
      {number("5", 0), "5.0", "  5.0000E+00"},
      {number("-5", -1), "-5.0E-1", " -5.0000E-01"},
      {number("1", 20), "1.0E+20", "  1.0000E+20"},
      {number("1002", 0), "1.002E+3", "  1.0020E+03"},
      {number("314159", -5), "3.14159", "  3.1415E+00"},
      {mf::create(3.14159), "3.14159", "  3.1415E+00"},
      {floating_number(), "0", "  0.0000E+00"},
      {number("7", 0), "7.0", "  7.0000E+00"},
      {number("-7", -12), "-7.0E-12", " -7.0000E-12"},
      {number("3", 1234), "3.0E+1234", "  3.0000E+1234"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mfio::full_form(c.f), c.full);
    EXPECT_EQ(mfio::character_size(c.f), static_cast<natural>(std::string(c.full).size()));
    // Both forms go to the same string file, so the expected text is one followed by the other.
    text_files::file_type file;
    text_files::create_string(file);
    mfio::put(file, c.f);
    mfio::put(file, c.f, 3, 4, 3);
    EXPECT_EQ(file.text(), std::string(c.full) + c.layout);
  }
  // Exp counts the exponent's sign: one place leaves none for digits of a
  // zero exponent, but every digit of a nonzero one is written.
  EXPECT_EQ(mfio::layout_form(number("-25", -1), 1, 2, 1), "-2.50E+");
  EXPECT_EQ(mfio::layout_form(number("25", -1), 2, 2, 2), " 2.50E+0");
  EXPECT_EQ(mfio::layout_form(number("25", 10), 2, 2, 1), " 2.50E+11");
  EXPECT_EQ(mfio::layout_form(number("25", -1), 2, 6, 3), " 2.500000E+00");
}

TEST(MultprecFloatingText, StringForm) {
  std::string s(8, '*');
  mfio::put(s, number("-7", -12));
  EXPECT_EQ(s, "-7.0E-12");
  // Places behind the number keep their characters. A string that is too short, three places for
  // the four of -2.5, raises the error and stays as it was.
  std::string longer(10, '*');
  mfio::put(longer, number("25", -1));
  EXPECT_EQ(longer, "2.5*******");
  std::string shorter(3, '*');
  EXPECT_THROW(mfio::put(shorter, number("-25", -1)), layout_error);
  EXPECT_EQ(shorter, "***");
}

TEST(MultprecFloatingText, WrittenAndReadBackIsEqual) {
  const std::uint64_t seed = test_seed();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<int> length(1, 60), digit(0, 9), expo(-200, 200), coin(0, 1);
  for (int trial = 0; trial < 200; ++trial) {
    std::string d;
    for (int i = length(gen); i > 0; --i) d.push_back(static_cast<char>('0' + digit(gen)));
    const floating_number f = number((coin(gen) ? "-" : "") + d, expo(gen));
    floating_number g;
    // The blank ends the number and gives the reader a character to hand back.
    read(mfio::full_form(f) + " ", g);
    EXPECT_TRUE(mf::equal(f, g)) << mfio::full_form(f);
  }
}

TEST(MultprecComplexText, ReadAndWrite) {
  namespace mcio = multprec_complex_numbers_io;
  const multprec_complex_numbers::complex_number c =
      multprec_complex_numbers::create(mf::create(1), mf::create(-2));
  text_files::file_type out;
  text_files::create_string(out);
  // Two blanks separate the parts. The last call, with the single number 2, gives what fore, aft
  // and exp of 2 would.
  mcio::put(out, c);
  text_files::put(out, '|');
  mcio::put(out, c, 3, 2, 2);
  text_files::put(out, '|');
  mcio::put(out, c, 2);
  EXPECT_EQ(out.text(), "1.0  -2.0|  1.00E+0   -2.00E+0| 1.00E+0  -2.00E+0");
  text_files::file_type in;
  // The parts may stand on different lines, since a line break is skipped like a blank.
  text_files::open_string(in, "  1.5E1\n  -0.25 \n");
  multprec_complex_numbers::complex_number r;
  mcio::get(in, r);
  EXPECT_EQ(fields(r.re), "15e0");
  EXPECT_EQ(fields(r.im), "-25e-2");
}

}  // namespace test_multprec_floating_numbers_io
}  // namespace quellix
